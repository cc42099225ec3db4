# The browser build's libraries, from the prefix that scripts/web/deps.sh fills (built with
# the same emscripten): SDL2 and its image, font and sound libraries, pugixml, nlohmann-json.
# Defines the targets the desktop gets from pkg-config and find_package, under the same names.
set(TOMBVALE_WEB_PREFIX "" CACHE PATH "The prefix scripts/web/deps.sh printed")
if(NOT TOMBVALE_WEB_PREFIX OR NOT EXISTS "${TOMBVALE_WEB_PREFIX}/include/SDL2/SDL.h")
  message(FATAL_ERROR "The web build needs -DTOMBVALE_WEB_PREFIX=<the directory scripts/web/deps.sh printed> "
                      "(with include/SDL2/SDL.h); \"${TOMBVALE_WEB_PREFIX}\" is not one.")
endif()
set(prefix "${TOMBVALE_WEB_PREFIX}")

# Every static library of the prefix: wasm-ld, like lld, resolves between archives in any
# order, so the dependencies among them (SDL2_ttf -> freetype <-> harfbuzz, SDL2_image -> png -> z)
# need no ordering here. pugixml goes separately.
set(sdl_libraries "")
foreach(name SDL2_mixer SDL2_ttf SDL2_image SDL2 harfbuzz freetype png16 jpeg z)
  if(NOT EXISTS "${prefix}/lib/lib${name}.a")
    message(FATAL_ERROR "${prefix}/lib/lib${name}.a is missing: run scripts/web/deps.sh again")
  endif()
  list(APPEND sdl_libraries "${prefix}/lib/lib${name}.a")
endforeach()
# Whatever else the prefix holds for the sound decoders (ogg, vorbis, mpg123 and the like).
file(GLOB extra_libraries "${prefix}/lib/*.a")
list(REMOVE_ITEM extra_libraries ${sdl_libraries} "${prefix}/lib/libpugixml.a")
list(APPEND sdl_libraries ${extra_libraries})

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
