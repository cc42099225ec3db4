# The browser's program: build-web/index.html (the page), tombvale.js, tombvale.wasm and
# tombvale.data (the packed assets, mounted at /assets).
set(TOMBVALE_WEB_ASSETS "${PROJECT_BINARY_DIR}/assets-packed" CACHE PATH
    "The packed assets (scripts/web/pack_assets.py) preloaded at /assets")
if(NOT IS_DIRECTORY "${TOMBVALE_WEB_ASSETS}")
  message(FATAL_ERROR "No packed assets in ${TOMBVALE_WEB_ASSETS}: build with scripts/build.sh web")
endif()
set(page ${CMAKE_CURRENT_SOURCE_DIR}/web/page)

# The JavaScript helpers SDL's sound needs: their names start with "$", which no build tool
# passes through a command line unharmed, so emcc reads the list from a file.
set(library_funcs ${PROJECT_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

add_executable(tombvale ${WEB_HOST_SOURCES})
target_compile_options(tombvale PRIVATE ${TOMBVALE_WARNINGS})
target_link_libraries(tombvale PRIVATE tombvale_host)
set(exported_functions "['_main','_malloc','_free','_tombvale_files_synced','_tombvale_share_finished','_tombvale_text_changed','_tombvale_text_done']")
set(runtime_methods "['FS','stringToNewUTF8','UTF8ToString','addRunDependency','removeRunDependency']")
target_link_options(tombvale PRIVATE
  -O2
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sMINIFY_HTML=0
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  "SHELL:--preload-file ${TOMBVALE_WEB_ASSETS}@/assets"
  "SHELL:--shell-file ${page}/shell.html"
  "SHELL:--js-library ${page}/tombvale_lib.js"
  "SHELL:--pre-js ${page}/pre.js"
  "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/no_decoding.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
  "-sEXPORTED_FUNCTIONS=${exported_functions}"
  "-sEXPORTED_RUNTIME_METHODS=${runtime_methods}")
# Relinked when the page's files or the packed assets change (build.sh touches the stamp).
set_property(TARGET tombvale APPEND PROPERTY LINK_DEPENDS
  ${page}/shell.html ${page}/tombvale_lib.js ${page}/pre.js ${CMAKE_CURRENT_SOURCE_DIR}/web/no_decoding.js
  ${TOMBVALE_WEB_ASSETS}.stamp)
set_target_properties(tombvale PROPERTIES
  OUTPUT_NAME tombvale
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
# The page is index.html; tombvale.js, .wasm and .data keep the program's name.
add_custom_command(TARGET tombvale POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_BINARY_DIR}/tombvale.html ${PROJECT_BINARY_DIR}/index.html
  VERBATIM)
unset(page)
unset(library_funcs)
