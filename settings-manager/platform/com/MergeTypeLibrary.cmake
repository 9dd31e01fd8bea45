# Writes the type library quorsm.tlb: the interfaces of the XML files FIRST and
# SECOND in one node, as the type library reader takes them.
#   cmake -DFIRST=a.xml -DSECOND=b.xml -DOUTPUT=quorsm.tlb -P MergeTypeLibrary.cmake
file(READ ${FIRST} first)
file(READ ${SECOND} second)
string(REGEX MATCH "<interface .*</interface>" interface "${second}")
if(NOT interface)
    message(FATAL_ERROR "${SECOND} declares no interface")
endif()
string(FIND "${first}" "</node>" end REVERSE)
if(end LESS 0)
    message(FATAL_ERROR "${FIRST} has no node")
endif()
string(SUBSTRING "${first}" 0 ${end} head)
set(merged "${head}  ${interface}\n</node>\n")
file(WRITE ${OUTPUT} "${merged}")
