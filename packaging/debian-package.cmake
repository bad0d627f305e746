# The Debian package (`make deb`): what `cmake --install` puts under /usr, with its dependencies taken
# from the shared libraries the program links (dpkg-shlibdeps). The font every text is drawn with and
# SDL_mixer are dependencies of their own; libcurl is only recommended, because the game opens it for
# downloads alone and runs without it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora developers")
set(CPACK_PACKAGE_CONTACT "${VELMORA_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click escape game in a seven-floor tower")
set(CPACK_PACKAGE_DESCRIPTION "Escape Game - The Velmora (脱出ゲーム ヴェルモラ): you wake up chained in the
basement cell of a seven-floor tower. Look around the rooms, pick up, examine, combine and take apart items and
solve 21 close-up puzzles to get out. In Japanese and English.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMORA_WEBSITE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer is opened when the sound device is (not linked, so dpkg-shlibdeps cannot see it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipaexfont-gothic, libsdl2-mixer-2.0-0 (>= 2.6)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4 | libcurl3-gnutls")
# The package and CPack's staging folder go into the build tree, from wherever cpack is run.
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
include(CPack)
