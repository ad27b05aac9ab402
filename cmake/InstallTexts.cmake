# SPDX-License-Identifier: MIT
# Run while installing (see Packaging.cmake): writes the desktop entry, the manual page and
# the software-centre entry for the prefix being installed into.
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(CMAKE_INSTALL_FULL_BINDIR "${prefix}/${QUENDRIX_BINDIR}")
set(QUENDRIX_DATA_DIR "${prefix}/${QUENDRIX_DATADIR}/quendrix")
set(data "${QUENDRIX_SOURCE_DIR}/data")
set(texts "${QUENDRIX_TEXTS_DIR}")
file(MAKE_DIRECTORY "${texts}")

configure_file("${data}/quendrix.desktop.in" "${texts}/quendrix.desktop" @ONLY)
configure_file("${data}/quendrix.metainfo.xml.in"
               "${texts}/${QUENDRIX_APPSTREAM_ID}.metainfo.xml" @ONLY)
configure_file("${data}/quendrix.1.in" "${texts}/quendrix.1" @ONLY)

# Compressed as Debian ships them: gzip -n, so that the archive holds no time stamp and the
# same sources give the same package.
execute_process(COMMAND gzip -9 -n -f "${texts}/quendrix.1" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the manual page")
endif()

file(INSTALL "${texts}/quendrix.desktop" DESTINATION "${prefix}/${QUENDRIX_DATADIR}/applications")
file(INSTALL "${texts}/${QUENDRIX_APPSTREAM_ID}.metainfo.xml"
     DESTINATION "${prefix}/${QUENDRIX_DATADIR}/metainfo")
file(INSTALL "${texts}/quendrix.1.gz" DESTINATION "${prefix}/${QUENDRIX_MANDIR}/man1")
