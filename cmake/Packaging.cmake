# The Debian package: `cpack -G DEB` in a build configured with -DCMAKE_INSTALL_PREFIX=/usr
# (scripts/package does both).
set(CPACK_PACKAGE_NAME quorvane)
set(CPACK_PACKAGE_VENDOR "Quorvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "personal finance planner and trend database")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvane plans investments on the Linux desktop: an investment growth
planner with a comparison mode, a periodic-deposit helper, a capital
requirement calculator, a retirement income calculator, a 401(k) plan
calculator and a compound growth finder, each with a result grid, a bar
chart and a printed report. A trend database keeps weekly prices with
earnings, moving averages, ratios and a paged chart.
.
Every calculator also runs from the command line, printing text, JSON or
PDF.")
set(CPACK_PACKAGE_CONTACT "Quorvane developers <dev@quorvane.invalid>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvane)
set(CPACK_STRIP_FILES ON)
# Independent of the builder's umask: lintian wants 0755 directories.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME quorvane)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/quorvane/quorvane")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without a font the windows draw text as boxes; the layout is measured in these fonts.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The package version must agree with the Debian changelog and the newest AppStream release.
set(_deb_version "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
file(STRINGS ${PROJECT_BINARY_DIR}/data/changelog.Debian _changelog_head LIMIT_COUNT 1)
if(NOT _changelog_head MATCHES "^quorvane \\(${_deb_version}\\) ")
  message(FATAL_ERROR "data/debian/changelog.in does not start with version ${_deb_version}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/data/io.github.quorvane.Quorvane.metainfo.xml _releases REGEX "<release ")
list(GET _releases 0 _newest_release)
if(NOT _newest_release MATCHES "version=\"${PROJECT_VERSION}\"")
  message(FATAL_ERROR "the newest release in the metainfo is not ${PROJECT_VERSION}: ${_newest_release}")
endif()

include(CPack)
