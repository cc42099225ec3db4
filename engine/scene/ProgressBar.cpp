#include "engine/scene/ProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/Quad.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where the ray from `c` at `angle` (radians clockwise from straight up) leaves the rectangle (0,0)-(w,h).
Vec2 edgePoint(Vec2 c, float angle, float w, float h) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float t = 1e9f;
    if (dx > 1e-6f) t = std::min(t, (w - c.x) / dx);
    if (dx < -1e-6f) t = std::min(t, -c.x / dx);
    if (dy > 1e-6f) t = std::min(t, (h - c.y) / dy);
    if (dy < -1e-6f) t = std::min(t, -c.y / dy);
    return {c.x + dx * t, c.y + dy * t};
}

float clockwiseFromUp(Vec2 c, Vec2 p) {
    float a = std::atan2(p.x - c.x, p.y - c.y);
    if (a < 0) a += 2 * kPi;
    return a;
}

}  // namespace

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
    const float w = rect.size.width, h = rect.size.height;
    if (w <= 0 || h <= 0) return;
    const Color4B colour(state.color, state.opacity);
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    auto vertexAt = [&](Vec2 local) {
        const Vec2 world = transform.apply(local);
        return Vertex{world.x, world.y, colour, (rect.getMinX() + local.x) / tw, (rect.getMinY() + h - local.y) / th};
    };

    if (type_ == Type::Bar) {
        // The shown part grows from the midpoint along the change rate and is kept inside the sprite.
        const float a = percent_ / 100;
        const Vec2 half((1 - rate_.x + a * rate_.x) * 0.5f, (1 - rate_.y + a * rate_.y) * 0.5f);
        Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
        if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
        if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
        if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
        if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
        lo.x = std::max(lo.x, 0.0f);
        lo.y = std::max(lo.y, 0.0f);
        if (hi.x <= lo.x || hi.y <= lo.y) return;
        Vec2 corners[4];
        quadCorners(transform, lo.x * w, lo.y * h, hi.x * w, hi.y * h, corners);
        const Rect source(rect.getMinX() + lo.x * w, rect.getMinY() + (1 - hi.y) * h, (hi.x - lo.x) * w,
                          (hi.y - lo.y) * h);
        ctx.drawQuad(texture, source, corners, colour);
        return;
    }

    // Radial: a fan from the midpoint, clockwise from twelve o'clock.
    const Vec2 c(std::clamp(midpoint_.x, 0.0f, 1.0f) * w, std::clamp(midpoint_.y, 0.0f, 1.0f) * h);
    const float sweep = percent_ / 100 * 2 * kPi;
    std::vector<Vertex> vertices{vertexAt(c), vertexAt(edgePoint(c, 0, w, h))};
    const Vec2 corners[4] = {{w, h}, {w, 0}, {0, 0}, {0, h}};  // clockwise from the top right
    std::vector<std::pair<float, Vec2>> passed;
    for (const Vec2& k : corners) {
        const float angle = clockwiseFromUp(c, k);
        if (angle < sweep) passed.emplace_back(angle, k);
    }
    std::sort(passed.begin(), passed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [angle, k] : passed) vertices.push_back(vertexAt(k));
    vertices.push_back(vertexAt(edgePoint(c, std::min(sweep, 2 * kPi - 1e-4f), w, h)));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    ctx.drawTriangles(texture, vertices, indices, BlendMode::Normal);
}

std::string ProgressBar::describe() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "ProgressBar percent=%g", percent_);
    return buffer;
}

}  // namespace engine
