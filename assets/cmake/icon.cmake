# The wooden-fish icon the window shows in the task bar (the installed desktop icons are
# rendered from the same picture by packaging/install.cmake).
set(ICON_OUT ${ASSET_OUT}/icon.png)
add_custom_command(OUTPUT ${ICON_OUT}
  COMMAND ${RSVG_CONVERT} -w 64 -h 64 ${ASSET_SRC}/icon/tombvale.svg -o ${ICON_OUT}
  DEPENDS ${ASSET_SRC}/icon/tombvale.svg
  COMMENT "asset icon.png" VERBATIM)
tombvale_asset_outputs(${ICON_OUT})
