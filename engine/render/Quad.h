#pragma once
// Corners of a node-space rectangle in world coordinates, in RenderContext::drawQuad's order
// (bottom-left, bottom-right, top-right, top-left).
#include "engine/base/Geometry.h"

namespace engine {

inline void quadCorners(const Affine& t, float x0, float y0, float x1, float y1, Vec2 out[4]) {
    out[0] = t.apply({x0, y0});
    out[1] = t.apply({x1, y0});
    out[2] = t.apply({x1, y1});
    out[3] = t.apply({x0, y1});
}

}  // namespace engine
