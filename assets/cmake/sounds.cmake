# Sounds: tools/soundgen synthesises each effect and music loop as a 44.1 kHz stereo WAV, and
# lame encodes it to MP3 (SDL2_mixer trims lame's encoder padding at this rate and layout, so
# the loops stay seamless). assets-work/sounds/<name>.wav -> build/assets/<name>.mp3
set(SOUND_WORK ${PROJECT_BINARY_DIR}/assets-work/sounds)
set(TOMBVALE_SOUNDS
  se/click se/click2 se/save se/popup se/move se/collect se/collect_up
  se/onigiri_kill se/ashiotoo se/shine se/wanwan
  bgm/main bgm/impediment bgm/fever bgm/story bgm/ed bgm/op)
file(MAKE_DIRECTORY ${SOUND_WORK}/se ${SOUND_WORK}/bgm ${ASSET_OUT}/se ${ASSET_OUT}/bgm)

foreach(name ${TOMBVALE_SOUNDS})
  set(wav ${SOUND_WORK}/${name}.wav)
  set(mp3 ${ASSET_OUT}/${name}.mp3)
  # Encoded beside the target and renamed, so a failed run never leaves a half file behind.
  add_custom_command(OUTPUT ${mp3}
    BYPRODUCTS ${wav}
    COMMAND soundgen ${name} ${wav}
    COMMAND ${LAME} --quiet --noreplaygain -b 128 ${wav} ${mp3}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${mp3}.part ${mp3}
    DEPENDS soundgen
    COMMENT "sound ${name}.mp3" VERBATIM)
  tombvale_asset_outputs(${mp3})
endforeach()
