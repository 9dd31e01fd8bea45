# Writes the bridge's header of the settings manager's interfaces, run at
# build time (cmake -P) from the files the server's adaptors are made of:
#   INTERFACES  the interface XML files (;-separated)
#   IDS         the server's headers that name the CLSID and the IIDs
#   OUTPUT      the header to write
# For each interface it writes a namespace of the interface's name without
# "com.kestrune.Quor.", holding `name`, `iid` (the XML's IID annotation, when
# it has one) and one `Method` per method: its name and the D-Bus signatures
# of its in and out arguments. The bridge's calls are checked against these at
# compile time (bridge/Wire.h), so a method the XML no longer has, or whose
# arguments changed, fails the build. An IID of the XML that differs from the
# server's header's stops the generation.

cmake_minimum_required(VERSION 3.25)

set(_out "// Generated from the settings manager's interface files; do not edit.\n")
string(APPEND _out "#pragma once\n\n#include \"bridge/Wire.h\"\n\nnamespace quor::bridge::wire {\n")

# The server's ids: `inline const QString NAME = QStringLiteral("{…}");`
set(_ids "")
foreach(_header IN LISTS IDS)
    file(STRINGS "${_header}" _lines REGEX "inline const QString [A-Za-z0-9_]+ = QStringLiteral\\(\"[^\"]*\"\\);")
    foreach(_line IN LISTS _lines)
        string(REGEX REPLACE ".*QString ([A-Za-z0-9_]+) = QStringLiteral\\(\"([^\"]*)\"\\).*" "\\1;\\2" _pair "${_line}")
        list(GET _pair 0 _id)
        list(GET _pair 1 _value)
        set(_server_${_id} "${_value}")
        list(APPEND _ids ${_id})
    endforeach()
endforeach()
if(NOT DEFINED _server_CLSID_QuorSettingsManager)
    message(FATAL_ERROR "no CLSID_QuorSettingsManager in ${IDS}")
endif()
if(NOT DEFINED _server_classFactoryPath)
    message(FATAL_ERROR "no classFactoryPath in ${IDS}")
endif()
string(APPEND _out "\ninline constexpr const char* kSettingsManagerClsid = \"${_server_CLSID_QuorSettingsManager}\";\n")
string(APPEND _out "inline constexpr const char* kClassFactoryPath = \"${_server_classFactoryPath}\";\n")

macro(_end_method)
    if(_method)
        string(APPEND _out "inline constexpr Method ${_method}{name, \"${_method}\", \"${_in}\", \"${_out_args}\"};\n")
        set(_method "")
    endif()
endmacro()

foreach(_file IN LISTS INTERFACES)
    file(STRINGS "${_file}" _lines)
    set(_method "")
    set(_interface "")
    foreach(_line IN LISTS _lines)
        if(_line MATCHES "<interface name=\"([A-Za-z0-9_.]+)\"")
            set(_interface "${CMAKE_MATCH_1}")
            string(REGEX REPLACE "^com\\.kestrune\\.Quor\\." "" _short "${_interface}")
            string(APPEND _out "\nnamespace ${_short} {\ninline constexpr const char* name = \"${_interface}\";\n")
        elseif(_line MATCHES "<annotation name=\"com\\.kestrune\\.Quor\\.IID\" value=\"([^\"]+)\"" AND NOT _method)
            set(_iid "${CMAKE_MATCH_1}")
            if(DEFINED _server_IID_${_short} AND NOT _server_IID_${_short} STREQUAL _iid)
                message(FATAL_ERROR "${_file}: the IID ${_iid} is not the server's IID_${_short} ${_server_IID_${_short}}")
            endif()
            string(APPEND _out "inline constexpr const char* iid = \"${_iid}\";\n")
        elseif(_line MATCHES "<method name=\"([A-Za-z0-9_]+)\"(/?)>")
            _end_method()
            set(_method "${CMAKE_MATCH_1}")
            set(_in "")
            set(_out_args "")
            if(CMAKE_MATCH_2 STREQUAL "/")
                _end_method()
            endif()
        elseif(_method AND _line MATCHES "<arg [^>]*type=\"([^\"]+)\"")
            set(_type "${CMAKE_MATCH_1}")
            if(_line MATCHES "direction=\"out\"")
                string(APPEND _out_args "${_type}")
            else()
                string(APPEND _in "${_type}")
            endif()
        elseif(_line MATCHES "</method>")
            _end_method()
        elseif(_line MATCHES "</interface>")
            string(APPEND _out "} // namespace ${_short}\n")
        endif()
    endforeach()
endforeach()
string(APPEND _out "\n} // namespace quor::bridge::wire\n")

# Written only when it changed, so that a build without changes recompiles nothing.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" _old)
    if(_old STREQUAL _out)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${_out}")
