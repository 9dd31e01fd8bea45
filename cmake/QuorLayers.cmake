# The folders of the settings manager form layers: platform < model <
# tray, windows, settings-dialog, video-info < core. A library links and
# includes only its own folder and lower layers, and the model links no
# Qt Widgets or Qt Gui. At configure time every library of those folders is
# written with what it links (and so is everything those link), and the test
# layers.check (cmake/CheckLayers.cmake) reads that list and the sources.

# The libraries that targets under `dir` and its subfolders define.
function(quor_layer_targets dir out)
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        quor_layer_targets(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# What `target` links directly, as target names (generator expressions that
# only mark a link as link-only are unwrapped; others are left out).
function(quor_direct_links target out)
    get_target_property(type ${target} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${target} LINK_LIBRARIES)
        if(own)
            list(APPEND links ${own})
        endif()
    endif()
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    if(interface)
        list(APPEND links ${interface})
    endif()
    set(names)
    foreach(link IN LISTS links)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link MATCHES "\\$<" OR NOT TARGET ${link})
            continue()
        endif()
        get_target_property(aliased ${link} ALIASED_TARGET)
        if(aliased)
            set(link ${aliased})
        endif()
        list(APPEND names ${link})
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(${out} ${names} PARENT_SCOPE)
endfunction()

# Writes `file`: a line "target|folder|link,link,..." for every library of
# settings-manager/ and every target they reach; folder is the first folder
# below settings-manager/ (empty elsewhere).
function(quor_export_layers file)
    set(root ${PROJECT_SOURCE_DIR}/settings-manager)
    quor_layer_targets(${root} pending)
    set(seen)
    set(lines)
    while(pending)
        list(POP_FRONT pending target)
        if(target IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${target})
        get_target_property(dir ${target} SOURCE_DIR)
        set(folder "")
        if(dir AND dir MATCHES "^${root}/([^/]+)")
            set(folder ${CMAKE_MATCH_1})
        endif()
        quor_direct_links(${target} links)
        list(APPEND pending ${links})
        list(JOIN links "," joined)
        string(APPEND lines "${target}|${folder}|${joined}\n")
    endwhile()
    file(WRITE ${file} "${lines}")
endfunction()

set(QUOR_LAYER_LINKS ${CMAKE_BINARY_DIR}/quor-layer-links.txt)
quor_export_layers(${QUOR_LAYER_LINKS})
add_test(NAME layers.check
         COMMAND ${CMAKE_COMMAND} -DLINKS=${QUOR_LAYER_LINKS} -DSOURCES=${PROJECT_SOURCE_DIR}/settings-manager
                 -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
# The check itself, over made-up trees (tests/layers) that break one rule each.
set(quor_layer_faults
    "upward_link=quor_tray \\(tray/\\) links quor_core \\(core/\\)"
    "sibling_link=quor_video_info \\(video-info/\\) links quor_tray \\(tray/\\)"
    "model_widgets=quor_model \\(model/\\) links Qt6::Widgets"
    "upward_include=model/Thing.h includes a header of tray/")
foreach(entry IN LISTS quor_layer_faults)
    string(REGEX MATCH "^([a-z_]+)=(.*)$" matched "${entry}")
    set(fault ${CMAKE_MATCH_1})
    set(report "${CMAKE_MATCH_2}")
    add_test(NAME layers.check_finds_${fault}
             COMMAND ${CMAKE_COMMAND} -DLINKS=${PROJECT_SOURCE_DIR}/tests/layers/${fault}.txt
                     -DSOURCES=${PROJECT_SOURCE_DIR}/tests/layers/${fault}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
    set_tests_properties(layers.check_finds_${fault} PROPERTIES PASS_REGULAR_EXPRESSION "${report}")
endforeach()
