#pragma once
// Engine-internal: open SDL_ttf fonts shared by all labels, one per (file, size, outline).
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine::fonts {

// nullptr when the file is missing or no font (logged once as a missing font).
TTF_Font* open(const std::string& fontFile, int pointSize, int outline = 0);

}  // namespace engine::fonts
