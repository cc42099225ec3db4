# The Debian package: `cpack -G DEB` in a build tree (or packaging/build-deb.sh) makes
# tombvale_<version>_amd64.deb of what `cmake --install` puts under /usr, with the libraries
# it links found by dpkg-shlibdeps. libcurl is opened only for house ads, so it is a
# recommendation, not a dependency. As Debian's games do, the program sits in /usr/games
# (moved there once installed, so that `cmake --install` keeps bin/).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tombvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tombvale")
set(CPACK_PACKAGE_CONTACT "Tombvale <games@tombvale.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "idle game: tap the wooden fish in a secret graveyard")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tombvale.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "You are a soul just buried in a secret graveyard. Tap the wooden fish to call\n"
  "souls and earn virtue, take in followers in ten areas who earn virtue every\n"
  "second (also while the game is closed), fend off the grave robber, offer\n"
  "flowers, make your grave grander and follow the story. All texts of the game\n"
  "are in Simplified Chinese.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb-games-dir.cmake)
include(CPack)
