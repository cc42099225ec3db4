/*
 * Decodes frame pictures to 32-bit RGBA, trims their transparent margins, and copies them into a
 * sheet that is saved as PNG. A frame goes from loadRgba through visibleBounds and crop to
 * blitExtruded, whose target comes from makeSheet. The pixel loops address memory directly, so
 * they rely on four bytes per pixel and step between rows by pitch, not by width.
 */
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

Bounds visibleBounds(const SDL_Surface& frame, int margin) {
    // The box starts inside out, so the first visible pixel sets all four sides; right stays -1
    // when there is none.
    int left = frame.w, top = frame.h, right = -1, bottom = -1;
    for (int y = 0; y < frame.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(frame.pixels) + static_cast<size_t>(y) * frame.pitch;
        for (int x = 0; x < frame.w; ++x) {
            if (row[x * 4 + 3] == 0) continue;  // RGBA32: alpha is the fourth byte
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, std::min(frame.w, 1), std::min(frame.h, 1)};
    // With visible columns 3 to 5 in a frame 10 wide and a margin of 1, left becomes 2, right 6
    // and the width 5.
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(frame.w - 1, right + margin);
    bottom = std::min(frame.h - 1, bottom + margin);
    return {left, top, right - left + 1, bottom - top + 1};
}

Surface crop(const SDL_Surface& frame, const Bounds& area) {
    Surface out = makeSheet(area.width, area.height);
    if (!out) return out;
    // Rows are copied one at a time because the two surfaces may have different pitches. The area
    // must lie within the frame, as the result of visibleBounds does.
    for (int y = 0; y < area.height; ++y)
        std::memcpy(static_cast<uint8_t*>(out->pixels) + static_cast<size_t>(y) * out->pitch,
                    static_cast<const uint8_t*>(frame.pixels) + static_cast<size_t>(area.y + y) * frame.pitch +
                        static_cast<size_t>(area.x) * 4,
                    static_cast<size_t>(area.width) * 4);
    return out;
}

Surface makeSheet(int width, int height) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
    return s;
}

void blitExtruded(const SDL_Surface& frame, SDL_Surface& sheet, int x, int y, int pad) {
    auto src = [&](int fx, int fy) {
        // Coordinates in the border fall back to the nearest edge pixel: with a pad of 2, columns
        // -2 and -1 both read column 0.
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
            // Pixels are overwritten, not blended, so the frame's alpha reaches the sheet
            // unchanged.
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
