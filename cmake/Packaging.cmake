# Install rules and the Debian package built from them.
include(GNUInstallDirs)

# The program's own folder: the help page and the player lie here, and the applet's class files that the
# user puts here are copied into every working folder. The desktop entry starts the
# program with this folder as its current folder.
set(QUENDRIX_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/quendrix)

install(TARGETS quendrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix
        FILES_MATCHING PATTERN "*.htm")
# The slide-show player that pages name when they are to play in today's browsers.
install(FILES ${PROJECT_SOURCE_DIR}/player/quendrix-player.js
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix)
install(FILES ${PROJECT_SOURCE_DIR}/data/quendrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/data/quendrix.desktop.in
               ${PROJECT_BINARY_DIR}/quendrix.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/quendrix.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quendrix)
set(CPACK_PACKAGE_VENDOR "Quendrix")
set(CPACK_PACKAGE_CONTACT "Quendrix <applets@quendrix.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Builds a web page that shows a slide-show applet")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quendrix)
# The package installs where the build was configured to install (-DCMAKE_INSTALL_PREFIX=/usr
# for a system package), so the desktop entry's paths hold inside it.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
