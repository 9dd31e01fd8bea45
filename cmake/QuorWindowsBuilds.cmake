# The Windows builds of this tree, made by the desktop build: one per mingw-w64
# toolchain, in windows-x86_64 and windows-i686 below this build directory.
# The x86_64 build's tests (label "windows") join this build's CTest run and
# execute under Wine in a private prefix, windows-wineprefix; the i686 build's
# programs are never run, as 32-bit programs cannot run here, but its checks
# of the built files join the run too.
option(QUOR_WINDOWS_BUILDS "Also build the Windows programs with mingw-w64 and test them under Wine" ON)
if(NOT QUOR_WINDOWS_BUILDS)
    return()
endif()

include(ExternalProject)

set(QUOR_WINDOWS_BUILD_JOBS 2 CACHE STRING "Parallel jobs of each Windows build")
# The Windows programs go into the package as they are built, so they are
# release builds whatever the desktop build is, linked without symbols and
# debug information (cmake/QuorWindowsTargets.cmake).
set(QUOR_WINDOWS_BUILD_TYPE Release CACHE STRING "Build type of the Windows programs")
set(_quor_wine_prefix ${CMAKE_BINARY_DIR}/windows-wineprefix)

set(_quor_previous_windows_build "")
foreach(_quor_arch IN ITEMS x86_64 i686)
    set(_quor_binary_dir ${CMAKE_BINARY_DIR}/windows-${_quor_arch})
    set(_quor_wine_args "")
    if(_quor_arch STREQUAL "x86_64")
        # The x86_64 tests also read the i686 release program's resources.
        set(_quor_wine_args -DQUOR_WINE_PREFIX=${_quor_wine_prefix}
            -DADECCONF_RELEASE_PROGRAM=${CMAKE_BINARY_DIR}/windows-i686/audio-decoder-settings/adecconf.exe)
    endif()
    ExternalProject_Add(quor_windows_${_quor_arch}
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${_quor_binary_dir}
        PREFIX ${CMAKE_BINARY_DIR}/windows-${_quor_arch}-steps
        CMAKE_ARGS
            -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-mingw-${_quor_arch}.cmake
            -DCMAKE_BUILD_TYPE=${QUOR_WINDOWS_BUILD_TYPE}
            -DQUOR_WERROR=${QUOR_WERROR}
            ${_quor_wine_args}
        BUILD_COMMAND ${CMAKE_COMMAND} --build ${_quor_binary_dir} --parallel ${QUOR_WINDOWS_BUILD_JOBS}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        USES_TERMINAL_CONFIGURE ON
        USES_TERMINAL_BUILD ON
        # One Windows build at a time: the machines have two cores.
        DEPENDS ${_quor_previous_windows_build})
    set(_quor_previous_windows_build quor_windows_${_quor_arch})
endforeach()

# CTest reads the x86_64 build's tests (the Wine fixtures among them) and the
# i686 build's checks (no Wine: export tables, the installer compiler) from
# their own test files when it runs, so tests added there need no change here.
set(_quor_windows_tests_file ${CMAKE_BINARY_DIR}/QuorWindowsTests.cmake)
file(CONFIGURE OUTPUT ${_quor_windows_tests_file} CONTENT [[
if(EXISTS "@CMAKE_BINARY_DIR@/windows-x86_64/CTestTestfile.cmake")
  subdirs("@CMAKE_BINARY_DIR@/windows-x86_64")
else()
  add_test(windows.not_built "@CMAKE_COMMAND@" -E echo "the Windows x86_64 build is missing: build this tree first")
  set_tests_properties(windows.not_built PROPERTIES LABELS windows WILL_FAIL ON)
endif()
if(EXISTS "@CMAKE_BINARY_DIR@/windows-i686/CTestTestfile.cmake")
  subdirs("@CMAKE_BINARY_DIR@/windows-i686")
else()
  add_test(windows.i686_not_built "@CMAKE_COMMAND@" -E echo "the Windows i686 build is missing: build this tree first")
  set_tests_properties(windows.i686_not_built PROPERTIES LABELS windows WILL_FAIL ON)
endif()
]] @ONLY)
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_quor_windows_tests_file})

# The Windows deliverables travel with the settings manager, in the system
# directory: the release adecconf.exe (i686) and the installer plug-in in the
# installer compiler's plug-in folders, with the example script.
set(_quor_windows_share ${CMAKE_INSTALL_DATADIR}/quor/windows)
install(PROGRAMS ${CMAKE_BINARY_DIR}/windows-i686/audio-decoder-settings/adecconf.exe
        DESTINATION ${_quor_windows_share})
foreach(_quor_plugin IN ITEMS windows-i686/date-plugin/x86-ansi windows-i686/date-plugin/x86-unicode
                              windows-x86_64/date-plugin/amd64-unicode)
    get_filename_component(_quor_plugin_folder ${_quor_plugin} NAME)
    install(FILES ${CMAKE_BINARY_DIR}/${_quor_plugin}/datefmt.dll
            DESTINATION ${_quor_windows_share}/nsis-plugins/${_quor_plugin_folder})
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/date-plugin/datefmt-example.nsi DESTINATION ${_quor_windows_share})
