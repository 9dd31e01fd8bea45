# The Debian package of an installation: `cpack -G DEB` in the build folder
# (scripts/package-test.sh builds it and tries it out in a scratch root).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quor)
set(CPACK_PACKAGE_VENDOR "Kestrune")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Quor desktop components: settings manager, decoder settings, date plug-in")
set(CPACK_PACKAGE_DESCRIPTION
    "quorsm, the tray-resident settings manager that the Quor player components talk to over D-Bus,\n"
    "with quorctl and quorreg, and the Windows deliverables adecconf.exe and datefmt.dll.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Quor desktop team <desktop@kestrune.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "dbus-bin")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
