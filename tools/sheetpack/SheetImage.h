#pragma once
// Reading frame pictures and writing the sheet picture (SDL2_image), with edge extrusion.
#include <memory>
#include <string>

struct SDL_Surface;

namespace sheetpack {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads any picture SDL2_image reads and converts it to 32-bit RGBA; empty on failure
// (the reason is in `error`).
Surface loadRgba(const std::string& path, std::string& error);

// A transparent RGBA picture.
Surface makeSheet(int width, int height);

// Copies `frame` to (x, y) of `sheet` and repeats its outermost pixels `pad` times on
// every side, so that filtering at the frame's edge never samples a neighbour.
void blitExtruded(const SDL_Surface& frame, SDL_Surface& sheet, int x, int y, int pad);

bool savePng(SDL_Surface& sheet, const std::string& path, std::string& error);

}  // namespace sheetpack
