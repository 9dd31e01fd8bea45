# `format`: clang-format over the project's own sources (generated files live
# in the build folders and are not touched).
find_program(QUOR_CLANG_FORMAT clang-format)
if(QUOR_CLANG_FORMAT)
    file(GLOB_RECURSE _quor_format_sources CONFIGURE_DEPENDS
        LIST_DIRECTORIES false
        RELATIVE ${PROJECT_SOURCE_DIR}
        ${PROJECT_SOURCE_DIR}/settings-manager/*.cpp ${PROJECT_SOURCE_DIR}/settings-manager/*.h
        ${PROJECT_SOURCE_DIR}/client/*.cpp ${PROJECT_SOURCE_DIR}/client/*.h
        ${PROJECT_SOURCE_DIR}/audio-decoder-settings/*.cpp ${PROJECT_SOURCE_DIR}/audio-decoder-settings/*.h
        ${PROJECT_SOURCE_DIR}/date-plugin/*.cpp ${PROJECT_SOURCE_DIR}/date-plugin/*.c ${PROJECT_SOURCE_DIR}/date-plugin/*.h
        ${PROJECT_SOURCE_DIR}/tests/*.cpp ${PROJECT_SOURCE_DIR}/tests/*.h)
    add_custom_target(format
        COMMAND ${QUOR_CLANG_FORMAT} -i ${_quor_format_sources}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        COMMENT "clang-format over the sources")
endif()
