# The game's font name resolves to the Simplified Chinese face of Noto Serif CJK
# (fonts-noto-cjk), taken out of the collection as a single-face OpenType file.
set(FONT_OUT ${ASSET_OUT}/fonts/GenEiAntiqueN-Medium.otf)
set(FONT_COLLECTION /usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc)
add_custom_command(OUTPUT ${FONT_OUT}
  COMMAND ${Python3_EXECUTABLE} ${ASSET_SRC}/tools/extract_font_face.py ${FONT_COLLECTION} "Noto Serif CJK SC" ${FONT_OUT}
  DEPENDS ${ASSET_SRC}/tools/extract_font_face.py
  COMMENT "asset fonts/GenEiAntiqueN-Medium.otf" VERBATIM)
tombvale_asset_outputs(${FONT_OUT})
