# QUOR_SANITIZE=address builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# QUOR_SANITIZE=thread with ThreadSanitizer. Applies to every target of the build.
set(QUOR_SANITIZE "" CACHE STRING "Sanitizers: empty, address (ASan+UBSan) or thread (TSan)")
set_property(CACHE QUOR_SANITIZE PROPERTY STRINGS "" address thread)

if(QUOR_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(QUOR_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT QUOR_SANITIZE STREQUAL "")
    message(FATAL_ERROR "QUOR_SANITIZE must be empty, address or thread, not '${QUOR_SANITIZE}'")
endif()
