#include "SheetImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace sheetpack {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

Surface loadRgba(const std::string& path, std::string& error) {
    Surface raw(IMG_Load(path.c_str()));
    if (!raw) {
        error = IMG_GetError();
        return nullptr;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) error = SDL_GetError();
    return rgba;
}

Surface makeSheet(int width, int height) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
    return s;
}

void blitExtruded(const SDL_Surface& frame, SDL_Surface& sheet, int x, int y, int pad) {
    auto src = [&](int fx, int fy) {
        fx = std::clamp(fx, 0, frame.w - 1);
        fy = std::clamp(fy, 0, frame.h - 1);
        return static_cast<const uint32_t*>(frame.pixels)[fy * (frame.pitch / 4) + fx];
    };
    uint32_t* dst = static_cast<uint32_t*>(sheet.pixels);
    const int stride = sheet.pitch / 4;
    for (int fy = -pad; fy < frame.h + pad; ++fy) {
        int sy = y + fy;
        if (sy < 0 || sy >= sheet.h) continue;
        for (int fx = -pad; fx < frame.w + pad; ++fx) {
            int sx = x + fx;
            if (sx < 0 || sx >= sheet.w) continue;
            dst[sy * stride + sx] = src(fx, fy);
        }
    }
}

bool savePng(SDL_Surface& sheet, const std::string& path, std::string& error) {
    if (IMG_SavePNG(&sheet, path.c_str()) != 0) {
        error = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace sheetpack
