# Pictures. SVG sources are rendered with rsvg-convert at design size (one SVG user unit is one
# design point is one pixel) and packed into sprite sheets by tools/sheetpack.
#
#   assets/src/images/<sheet>/<frame>.svg  -> frame "<frame>" of images/<sheet>.plist + .png
#   assets/src/images/loose/<file>.svg     -> images/<file> (a ".jpg" name holds PNG data)
#   assets/src/images/<folder>/*.py        -> generators: `python3 gen.py OUTDIR` writes more
#                                             <frame>.svg files (ten variants of one template)
#
# Generators run while CMake configures, so the frame list is known to the build; they run again
# whenever they or the helpers in assets/tools/ change. Their SVGs are replaced only when the
# content differs, so only the frames that really changed are rendered again. Every frame is its
# own render command and every sheet its own pack command.
set(IMG_SRC ${ASSET_SRC}/src/images)
set(IMG_WORK ${PROJECT_BINARY_DIR}/assets-work/images)
set(IMG_OUT ${ASSET_OUT}/images)
file(MAKE_DIRECTORY ${IMG_OUT})

file(GLOB_RECURSE IMG_HELPERS CONFIGURE_DEPENDS ${ASSET_SRC}/tools/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${IMG_HELPERS})

# Writes `file` only when its content would change, so its time stamp stays put otherwise.
function(_tombvale_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# All SVG sources of one folder, hand-drawn and generated: sets <out_var> to their paths.
function(_tombvale_picture_sources folder work out_var)
  file(GLOB svgs CONFIGURE_DEPENDS ${folder}/*.svg)
  file(GLOB generators CONFIGURE_DEPENDS ${folder}/*.py)
  list(SORT svgs)
  list(SORT generators)
  set(names "")
  foreach(svg ${svgs})
    get_filename_component(name ${svg} NAME)
    list(APPEND names ${name})
  endforeach()
  foreach(gen ${generators})
    get_filename_component(gen_name ${gen} NAME_WE)
    set(scratch ${work}/generator-run/${gen_name})
    set(keep ${work}/generated)
    file(REMOVE_RECURSE ${scratch})
    file(MAKE_DIRECTORY ${scratch} ${keep})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${gen})
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${ASSET_SRC}/tools ${Python3_EXECUTABLE} ${gen} ${scratch}
      WORKING_DIRECTORY ${folder}
      RESULT_VARIABLE rc OUTPUT_VARIABLE gen_out ERROR_VARIABLE gen_err)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Picture generator ${gen} failed (${rc}):\n${gen_out}${gen_err}")
    endif()
    file(GLOB made ${scratch}/*.svg)
    list(SORT made)
    foreach(m ${made})
      get_filename_component(name ${m} NAME)
      if(name IN_LIST names)
        message(FATAL_ERROR "Picture ${name} in ${folder} comes from two sources (last: ${gen})")
      endif()
      list(APPEND names ${name})
      file(READ ${m} content)
      _tombvale_write_if_changed(${keep}/${name} "${content}")
      list(APPEND svgs ${keep}/${name})
    endforeach()
  endforeach()
  set(${out_var} ${svgs} PARENT_SCOPE)
endfunction()

# One render command: svg -> png (the output keeps the name it is given).
function(_tombvale_render svg png label)
  add_custom_command(OUTPUT ${png}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "picture ${label}" VERBATIM)
endfunction()

set(TOMBVALE_SHEETS "")
set(TOMBVALE_LOOSE_PICTURES "")
file(GLOB IMG_FOLDERS LIST_DIRECTORIES true CONFIGURE_DEPENDS ${IMG_SRC}/*)
list(SORT IMG_FOLDERS)
foreach(folder ${IMG_FOLDERS})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(sheet ${folder} NAME)
  set(work ${IMG_WORK}/${sheet})
  _tombvale_picture_sources(${folder} ${work} svgs)
  if(NOT svgs)
    continue()
  endif()

  if(sheet STREQUAL "loose")
    foreach(svg ${svgs})
      get_filename_component(file ${svg} NAME)
      string(REGEX REPLACE "\\.svg$" "" file ${file})
      _tombvale_render(${svg} ${IMG_OUT}/${file} images/${file})
      list(APPEND TOMBVALE_LOOSE_PICTURES ${IMG_OUT}/${file})
    endforeach()
    continue()
  endif()

  set(frames "")
  foreach(svg ${svgs})
    get_filename_component(frame ${svg} NAME)
    string(REGEX REPLACE "\\.svg$" "" frame ${frame})
    _tombvale_render(${svg} ${work}/frames/${frame} ${sheet}/${frame})
    list(APPEND frames ${work}/frames/${frame})
  endforeach()
  file(MAKE_DIRECTORY ${work}/frames)
  set(plist ${IMG_OUT}/${sheet}.plist)
  set(png ${IMG_OUT}/${sheet}.png)
  add_custom_command(OUTPUT ${plist} ${png}
    COMMAND sheetpack --plist ${plist} --png ${png} --max 4096 --pad 2 ${frames}
    DEPENDS sheetpack ${frames}
    COMMENT "sheet images/${sheet}.plist" VERBATIM)
  list(APPEND TOMBVALE_SHEETS ${plist})
  tombvale_asset_outputs(${plist} ${png})
endforeach()
tombvale_asset_outputs(${TOMBVALE_LOOSE_PICTURES})

# A contact sheet of every frame and loose picture with its name, for review.
if(TARGET contactsheet AND (TOMBVALE_SHEETS OR TOMBVALE_LOOSE_PICTURES))
  set(CONTACT_OUT ${ASSET_OUT}/contact-sheet.png)
  add_custom_command(OUTPUT ${CONTACT_OUT}
    COMMAND contactsheet --font ${FONT_OUT} --out ${CONTACT_OUT} ${TOMBVALE_SHEETS} ${TOMBVALE_LOOSE_PICTURES}
    DEPENDS contactsheet ${FONT_OUT} ${TOMBVALE_SHEETS} ${TOMBVALE_LOOSE_PICTURES}
    COMMENT "contact sheet" VERBATIM)
  tombvale_asset_outputs(${CONTACT_OUT})
endif()
