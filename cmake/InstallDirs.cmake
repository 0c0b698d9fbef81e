# Where an installed game lies below its prefix. Under /usr the executable goes to games/ (as
# Debian keeps games), elsewhere to bin/; both are one folder below the prefix, so the path
# from the executable to the assets, compiled into the game, is the same for either.
include(GNUInstallDirs)
set(BEAMTOWN_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/beamtown)
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}" OR IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  message(FATAL_ERROR "CMAKE_INSTALL_BINDIR and CMAKE_INSTALL_DATADIR must be relative: the game finds its assets from its own place")
endif()
file(RELATIVE_PATH BEAMTOWN_ASSETS_FROM_BINARY /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${BEAMTOWN_ASSETS_INSTALL_DIR})
if(CMAKE_INSTALL_BINDIR STREQUAL "bin")
  set(BEAMTOWN_USR_BINDIR games)
else()
  set(BEAMTOWN_USR_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
