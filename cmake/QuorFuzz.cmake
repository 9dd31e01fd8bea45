# The fuzz build: clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, and only what the fuzz targets need. Configure it
# in a build folder of its own:
#
#   CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DQUOR_FUZZ=ON
#
# scripts/fuzz-metadata.sh does that, writes the seed corpus and runs the
# metadata reader's fuzz target (settings-manager/video-info/README.md);
# scripts/fuzz-mpv-text.sh runs the mpv plug-in's UTF-8 reading's
# (client/mpv/README.md).
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUOR_FUZZ needs clang and libFuzzer: configure with CC=clang CXX=clang++")
endif()
if(NOT QUOR_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QUOR_FUZZ brings its own sanitizers; leave QUOR_SANITIZE empty")
endif()

add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

find_package(Qt6 6.4 REQUIRED COMPONENTS Core)

add_subdirectory(client/metablob)
add_subdirectory(settings-manager/video-info)
add_subdirectory(tests/video-info)
add_subdirectory(client/bridge)
add_subdirectory(client/mpv)
add_subdirectory(tests/mpv)
