# `cmake --install` (any prefix): the program, its built assets, a desktop entry and the
# wooden-fish icon, in the places a Linux desktop looks for them.
#   bin/tombvale
#   share/tombvale/assets/...
#   share/applications/tombvale.desktop
#   share/icons/hicolor/{64x64,128x128,256x256}/apps/tombvale.png, scalable/apps/tombvale.svg
include(GNUInstallDirs)

# The installed program finds its assets relative to itself, so the prefix can be anything.
set(TOMBVALE_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/tombvale/assets)
file(RELATIVE_PATH TOMBVALE_ASSETS_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TOMBVALE_INSTALLED_ASSETS})
target_compile_definitions(tombvale_host PRIVATE TOMBVALE_ASSETS_FROM_BINDIR="${TOMBVALE_ASSETS_FROM_BINDIR}")

install(TARGETS tombvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(TOMBVALE_ASSETS OR TOMBVALE_PREBUILT_ASSETS)
  # build/assets is also the asset folder's CMake binary directory: leave CMake's files and
  # the review sheet behind.
  set(asset_source ${PROJECT_BINARY_DIR}/assets)
  if(TOMBVALE_PREBUILT_ASSETS)
    set(asset_source ${TOMBVALE_PREBUILT_ASSETS})  # the folder itself: patterns miss through a link
  endif()
  install(DIRECTORY ${asset_source}/ DESTINATION ${TOMBVALE_INSTALLED_ASSETS}
    PATTERN CMakeFiles EXCLUDE
    PATTERN "*.cmake" EXCLUDE
    PATTERN "contact-sheet.png" EXCLUDE)

  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(ICON_SVG ${PROJECT_SOURCE_DIR}/assets/icon/tombvale.svg)
  set(ICON_PNGS "")
  foreach(size 64 128 256)
    set(png ${PROJECT_BINARY_DIR}/icons/${size}x${size}/tombvale.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/icons/${size}x${size}
      COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${ICON_SVG} -o ${png}
      DEPENDS ${ICON_SVG}
      COMMENT "icon ${size}x${size}" VERBATIM)
    list(APPEND ICON_PNGS ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(tombvale_icons ALL DEPENDS ${ICON_PNGS})
  install(FILES ${ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The desktop entry names the installed program by its full path, which is known only once
# the prefix of this install is (cmake --install --prefix may differ from the configured one).
install(CODE "
  set(TOMBVALE_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TOMBVALE_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(TOMBVALE_DESKTOP_TEMPLATE \"${PROJECT_SOURCE_DIR}/packaging/tombvale.desktop.in\")
")
install(SCRIPT ${PROJECT_SOURCE_DIR}/packaging/write-desktop-entry.cmake)

# What software centres read of the game (AppStream), its manual page, and the copyright and
# changelog every Debian package carries.
#   share/metainfo/org.tombvale.Tombvale.metainfo.xml
#   share/man/man6/tombvale.6.gz
#   share/doc/tombvale/copyright, changelog.gz
set(TOMBVALE_RELEASE_DATE 2027-01-03)
set(TOMBVALE_VERSION ${PROJECT_VERSION})
configure_file(${PROJECT_SOURCE_DIR}/packaging/org.tombvale.Tombvale.metainfo.xml
  ${PROJECT_BINARY_DIR}/packaging/org.tombvale.Tombvale.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/org.tombvale.Tombvale.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
find_program(GZIP gzip REQUIRED)
foreach(page tombvale.6 changelog)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/${page}.gz
    COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/${page} > ${PROJECT_BINARY_DIR}/packaging/${page}.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page}
    COMMENT "gzip ${page}" VERBATIM)
endforeach()
add_custom_target(tombvale_docs ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/tombvale.6.gz ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/tombvale.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${PROJECT_SOURCE_DIR}/packaging/debian.cmake)
