/*
 * Shows part of a sprite's picture according to a percentage, without drawing the sprite node
 * itself: draw borrows its texture, texture rectangle, held rectangle and frame size. The bar type
 * works out a box in fractions of the frame and hands it to drawFramePart. The radial type builds
 * a triangle fan from edgePoint and clockwiseFromUp, cuts it with clipToHeld if the frame has
 * trimmed margins, and then maps the points to the texture. Position, colour and opacity come from
 * the bar's own draw call.
 */
#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Quad.h"
#include "engine/scene/FramePart.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from `c` at `angle` (radians clockwise from straight up) leaves the rectangle (0,0)-(w,h).
Vec2 edgePoint(Vec2 c, float angle, float w, float h) {
    // Sine goes to x and cosine to y because the angle starts at straight up: 0 gives (0, 1), a
    // quarter turn gives (1, 0).
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    // The nearest wall ahead wins. Components within 1e-6 of zero are skipped, since a ray
    // parallel to a wall would divide by almost nothing.
    if (dx > 1e-6f) t = std::min(t, (w - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (h - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

float clockwiseFromUp(Vec2 c, Vec2 p) {
    // The arguments are swapped against the usual atan2(y, x) to match edgePoint; negative
    // results, left of the centre, move up by a full turn.
    float a = std::atan2(p.x - c.x, p.y - c.y);
    if (a < 0) a += 2 * kPi;
    return a;
}

// A frame without its transparent margins has pixels only over `held` (frame pixels, top
// down, in a frame `h` high): each triangle of the fan (local points, y up) is cut to that
// rectangle, so nothing beside the frame's pixels is sampled.
void clipToHeld(std::vector<Vec2>& points, std::vector<int>& indices, const Rect& held, float h) {
    const float minX = held.getMinX(), maxX = held.getMaxX(), minY = h - held.getMaxY(), maxY = h - held.getMinY();
    // Clips a polygon against one side: corners inside are kept, and a crossing point is added
    // where an edge changes sides. Because cross runs just for such edges, its divisor is not
    // zero.
    auto cut = [](const std::vector<Vec2>& poly, auto inside, auto cross) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < poly.size(); ++i) {
            const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            if (inside(a)) out.push_back(a);
            if (inside(a) != inside(b)) out.push_back(cross(a, b));
        }
        return out;
    };
    auto atX = [](float x) {
        return [x](Vec2 a, Vec2 b) { return Vec2(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
    };
    auto atY = [](float y) {
        return [y](Vec2 a, Vec2 b) { return Vec2(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
    };
    std::vector<Vec2> outPoints;
    std::vector<int> outIndices;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::vector<Vec2> poly{points[indices[t]], points[indices[t + 1]], points[indices[t + 2]]};
        poly = cut(
            poly, [&](Vec2 p) { return p.x >= minX; }, atX(minX));
        poly = cut(
            poly, [&](Vec2 p) { return p.x <= maxX; }, atX(maxX));
        poly = cut(
            poly, [&](Vec2 p) { return p.y >= minY; }, atY(minY));
        poly = cut(
            poly, [&](Vec2 p) { return p.y <= maxY; }, atY(maxY));
        if (poly.size() < 3) continue;
        const int first = static_cast<int>(outPoints.size());
        outPoints.insert(outPoints.end(), poly.begin(), poly.end());
        // A triangle cut by four sides stays convex, so a fan from its first corner covers it.
        for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i)
            outIndices.insert(outIndices.end(), {first, first + i, first + i + 1});
    }
    points = std::move(outPoints);
    indices = std::move(outIndices);
}

}  // namespace

// The content size is copied once here; a later change of the sprite's size does not reach the
// bar. A null sprite is accepted and draws nothing.
std::shared_ptr<ProgressBar> ProgressBar::create(const std::shared_ptr<Sprite>& sprite) {
    auto bar = make<ProgressBar>();
    bar->anchor_ = Vec2(0.5f, 0.5f);
    bar->sprite_ = sprite;
    if (sprite) bar->setContentSize(sprite->getContentSize());
    return bar;
}

void ProgressBar::setPercentage(float p) { percent_ = std::clamp(p, 0.0f, 100.0f); }

void ProgressBar::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    if (!sprite_ || !sprite_->getTexture() || percent_ <= 0) return;
    const TexturePtr& texture = sprite_->getTexture();
    const Rect rect = sprite_->getTextureRect();
    const Rect held = sprite_->getHeldRect();
    const float w = sprite_->getFrameSize().width, h = sprite_->getFrameSize().height;
    if (w <= 0 || h <= 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    const Color4B colour(state.color, state.opacity);
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // Frame pixels are top down from the frame's top-left; local points are y up.
    auto vertexAt = [&](Vec2 local) {
        const Vec2 world = transform.apply(local);
        // Held pixels are packed at the rectangle's corner, so the trimmed margin is subtracted:
        // local x 15 with 10 pixels trimmed and the rectangle at 200 samples pixel 205.
        return Vertex{world.x, world.y, colour, (rect.getMinX() + local.x - held.getMinX()) / tw,
                      (rect.getMinY() + h - local.y - held.getMinY()) / th};
    };

    if (type_ == Type::Bar) {
        // The shown part grows from the midpoint along the change rate and is kept inside the sprite.
        const float a = percent_ / 100;
        // Rate 1 scales an axis with the percentage and rate 0 keeps it full: 25 percent with rate
        // (1, 0) gives half sizes (0.125, 0.5).
        const Vec2 half((1 - rate_.x + a * rate_.x) * 0.5f, (1 - rate_.y + a * rate_.y) * 0.5f);
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        // A box past an edge is shifted, not cropped, so its size survives: midpoint x 0 at 25
        // percent turns -0.125..0.125 into 0..0.25.
        if (lo.x < 0) {
            hi.x -= lo.x;
            lo.x = 0;
        }
        if (hi.x > 1) {
            lo.x -= hi.x - 1;
            hi.x = 1;
        }
        if (lo.y < 0) {
            hi.y -= lo.y;
            lo.y = 0;
        }
        if (hi.y > 1) {
            lo.y -= hi.y - 1;
            hi.y = 1;
        }
        lo.x = std::max(lo.x, 0.0f);
        lo.y = std::max(lo.y, 0.0f);
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        const HeldPixels pixels{&texture, rect, held};
        drawFramePart(ctx, transform, pixels, Rect(lo.x * w, (1 - hi.y) * h, (hi.x - lo.x) * w, (hi.y - lo.y) * h),
                      lo.x * w, lo.y * h, hi.x * w, hi.y * h, colour);
        return;
    }

    // Radial: a fan from the midpoint, clockwise from twelve o'clock.
    const Vec2 c(std::clamp(midpoint_.x, 0.0f, 1.0f) * w, std::clamp(midpoint_.y, 0.0f, 1.0f) * h);
    const float sweep = percent_ / 100 * 2 * kPi;
    std::vector<Vec2> points{c, edgePoint(c, 0, w, h)};
    const Vec2 corners[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};  // clockwise from the top right
    std::vector<std::pair<float, Vec2>> passed;
    for (const Vec2& k : corners) {
        const float angle = clockwiseFromUp(c, k);
        if (angle < sweep) passed.emplace_back(angle, k);
    }
    // Order matters for the fan. With the midpoint on the left edge, the top-left corner lies
    // straight up at angle 0 and must come first although it is listed last.
    std::sort(passed.begin(), passed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [angle, k] : passed) points.push_back(k);
    // In a 100 x 100 frame with a central midpoint, 50 percent gives (50,50), (50,100), (100,100),
    // (100,0), (50,0): three triangles covering the right half.
    points.push_back(edgePoint(c, std::min(sweep, 2 * kPi - 1e-4f), w, h));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (held.size.width < w || held.size.height < h) clipToHeld(points, indices, held, h);
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const Vec2& p : points) vertices.push_back(vertexAt(p));
    ctx.drawTriangles(texture, vertices, indices, BlendMode::Normal);
}

std::string ProgressBar::describe() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "ProgressBar percent=%g", percent_);
    return buffer;
}

}  // namespace engine
