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

// The smallest rectangle holding every pixel of `frame` that is not wholly transparent, grown
// by `margin` pixels on each side (within the frame). A wholly transparent frame gives its
// top-left pixel.
struct Bounds {
    int x = 0, y = 0, width = 0, height = 0;
};
Bounds visibleBounds(const SDL_Surface& frame, int margin);

// A copy of `area` of `frame`.
Surface crop(const SDL_Surface& frame, const Bounds& area);

// A transparent RGBA picture.
Surface makeSheet(int width, int height);

// Copies `frame` to (x, y) of `sheet` and repeats its outermost pixels `pad` times on
// every side, so that filtering at the frame's edge never samples a neighbour.
void blitExtruded(const SDL_Surface& frame, SDL_Surface& sheet, int x, int y, int pad);

bool savePng(SDL_Surface& sheet, const std::string& path, std::string& error);

}  // namespace sheetpack
