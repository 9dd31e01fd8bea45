# Checks a built adecconf.exe with objdump: a GUI program of the expected
# format that imports only DLLs of Windows itself, so that it runs without
# any DLL travelling with it.
#
#   cmake -DPROGRAM=adecconf.exe -DOBJDUMP=<objdump> -DFORMAT=pei-i386|pei-x86-64 -P CheckProgramImage.cmake
#
# Any objdump of binutils that knows the PE formats will do (the mingw-w64
# ones, or Debian's objdump).

cmake_minimum_required(VERSION 3.25)

foreach(_variable IN ITEMS PROGRAM OBJDUMP FORMAT)
    if(NOT ${_variable})
        message(FATAL_ERROR "CheckProgramImage: give -D${_variable}=...")
    endif()
endforeach()

# The DLLs of Windows the program may import (msvcrt is the C runtime that
# ships with Windows).
set(_system_dlls advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE _headers RESULT_VARIABLE _status ERROR_VARIABLE _error)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "objdump -p ${PROGRAM} failed: ${_error}")
endif()

set(_faults "")
if(NOT _headers MATCHES "file format ${FORMAT}\n")
    string(REGEX MATCH "file format [^\n]*" _found "${_headers}")
    list(APPEND _faults "not ${FORMAT} (${_found})")
endif()
if(FORMAT STREQUAL "pei-i386")
    set(_magic "010b\t\\(PE32\\)")
else()
    set(_magic "020b\t\\(PE32\\+\\)")
endif()
if(NOT _headers MATCHES "Magic\t+${_magic}")
    list(APPEND _faults "optional header magic is not ${_magic}")
endif()
if(NOT _headers MATCHES "Subsystem\t+00000002\t\\(Windows GUI\\)")
    list(APPEND _faults "not a Windows GUI program")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" _imports "${_headers}")
if(NOT _imports)
    list(APPEND _faults "no imported DLLs found")
endif()
set(_dlls "")
foreach(_import IN LISTS _imports)
    string(REPLACE "DLL Name: " "" _dll "${_import}")
    list(APPEND _dlls "${_dll}")
    string(TOLOWER "${_dll}" _dll_lower)
    if(NOT _dll_lower IN_LIST _system_dlls)
        list(APPEND _faults "imports ${_dll}, which is not a DLL of Windows")
    endif()
endforeach()

if(_faults)
    list(JOIN _faults "\n  " _report)
    message(FATAL_ERROR "${PROGRAM}:\n  ${_report}")
endif()
list(JOIN _dlls ", " _import_list)
message(STATUS "${PROGRAM}: ${FORMAT}, Windows GUI, imports ${_import_list}")
