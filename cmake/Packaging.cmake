# SPDX-License-Identifier: MIT
# Install rules and the Debian package built from them.
include(GNUInstallDirs)

install(TARGETS quendrix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cmake --install --strip, and the package CPack makes) also drops the
# compiler's notes that only take room, as Debian's own stripping does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quendrix\"
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"the program's notes could not be stripped\")
    endif()
  endif()
")
# The program's own folder (share/quendrix): the help page lies here, and the applet's
# class files that the user puts here are copied into every working folder.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix
        FILES_MATCHING PATTERN "*.htm" PATTERN "*.png")
# The slide-show player that pages name when they are to play in today's browsers.
install(FILES ${PROJECT_SOURCE_DIR}/player/quendrix-player.js
        DESTINATION ${CMAKE_INSTALL_DATADIR}/quendrix)
install(FILES ${PROJECT_SOURCE_DIR}/data/quendrix.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The package's version and description are those of debian/, which dpkg-buildpackage
# builds the same package from: its changelog's newest entry is the project's version
# with the packaging's own revision.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/debian/changelog ${PROJECT_SOURCE_DIR}/debian/control)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog QUENDRIX_DEB_NEWEST LIMIT_COUNT 1)
if(NOT QUENDRIX_DEB_NEWEST MATCHES "^quendrix \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not start with an entry 'quendrix (VERSION-REVISION)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "debian/changelog's newest entry is of version ${CMAKE_MATCH_1}, "
                      "the project is of version ${PROJECT_VERSION}")
endif()
set(QUENDRIX_DEB_RELEASE ${CMAKE_MATCH_2})
set(QUENDRIX_DEB_VERSION ${PROJECT_VERSION}-${QUENDRIX_DEB_RELEASE})
set(QUENDRIX_APPSTREAM_ID example.quendrix.Quendrix)

# The texts that name installed paths (the desktop entry names the program; the manual
# page names its data folder) are written when installing, for the prefix installed
# into: cmake --install --prefix and the package, which always installs into /usr, both get
# the paths they really have.
install(CODE "
  set(QUENDRIX_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
  set(QUENDRIX_TEXTS_DIR \"${PROJECT_BINARY_DIR}/install-texts\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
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
# The binary package's summary and description, as debian/control gives them.
file(READ ${PROJECT_SOURCE_DIR}/debian/control QUENDRIX_DEB_CONTROL)
if(NOT QUENDRIX_DEB_CONTROL MATCHES "\nDescription: ([^\n]+)\n(( [^\n]*\n)+)")
  message(FATAL_ERROR "debian/control has no Description of the package")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_MATCH_1}")
# Without the leading blank of each line; a line of a lone "." is an empty line.
set(QUENDRIX_DEB_DESCRIPTION "\n${CMAKE_MATCH_2}")
string(REPLACE "\n .\n" "\n\n" QUENDRIX_DEB_DESCRIPTION "${QUENDRIX_DEB_DESCRIPTION}")
string(REPLACE "\n " "\n" QUENDRIX_DEB_DESCRIPTION "${QUENDRIX_DEB_DESCRIPTION}")
string(STRIP "${QUENDRIX_DEB_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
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
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-image-formats-plugins")
set(CPACK_STRIP_FILES ON)
# What debhelper adds to the package built from debian/: the copyright, the changelog and
# lintian's overrides.
set(CPACK_QUENDRIX_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_INSTALL_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianFiles.cmake)
include(CPack)
