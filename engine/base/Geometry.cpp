#include "engine/base/Geometry.h"

#include <cmath>

namespace engine {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A degenerate transform (scale 0) has no inverse; map everything far away so nothing hits.
    if (det == 0.0f) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
