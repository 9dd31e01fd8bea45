# The Windows side of the tree, configured with one of the mingw-w64 toolchain
# files (cmake/toolchain-mingw-*.cmake); the desktop build drives it through
# cmake/QuorWindowsBuilds.cmake. It holds the reference back end of the
# registry layer, GoogleTest built for Windows, the Windows programs and their
# tests. Tests run under Wine, so they exist only where the toolchain names an
# emulator (x86_64); the i686 build is compiled and inspected, never run.

enable_language(RC)

# Release builds are what the package carries: linked without symbols and
# without the debug sections that mingw-w64's static runtime brings along.
add_link_options($<$<CONFIG:Release>:-s>)

# GoogleTest from Debian's sources, built with this toolchain.
set(QUOR_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources to build for Windows")
set(BUILD_GMOCK OFF)
set(INSTALL_GTEST OFF)
add_subdirectory(${QUOR_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

# The registry layer over the Windows registry functions.
set(_quor_registry_dir ${PROJECT_SOURCE_DIR}/settings-manager/platform/registry)
add_library(quor_registry_win STATIC
    ${_quor_registry_dir}/Registry.h ${_quor_registry_dir}/Registry.cpp
    ${_quor_registry_dir}/WinRegistry.h ${_quor_registry_dir}/WinRegistry.cpp)
target_include_directories(quor_registry_win PUBLIC ${PROJECT_SOURCE_DIR}/settings-manager)
target_link_libraries(quor_registry_win PUBLIC advapi32 PRIVATE quor_warnings)

# Wine for the tests: a private prefix, prepared by a fixture and ended by
# another. The desktop build passes a prefix below its own build directory.
if(CMAKE_CROSSCOMPILING_EMULATOR)
    set(QUOR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix the Windows tests run in")
    set(_quor_wine_prefix_script ${PROJECT_SOURCE_DIR}/scripts/wine-prefix.sh)

    add_test(NAME windows.wine.start COMMAND ${_quor_wine_prefix_script} start ${QUOR_WINE_PREFIX})
    set_tests_properties(windows.wine.start PROPERTIES FIXTURES_SETUP quor_wine LABELS windows TIMEOUT 300)
    add_test(NAME windows.wine.stop COMMAND ${_quor_wine_prefix_script} stop ${QUOR_WINE_PREFIX})
    set_tests_properties(windows.wine.stop PROPERTIES FIXTURES_CLEANUP quor_wine LABELS windows TIMEOUT 60)
endif()

# quor_add_wine_test(NAME <name> COMMAND <target or program> [args...] [LABELS <label>...] [TIMEOUT <s>])
# Registers the test windows.<name>, which runs the Windows program under
# Wine in the prefix above. Does nothing in a build without an emulator.
function(quor_add_wine_test)
    cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;TIMEOUT" "COMMAND;LABELS")
    if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
        return()
    endif()
    if(NOT arg_NAME OR NOT arg_COMMAND)
        message(FATAL_ERROR "quor_add_wine_test needs NAME and COMMAND")
    endif()
    if(NOT arg_TIMEOUT)
        set(arg_TIMEOUT 120)
    endif()
    list(POP_FRONT arg_COMMAND program)
    if(TARGET ${program})
        set(program $<TARGET_FILE:${program}>)
    endif()
    add_test(NAME windows.${arg_NAME}
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${QUOR_WINE_PREFIX} ${program} ${arg_COMMAND})
    set_tests_properties(windows.${arg_NAME} PROPERTIES
        LABELS "windows;${arg_LABELS}" FIXTURES_REQUIRED quor_wine TIMEOUT ${arg_TIMEOUT})
endfunction()

add_subdirectory(tests/wine)

# The Windows programs, as their folders gain a build description.
foreach(_quor_windows_dir IN ITEMS audio-decoder-settings date-plugin)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${_quor_windows_dir}/CMakeLists.txt)
        add_subdirectory(${_quor_windows_dir})
    endif()
endforeach()
