# Installing the game (`cmake --install build [--prefix P]`, `make install PREFIX=P`) and its
# Debian package (`make package`): the executable, the assets, a desktop entry, the icon in
# the hicolor theme (four sizes and an SVG), AppStream metainfo and the man page. Nothing of
# the tests or tools.

# The desktop and AppStream id: the application's package id of the shipped settings.
file(STRINGS ${CMAKE_SOURCE_DIR}/assets/settings.cfg BEAMTOWN_APP_ID_LINE REGEX "^app_id *=")
string(REGEX REPLACE "^app_id *= *" "" BEAMTOWN_APP_ID "${BEAMTOWN_APP_ID_LINE}")
if(NOT BEAMTOWN_APP_ID MATCHES "^[a-z][a-z0-9]*(\\.[a-z][a-z0-9_]*)+$")
  message(FATAL_ERROR "assets/settings.cfg: app_id \"${BEAMTOWN_APP_ID}\" is not a reverse-DNS id")
endif()

# Made by the build: the man page from the flag tables, the icon at each size, the desktop
# entry and the metainfo with the version filled in.
add_executable(beamtown_mangen tools/mangen/ManGen.cpp app/CliFlags.cpp)
target_include_directories(beamtown_mangen PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_link_libraries(beamtown_mangen PRIVATE beamtown_lib)
set(BEAMTOWN_MAN_PAGE ${CMAKE_BINARY_DIR}/beamtown.6)
add_custom_command(OUTPUT ${BEAMTOWN_MAN_PAGE} COMMAND beamtown_mangen ${BEAMTOWN_MAN_PAGE} DEPENDS beamtown_mangen
                   COMMENT "Writing the man page")
# The sizes launchers look for in the hicolor theme [pixels].
set(BEAMTOWN_ICON_SIZES 48 128 256 512)
set(BEAMTOWN_ICON_DIR ${CMAKE_BINARY_DIR}/app-icon)
list(TRANSFORM BEAMTOWN_ICON_SIZES PREPEND ${BEAMTOWN_ICON_DIR}/ OUTPUT_VARIABLE BEAMTOWN_ICONS)
list(TRANSFORM BEAMTOWN_ICONS APPEND .png)
list(APPEND BEAMTOWN_ICONS ${BEAMTOWN_ICON_DIR}/scalable.svg)
add_custom_command(OUTPUT ${BEAMTOWN_ICONS} COMMAND beamtown_icongen --app-icon ${BEAMTOWN_ICON_DIR} ${BEAMTOWN_ICON_SIZES}
                   DEPENDS beamtown_icongen COMMENT "Drawing the game's icon")
add_custom_target(beamtown_install_files ALL DEPENDS ${BEAMTOWN_MAN_PAGE} ${BEAMTOWN_ICONS})
configure_file(dist/beamtown.desktop.in ${CMAKE_BINARY_DIR}/${BEAMTOWN_APP_ID}.desktop @ONLY)
configure_file(dist/beamtown.metainfo.xml.in ${CMAKE_BINARY_DIR}/${BEAMTOWN_APP_ID}.metainfo.xml @ONLY)

# The executable: games/ under /usr, bin/ elsewhere, chosen when the prefix is known (CPack
# installs with the package's prefix).
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(beamtown_bindir \"${BEAMTOWN_USR_BINDIR}\")
  else()
    set(beamtown_bindir \"${CMAKE_INSTALL_BINDIR}\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${beamtown_bindir}\" TYPE EXECUTABLE FILES \"$<TARGET_FILE:beamtown>\")
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${beamtown_bindir}/beamtown\")
  endif()
")
install(DIRECTORY assets/ DESTINATION ${BEAMTOWN_ASSETS_INSTALL_DIR})
install(FILES ${CMAKE_BINARY_DIR}/${BEAMTOWN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${BEAMTOWN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS BEAMTOWN_ICON_SIZES)
  install(FILES ${BEAMTOWN_ICON_DIR}/${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${BEAMTOWN_APP_ID}.png)
endforeach()
install(FILES ${BEAMTOWN_ICON_DIR}/scalable.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BEAMTOWN_APP_ID}.svg)
install(FILES ${BEAMTOWN_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package: beamtown_<version>_<arch>.deb in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME beamtown)
set(CPACK_PACKAGE_VENDOR "Beamtown developers")
set(CPACK_PACKAGE_CONTACT "Beamtown developers <developers@beamtown.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: a flying saucer abducts a town")
# The package's long description, below the summary line.
set(CPACK_PACKAGE_DESCRIPTION "Steer a flying saucer over a generated town and abduct what lies under its
beam: people, cows, cars, trees, buildings. Everything taken grows the saucer.
Rival saucers flown by bots do the same in timed rounds ranked by score, with
ranks, daily missions, a tournament, a chest room and a skin shop around them.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_STRIP_FILES ON)
# The libraries the executable links come from dpkg-shlibdeps; what it opens by path or loads
# at run time is named here: the DejaVu fonts of its text, and libGL, which libepoxy loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1")
# The system's certificates for the HTTPS client, xdg-open for store links.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, xdg-utils")
include(CPack)

# The man page renders and names every flag of --help; the package installs and runs from a
# scratch root with the checkout out of reach.
add_test(NAME cli.man_page COMMAND ${CMAKE_SOURCE_DIR}/tests/app/man_page.sh $<TARGET_FILE:beamtown> ${BEAMTOWN_MAN_PAGE})
add_test(NAME package.installs_and_plays
         COMMAND ${CMAKE_SOURCE_DIR}/tests/app/package_install.sh ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR}
                 ${PROJECT_VERSION} ${BEAMTOWN_APP_ID})
