# The player bridge (client/bridge) is linked into the players' plug-ins:
# layers.bridge (cmake/CheckBridgeLayer.cmake) holds it free of Qt and of the
# players' headers. At configure time its libraries are written with what
# they link, as cmake/QuorLayers.cmake writes the settings manager's.

function(quor_export_bridge_links file)
    set(pending quor_bridge quor_bridge_text)
    set(seen)
    set(lines)
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen OR NOT TARGET ${target})
            continue()
        endif()
        list(APPEND seen ${target})
        quor_direct_links(${target} links)
        list(APPEND pending ${links})
        list(JOIN links "," joined)
        string(APPEND lines "${target}|${joined}\n")
    endwhile()
    file(WRITE ${file} "${lines}")
endfunction()

set(QUOR_BRIDGE_LINKS ${CMAKE_BINARY_DIR}/quor-bridge-links.txt)
quor_export_bridge_links(${QUOR_BRIDGE_LINKS})
add_test(NAME layers.bridge
         COMMAND ${CMAKE_COMMAND} -DLINKS=${QUOR_BRIDGE_LINKS} -DSOURCES=${PROJECT_SOURCE_DIR}/client/bridge
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckBridgeLayer.cmake)
# The check itself, over made-up trees (tests/layers/bridge_*) that break one
# rule each.
set(quor_bridge_faults
    "bridge_qt_include=Movie.h includes QString \\(Qt\\)"
    "bridge_mpv_include=Player.cpp includes mpv/client.h \\(mpv\\)"
    "bridge_vlc_include=Player.cpp includes vlc_common.h \\(VLC\\)"
    "bridge_qt_link=quor_bridge links Qt6::Core")
foreach(entry IN LISTS quor_bridge_faults)
    string(REGEX MATCH "^([a-z_]+)=(.*)$" matched "${entry}")
    set(fault ${CMAKE_MATCH_1})
    set(report "${CMAKE_MATCH_2}")
    add_test(NAME layers.check_finds_${fault}
             COMMAND ${CMAKE_COMMAND} -DLINKS=${PROJECT_SOURCE_DIR}/tests/layers/${fault}/links.txt
                     -DSOURCES=${PROJECT_SOURCE_DIR}/tests/layers/${fault}/bridge
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckBridgeLayer.cmake)
    set_tests_properties(layers.check_finds_${fault} PROPERTIES PASS_REGULAR_EXPRESSION "${report}")
endforeach()
