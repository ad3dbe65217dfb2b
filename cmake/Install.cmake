# Install layout and the Debian package. The executable goes to games/ (Debian's games policy)
# and finds its data at ../share/gearbay from there, wherever the prefix is.
include(GNUInstallDirs)

set(GEARBAY_INSTALL_GAMESDIR games CACHE STRING "where the executable is installed, under the prefix")
set(GEARBAY_INSTALL_DATADIR ${CMAKE_INSTALL_DATAROOTDIR}/gearbay)
# The executable looks for ../share/gearbay beside itself; any other layout would install a game
# that cannot find its data.
cmake_path(GET GEARBAY_INSTALL_GAMESDIR PARENT_PATH gearbay_games_parent)
if(NOT gearbay_games_parent STREQUAL "" OR NOT CMAKE_INSTALL_DATAROOTDIR STREQUAL "share")
  message(FATAL_ERROR "GEARBAY_INSTALL_GAMESDIR (${GEARBAY_INSTALL_GAMESDIR}) must be one folder "
    "under the prefix and CMAKE_INSTALL_DATAROOTDIR (${CMAKE_INSTALL_DATAROOTDIR}) 'share': "
    "the game finds its data at ../share/gearbay from its executable")
endif()

set(GEARBAY_APP_ID io.github.gearbay.Gearbay)
set(GEARBAY_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)

install(TARGETS gearbay RUNTIME DESTINATION ${GEARBAY_INSTALL_GAMESDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${GEARBAY_INSTALL_DATADIR})
install(FILES ${GEARBAY_PACKAGING}/${GEARBAY_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${GEARBAY_PACKAGING}/${GEARBAY_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 64 128 256)
  install(FILES ${GEARBAY_PACKAGING}/icons/${GEARBAY_APP_ID}-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${GEARBAY_APP_ID}.png)
endforeach()
install(FILES ${GEARBAY_PACKAGING}/icons/${GEARBAY_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# The manual page is made from the executable's own --help, so it lists the same flags.
set(GEARBAY_MANPAGE ${CMAKE_BINARY_DIR}/gearbay.6.gz)
add_custom_command(OUTPUT ${GEARBAY_MANPAGE}
  COMMAND $<TARGET_FILE:gearbay> --help > gearbay.6.help
  COMMAND ${CMAKE_SOURCE_DIR}/tools/make-manpage ${PROJECT_VERSION} < gearbay.6.help > gearbay.6
  COMMAND gzip -9nf gearbay.6
  DEPENDS gearbay ${CMAKE_SOURCE_DIR}/tools/make-manpage
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  COMMENT "Writing the manual page gearbay.6 from gearbay --help"
  VERBATIM)
add_custom_target(gearbay_manpage ALL DEPENDS ${GEARBAY_MANPAGE})
install(FILES ${GEARBAY_MANPAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# cpack -G DEB in a release build gives gearbay_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME gearbay)
set(CPACK_PACKAGE_VENDOR "The Gearbay developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "SUV driving game: parking, offroad and drag racing")
set(CPACK_PACKAGE_DESCRIPTION "Thirty parking courses, ten offroad courses and a drag race
against a computer opponent, around a main menu with a garage, upgrades, an energy meter
and a player profile. Plays with keyboard, mouse, touch or gamepad.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/gearbay/gearbay)
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Gearbay developers <gearbay@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The linked libraries come from dpkg-shlibdeps; the fonts are opened by path and OpenGL is
# loaded at run time, so those are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
