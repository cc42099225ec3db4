# Data files (catalogues, story scripts, particle files...) are copied as they are:
# assets/data/<path> -> build/assets/<path>.
file(GLOB_RECURSE DATA_FILES CONFIGURE_DEPENDS RELATIVE ${ASSET_SRC}/data ${ASSET_SRC}/data/*)
foreach(rel ${DATA_FILES})
  if(rel MATCHES "(^|/)README\\.md$")
    continue()
  endif()
  set(out ${ASSET_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${ASSET_SRC}/data/${rel} ${out}
    DEPENDS ${ASSET_SRC}/data/${rel}
    COMMENT "asset ${rel}" VERBATIM)
  tombvale_asset_outputs(${out})
endforeach()
