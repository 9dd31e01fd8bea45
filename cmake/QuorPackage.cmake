# The Debian package of an installation: `cpack -G DEB` in the build folder
# (scripts/package-test.sh builds it, checks it with lintian and tries it out
# in a scratch root).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quor)
set(CPACK_PACKAGE_VENDOR "Kestrune")
# Debian revision 1 of the project's version; the changelog names the same.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(QUOR_DEBIAN_VERSION ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE})
# The synopsis must not repeat the package name; the long description is one
# text in lines of at most 80 characters (a CMake list would show its ";").
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings manager and tools of a video playback stack")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "The desktop components of the Quor video playback stack: quorsm, the"
    "tray-resident settings manager that the player components talk to over"
    "D-Bus, the mpv plug-in and the VLC module that make mpv and VLC such"
    "players, the command-line tools quorctl and quorreg, and the Windows"
    "deliverables adecconf.exe and datefmt.dll.")
# The installation's prefix while packaging is /usr itself (the staging folder
# goes into DESTDIR), so what is written at install time names /usr.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX ${CPACK_PACKAGING_INSTALL_PREFIX})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quor desktop team <desktop@kestrune.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# xdg-open opens the encoder's website and the written metadata; the server
# lives on the user's session bus; SQLite keeps the registry and is loaded when
# a registry file is opened, so the package's libraries do not name it (3.20
# brought the persistent statements the registry keeps); mpv with the plug-in
# is one player; Qt's Wayland plug-in lets the windows run natively in a
# Wayland session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, default-dbus-session-bus | dbus-session-bus, libsqlite3-0 (>= 3.20)")
# The VLC module works with the VLC plug-in ABI of the headers it was built
# with (vlc_plugin.h's MODULE_SYMBOL, 3_0_0f for Debian 12's VLC), and
# depends on it as Debian's VLC plug-in packages do (libvlccore provides it).
if(TARGET quor_vlc)
    find_file(QUOR_VLC_PLUGIN_HEADER vlc_plugin.h PATHS ${VLC_PLUGIN_INCLUDE_DIRS} NO_DEFAULT_PATH REQUIRED)
    file(STRINGS ${QUOR_VLC_PLUGIN_HEADER} _quor_vlc_abi REGEX "^# *define MODULE_SYMBOL ")
    string(REGEX REPLACE ".*MODULE_SYMBOL +([0-9a-z_]+).*" "\\1" _quor_vlc_abi "${_quor_vlc_abi}")
    string(REPLACE "_" "-" _quor_vlc_abi "${_quor_vlc_abi}")
    string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", vlc-plugin-abi-${_quor_vlc_abi}")
endif()
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mpv, qt6-wayland")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)

# Debian's files of the package: copyright, changelog and lintian overrides.
set(_quor_debian_dir ${PROJECT_SOURCE_DIR}/packaging/debian)
set(_quor_package_docdir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
configure_file(${_quor_debian_dir}/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian
    VERBATIM)
add_custom_target(quor_debian_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${_quor_debian_dir}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz
        DESTINATION ${_quor_package_docdir})
install(FILES ${_quor_debian_dir}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${CPACK_PACKAGE_NAME})
# The maintainer scripts register the settings manager in the machine's
# registry on installation and take it away on removal.
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${_quor_debian_dir}/postinst ${_quor_debian_dir}/prerm ${_quor_debian_dir}/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
