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

option(TOMBVALE_WEB_TEST_PAGE
  "Also build the test page (build-web/test-page/), which takes ?script= and ?clock= from its address" OFF)

set(exported_functions "['_main','_malloc','_free','_tombvale_files_synced','_tombvale_page_leaving','_tombvale_share_finished','_tombvale_text_changed','_tombvale_text_done']")
set(runtime_methods "['FS','stringToNewUTF8','UTF8ToString','addRunDependency','removeRunDependency']")

# tombvale_web_page(<target> <folder> [pre-js files before the page's own...]): the program and
# its page as <folder>/index.html, tombvale.js, .wasm and .data.
function(tombvale_web_page target folder)
  add_executable(${target} ${WEB_HOST_SOURCES})
  target_compile_options(${target} PRIVATE ${TOMBVALE_WARNINGS})
  target_link_libraries(${target} PRIVATE tombvale_host)
  set(extra_pre "")
  foreach(js ${ARGN})
    list(APPEND extra_pre "SHELL:--pre-js ${js}")
  endforeach()
  target_link_options(${target} PRIVATE
    -O2
    -sFETCH=1
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "SHELL:--preload-file ${TOMBVALE_WEB_ASSETS}@/assets"
    "SHELL:--shell-file ${page}/shell.html"
    "SHELL:--js-library ${page}/tombvale_lib.js"
    ${extra_pre}
    "SHELL:--pre-js ${page}/pre.js"
    "SHELL:--pre-js ${page}/saves.js"
    "SHELL:--pre-js ${CMAKE_CURRENT_SOURCE_DIR}/web/no_decoding.js"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
    "-sEXPORTED_FUNCTIONS=${exported_functions}"
    "-sEXPORTED_RUNTIME_METHODS=${runtime_methods}")
  # Relinked when the page's files or the packed assets change (build.sh touches the stamp).
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${page}/shell.html ${page}/tombvale_lib.js ${page}/pre.js ${CMAKE_CURRENT_SOURCE_DIR}/web/no_decoding.js
    ${page}/loader.js ${page}/saves.js ${page}/sw.js ${TOMBVALE_ROOT}/scripts/web/finish_page.py ${ARGN} ${TOMBVALE_WEB_ASSETS}.stamp)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME tombvale
    SUFFIX ".html"
    RUNTIME_OUTPUT_DIRECTORY ${folder})
  # The page is index.html, with its loader and cover picture; tombvale.js, .wasm and .data
  # keep the program's name and get their compressed forms beside them.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND /usr/bin/python3 ${TOMBVALE_ROOT}/scripts/web/finish_page.py ${folder} --assets ${TOMBVALE_WEB_ASSETS}
    VERBATIM)
endfunction()

# The published page: it takes nothing from its address.
tombvale_web_page(tombvale ${PROJECT_BINARY_DIR})
if(TOMBVALE_WEB_TEST_PAGE)
  tombvale_web_page(tombvale_test_page ${PROJECT_BINARY_DIR}/test-page ${page}/test_hooks.js)
endif()
unset(page)
unset(library_funcs)
