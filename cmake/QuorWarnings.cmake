# Warnings for the project's own targets: link quor_warnings.
option(QUOR_WERROR "Treat compiler warnings as errors" OFF)

add_library(quor_warnings INTERFACE)
target_compile_options(quor_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wcast-qual -Wformat=2 -Wundef)
if(QUOR_WERROR)
    target_compile_options(quor_warnings INTERFACE -Werror)
endif()
