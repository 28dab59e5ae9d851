# The Debian package, made by CPack: `cpack -G DEB` in the build folder (or `cmake --build build
# --target package`). Read by CMakeLists.txt after the install rules.
#
# The game goes to /usr/games (deb_layout.cmake moves it there) and its content to /usr/share/refugio,
# where it finds it from its own place. Its files are stripped; the debug information goes into the separate refugio-dbgsym
# package (.ddeb), as Debian keeps it.
set(REFUGIO_MAINTAINER "The Refugio developers <refugio@users.noreply.example.org>" CACHE STRING
  "Maintainer of the game's packages (name <address>)")

# The changelog's entries are signed by the maintainer set above. Debian wants it and the manual pages
# compressed, the same bytes on every build.
configure_file(packaging/changelog.in ${PACKAGING_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${PACKAGING_DIR}/changelog.gz
  COMMAND gzip -9n -c ${PACKAGING_DIR}/changelog > ${PACKAGING_DIR}/changelog.gz
  DEPENDS ${PACKAGING_DIR}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(packaging_changelog ALL DEPENDS ${PACKAGING_DIR}/changelog.gz)
install(FILES ${PACKAGING_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME refugio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Refugio developers")
set(CPACK_PACKAGE_CONTACT ${REFUGIO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down zombie-survival shooter")
set(CPACK_PACKAGE_DESCRIPTION
  "Refugio is a single-player survival shooter seen from above. The town has\n"
  "fallen to the zombies: search houses, supermarkets, offices and schools for\n"
  "food, weapons and medicine, and bring them back to your shelter. It plays\n"
  "with keyboard and mouse, a gamepad or a touch screen, in nine languages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/packaging/deb_layout.cmake)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${REFUGIO_MAINTAINER})
# The libraries from what the program links (dpkg-shlibdeps); the fonts it finds at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
# The game's files are stripped and their debug information goes into refugio-dbgsym (this does
# both; CPACK_STRIP_FILES would strip before it and lose the debug information).
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Only the game: the build's tools and tests are not part of it.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
