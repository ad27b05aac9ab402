# Install rules and the Debian package built from them.
include(GNUInstallDirs)

install(TARGETS quendrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program's own folder (share/quendrix): the help page lies here, and the applet's
# class files that the user puts here are copied into every working folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix
        FILES_MATCHING PATTERN "*.htm")
# The slide-show player that pages name when they are to play in today's browsers.
install(FILES ${PROJECT_SOURCE_DIR}/player/quendrix-player.js
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix)
install(FILES ${PROJECT_SOURCE_DIR}/data/quendrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The package's version: the project's, with the packaging's own revision.
set(QUENDRIX_DEB_RELEASE 1)
set(QUENDRIX_DEB_VERSION ${PROJECT_VERSION}-${QUENDRIX_DEB_RELEASE})
set(QUENDRIX_APPSTREAM_ID example.quendrix.Quendrix)

# The texts that name installed paths (the desktop entry starts the program in its own
# folder; the manual page names it) are written when installing, for the prefix installed
# into: cmake --install --prefix and the package, which always installs into /usr, both get
# the paths they really have.
install(CODE "
  set(QUENDRIX_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(QUENDRIX_TEXTS_DIR \"${PROJECT_BINARY_DIR}/install-texts\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(QUENDRIX_DEB_VERSION \"${QUENDRIX_DEB_VERSION}\")
  set(QUENDRIX_APPSTREAM_ID \"${QUENDRIX_APPSTREAM_ID}\")
  set(QUENDRIX_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(QUENDRIX_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(QUENDRIX_MANDIR \"${CMAKE_INSTALL_MANDIR}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallTexts.cmake\")
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendrix)
set(CPACK_PACKAGE_VENDOR "Quendrix")
set(CPACK_PACKAGE_CONTACT "Quendrix <applets@quendrix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build a web page that shows a slide show")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Quendrix builds a web page that shows a slide show, without any\n"
    "programming. The pictures, effects, colours and a line of scrolling text are\n"
    "chosen in its windows; Quendrix writes the page into a working folder,\n"
    "copies the slide-show applet and the pictures beside it, and opens the page\n"
    "in the web browser to try it out.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY quendrix)
# A Debian package is a system package: it installs into /usr, whatever prefix the build
# folder installs into.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${QUENDRIX_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quendrix.example/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
