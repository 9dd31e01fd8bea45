# Debian's hardening flags (dpkg-buildflags with every hardening feature:
# fortified libc calls, stack protector, format checks, read-only relocations
# bound at start) for what gets installed: quor_harden_directory() in a folder
# applies them to its targets and those of its sub-folders (the programs, the
# mpv plug-in and the libraries they are made of; the test programs, which are
# never installed, go without). They apply in every optimised build, not only
# when packaging, so the tests run the very programs that get packaged. Debug
# and sanitizer builds go without: _FORTIFY_SOURCE needs optimisation. The
# optimisation level, debug information and path mapping stay the build type's.
option(QUOR_HARDENING "Build with Debian's hardening flags from dpkg-buildflags" ON)
set(QUOR_HARDENING_CPPFLAGS "")
set(QUOR_HARDENING_CFLAGS "")
set(QUOR_HARDENING_CXXFLAGS "")
set(QUOR_HARDENING_LDFLAGS "")

macro(quor_harden_directory)
    add_compile_options(${QUOR_HARDENING_CPPFLAGS} "$<$<COMPILE_LANGUAGE:C>:${QUOR_HARDENING_CFLAGS}>"
                        "$<$<COMPILE_LANGUAGE:CXX>:${QUOR_HARDENING_CXXFLAGS}>")
    add_link_options(${QUOR_HARDENING_LDFLAGS})
endmacro()

# A reference program of a benchmark, built with the same flags as the
# programs it is compared with: a program bound at start (-z now) maps and
# touches more of its libraries than one bound lazily, so a reference built
# without them would be faster to start and leaner at rest for that alone.
function(quor_build_as_shipped target)
    target_compile_options(${target} PRIVATE ${QUOR_HARDENING_CPPFLAGS} ${QUOR_HARDENING_CXXFLAGS})
    target_link_options(${target} PRIVATE ${QUOR_HARDENING_LDFLAGS})
endfunction()

if(NOT QUOR_HARDENING OR CMAKE_BUILD_TYPE STREQUAL "Debug" OR NOT QUOR_SANITIZE STREQUAL "")
    return()
endif()
find_program(QUOR_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT QUOR_DPKG_BUILDFLAGS)
    message(WARNING "dpkg-buildflags not found: building without Debian's hardening flags")
    return()
endif()

# quor_dpkg_buildflags(<variable> <flag set>): the flags of one set, without
# the ones that belong to the build type.
function(quor_dpkg_buildflags variable set)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${QUOR_DPKG_BUILDFLAGS} --get ${set}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*|fdebug-prefix-map=.*)$")
    set(${variable} ${flags} PARENT_SCOPE)
endfunction()

quor_dpkg_buildflags(QUOR_HARDENING_CPPFLAGS CPPFLAGS)
quor_dpkg_buildflags(QUOR_HARDENING_CFLAGS CFLAGS)
quor_dpkg_buildflags(QUOR_HARDENING_CXXFLAGS CXXFLAGS)
quor_dpkg_buildflags(QUOR_HARDENING_LDFLAGS LDFLAGS)
message(STATUS "Hardening: ${QUOR_HARDENING_CPPFLAGS} ${QUOR_HARDENING_CXXFLAGS} ${QUOR_HARDENING_LDFLAGS}")
