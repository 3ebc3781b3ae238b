# `make package`: a Debian package of what `cmake --install` puts under /usr.
# dpkg-shlibdeps (dpkg-dev) works out the library dependencies from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quiltor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quiltor developers <quiltor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile puzzle: fill square, hexagon and triangle boards")
set(CPACK_PACKAGE_DESCRIPTION
    "Drag coloured figures from a pool onto a board of square, hexagon or\n"
    "triangle cells, turn them, lift them off again, until every figure lies\n"
    "on the board. Solved levels earn one to three stars on the level map.\n"
    "Includes quiltor-levels, the tool that checks, solves and draws levels.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Text is drawn with the sans-serif font fontconfig picks; no library pulls one in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation2 | fonts-freefont-ttf")
include(CPack)
