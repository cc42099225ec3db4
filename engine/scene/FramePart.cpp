#include "engine/scene/FramePart.h"

#include <algorithm>

#include "engine/render/Quad.h"

namespace engine {
namespace {

// From a to b by f, exact at the ends: an untrimmed frame lands where it always did.
float between(float a, float b, float f) { return f <= 0 ? a : f >= 1 ? b : a + (b - a) * f; }

}  // namespace

void drawFramePart(RenderContext& ctx, const Affine& transform, const HeldPixels& pixels, const Rect& part, float x0,
                   float y0, float x1, float y1, Color4B colour, BlendMode mode, bool flipX, bool flipY) {
    if (part.size.width <= 0 || part.size.height <= 0) return;
    const Rect& held = pixels.held;
    const float left = std::max(part.getMinX(), held.getMinX()), right = std::min(part.getMaxX(), held.getMaxX());
    const float top = std::max(part.getMinY(), held.getMinY()), bottom = std::min(part.getMaxY(), held.getMaxY());
    if (right <= left || bottom <= top) return;

    // Fractions of the part, across from its left and down from its top.
    float a0 = (left - part.getMinX()) / part.size.width, a1 = (right - part.getMinX()) / part.size.width;
    float d0 = (top - part.getMinY()) / part.size.height, d1 = (bottom - part.getMinY()) / part.size.height;
    // Mirrored, the piece's place in the part is mirrored too (its pixels are flipped by the draw).
    if (flipX) {
        const float mirrored = 1 - a1;
        a1 = 1 - a0;
        a0 = mirrored;
    }
    if (flipY) {
        const float mirrored = 1 - d1;
        d1 = 1 - d0;
        d0 = mirrored;
    }
    Vec2 corners[4];
    quadCorners(transform, between(x0, x1, a0), between(y1, y0, d1), between(x0, x1, a1), between(y1, y0, d0), corners);
    const Rect source(pixels.inTexture.getMinX() + left - held.getMinX(),
                      pixels.inTexture.getMinY() + top - held.getMinY(), right - left, bottom - top);
    ctx.drawQuad(*pixels.texture, source, corners, colour, mode, flipX, flipY);
}

}  // namespace engine
