# SPDX-License-Identifier: MIT
# Run by CPack while it stages the Debian package (CPACK_INSTALL_SCRIPTS, see Packaging.cmake):
# adds what debhelper adds to the package built from debian/, from the same files, so that
# both ways give the same package. A plain install (cmake --install) gets none of them.
set(source "${CPACK_QUENDRIX_SOURCE_DIR}/debian")
set(usr "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(staged "$ENV{DESTDIR}")
if(NOT staged)
  message(FATAL_ERROR "CPack stages the package without DESTDIR; the Debian files have nowhere to go")
endif()

# The changelog compressed as debhelper does it: gzip -9 -n, so that the archive holds no
# time stamp and the same sources give the same file.
set(work "${CPACK_TOPLEVEL_DIRECTORY}/debian-files")
file(MAKE_DIRECTORY "${work}")
file(COPY_FILE "${source}/changelog" "${work}/changelog.Debian")
execute_process(COMMAND gzip -9 -n -f "${work}/changelog.Debian" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the changelog")
endif()
file(COPY_FILE "${source}/quendrix.lintian-overrides" "${work}/quendrix")

# The machine-readable copyright and the changelog, where Debian's policy puts them.
file(INSTALL "${source}/copyright" "${work}/changelog.Debian.gz"
     DESTINATION "${usr}/share/doc/quendrix" FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(INSTALL "${work}/quendrix" DESTINATION "${usr}/share/lintian/overrides"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
