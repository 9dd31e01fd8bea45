# cmake -DCASE=<case> -DCOMPILER=<c++> -DPROJECT=<source dir> -DINTERFACES=<xml;…>
#       -DIDS=<headers;…> -DSOURCES=<cpp;…> -DWORK=<scratch dir> -P CheckInterfaceChange.cmake
#
# Shows that the bridge follows the interface files at build time: the
# interface XML is copied, changed as CASE says, the bridge's header of names
# and signatures generated from the copy as the build generates it, and the
# bridge's sources that make the calls compiled against it. "unchanged" must
# compile; every other case must fail to, with the message it names.

cmake_minimum_required(VERSION 3.25)

# case|file the change is made in|text replaced|replacement|what the compiler must say
set(cases
    "unchanged|IQuorSettingsManager|||"
    "method_removed|IQuorSettingsManager|<method name=\"AddChapter\">|<method name=\"AddSection\">|AddChapter"
    "argument_changed|IQuorSettingsManager2|<arg name=\"flags\" type=\"u\"|<arg name=\"flags\" type=\"i\"|the arguments differ from the interface's XML"
    "answer_changed|IQuorSettingsManager|<arg name=\"argument\" type=\"i\" direction=\"out\"|<arg name=\"argument\" type=\"u\" direction=\"out\"|the answer differs from the interface's XML"
    "call_now_answers|IQuorSettingsManager|<method name=\"SetDuration\">|<method name=\"SetDuration\">\n      <arg name=\"r\" type=\"i\" direction=\"out\"/>|a call that answers something is not sent without waiting")
set(found FALSE)
foreach(row IN LISTS cases)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    if(name STREQUAL CASE)
        set(found TRUE)
        list(GET fields 1 changed_file)
        list(GET fields 2 from)
        list(GET fields 3 to)
        list(GET fields 4 expected)
    endif()
endforeach()
if(NOT found)
    message(FATAL_ERROR "no case ${CASE}")
endif()

set(work ${WORK}/${CASE})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/xml ${work}/generated/bridge)
set(copies)
foreach(xml IN LISTS INTERFACES)
    get_filename_component(base ${xml} NAME)
    file(READ ${xml} text)
    if(from AND base STREQUAL "com.kestrune.Quor.${changed_file}.xml")
        string(FIND "${text}" "${from}" at)
        if(at LESS 0)
            message(FATAL_ERROR "${base} has no '${from}' to change")
        endif()
        string(REPLACE "${from}" "${to}" text "${text}")
    endif()
    file(WRITE ${work}/xml/${base} "${text}")
    list(APPEND copies ${work}/xml/${base})
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} "-DINTERFACES=${copies}" "-DIDS=${IDS}"
                        -DOUTPUT=${work}/generated/bridge/SettingsManagerWire.h
                        -P ${PROJECT}/client/bridge/GenerateInterface.cmake
                RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
    message(FATAL_ERROR "the generator failed")
endif()

set(failures 0)
set(said "")
foreach(source IN LISTS SOURCES)
    execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${work}/generated -I${PROJECT}/client
                            -I${PROJECT}/settings-manager ${source}
                    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        math(EXPR failures "${failures} + 1")
        string(APPEND said "${errors}")
    endif()
endforeach()

if(CASE STREQUAL "unchanged")
    if(failures GREATER 0)
        message(FATAL_ERROR "the bridge does not compile against its own interface files:\n${said}")
    endif()
    message(STATUS "unchanged: the bridge compiles")
    return()
endif()
if(failures EQUAL 0)
    message(FATAL_ERROR "${CASE}: the bridge still compiles")
endif()
string(FIND "${said}" "${expected}" at)
if(at LESS 0)
    message(FATAL_ERROR "${CASE}: the build failed without saying '${expected}':\n${said}")
endif()
message(STATUS "${CASE}: the build fails: ${expected}")
