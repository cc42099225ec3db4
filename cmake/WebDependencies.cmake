# The browser build's libraries, from the prefix that scripts/web/deps.sh fills (built with
# the same emscripten): SDL2 and its image, font and sound libraries, pugixml, nlohmann-json.
# Defines the targets the desktop gets from pkg-config and find_package, under the same names.
set(TOMBVALE_WEB_PREFIX "" CACHE PATH "The prefix scripts/web/deps.sh printed")
if(NOT TOMBVALE_WEB_PREFIX OR NOT EXISTS "${TOMBVALE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "The web build needs -DTOMBVALE_WEB_PREFIX=<the directory scripts/web/deps.sh printed> "
                      "(with include/SDL2/SDL.h); \"${TOMBVALE_WEB_PREFIX}\" is not one.")
endif()
set(prefix "${TOMBVALE_WEB_PREFIX}")

# SDL2 and its libraries, then every other static library of the prefix (what they need:
# freetype, harfbuzz, png, jpeg, z and whatever sound decoders were built). wasm-ld, like lld,
# resolves between archives in any order, so their dependencies on each other need no order.
set(sdl_libraries "")
foreach(name SDL2_mixer SDL2_ttf SDL2_image SDL2 pugixml)
  if(NOT EXISTS "${prefix}/lib/lib${name}.a")
    message(FATAL_ERROR "${prefix}/lib/lib${name}.a is missing: run scripts/web/deps.sh again")
  endif()
  if(NOT name STREQUAL "pugixml")
    list(APPEND sdl_libraries "${prefix}/lib/lib${name}.a")
  endif()
endforeach()
file(GLOB other_libraries "${prefix}/lib/*.a")
list(REMOVE_ITEM other_libraries ${sdl_libraries} "${prefix}/lib/libpugixml.a")
# Neither SDL's main (the browser's main is our own) nor its test library.
list(FILTER other_libraries EXCLUDE REGEX "/libSDL2(main|_test)\\.a$")
list(SORT other_libraries)
list(APPEND sdl_libraries ${other_libraries})

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include/SDL2;${prefix}/include"
  INTERFACE_LINK_LIBRARIES "${sdl_libraries}")

add_library(pugixml::pugixml STATIC IMPORTED)
set_target_properties(pugixml::pugixml PROPERTIES
  IMPORTED_LOCATION "${prefix}/lib/libpugixml.a"
  INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${prefix}/include")
unset(prefix)
