/*
 * Collects quads and triangle lists into one pending batch and hands it to the Renderer when the
 * texture, blend mode, clip or stencil state changes, or on flush. The draw calls build vertices
 * in design coordinates and end in append, which applies the stencil overrides and decides whether
 * the batch can grow. Positions become pixels only when the batch is sent, so callers must flush
 * before changing the renderer's target or view mapping.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The screen blend ignores the source alpha; scaling the colour by it lets opacity fade a
// screen-blended node like every other node.
Color4B forMode(Color4B c, BlendMode mode) {
    if (mode != BlendMode::Screen) return c;
    // Adding 127 before the division rounds to the nearest value: 200 at alpha 128 gives 25727 /
    // 255 = 100, and alpha 255 leaves the channel unchanged.
    auto scale = [&](std::uint8_t v) { return static_cast<std::uint8_t>((v * c.a + 127) / 255); };
    return Color4B(scale(c.r), scale(c.g), scale(c.b), c.a);
}

}  // namespace

void RenderContext::drawQuad(const TexturePtr& texture, const Rect& rectInTexture, const Vec2 corners[4],
                             Color4B colour, BlendMode mode, bool flipX, bool flipY) {
    // A fully transparent quad is skipped, except in a stencil, where append makes its vertices
    // opaque and its shape still counts.
    if (!texture || texture->width() <= 0 || texture->height() <= 0 || (colour.a == 0 && !stencil_)) return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = rectInTexture.getMinX() / tw, u1 = rectInTexture.getMaxX() / tw;
    // Texture v grows downwards while the corners start at the bottom, so the rectangle's largest
    // y belongs to the first two corners.
    float vTop = rectInTexture.getMinY() / th, vBottom = rectInTexture.getMaxY() / th;
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);
    const Color4B c = forMode(colour, mode);
    const Vertex v[4] = {
        {corners[0].x, corners[0].y, c, u0, vBottom},
        {corners[1].x, corners[1].y, c, u1, vBottom},
        {corners[2].x, corners[2].y, c, u1, vTop},
        {corners[3].x, corners[3].y, c, u0, vTop},
    };
    append(texture, mode, v, 4, kQuadIndices, 6);
}

void RenderContext::drawSolidQuad(const Vec2 corners[4], Color4B colour, BlendMode mode) {
    if (colour.a == 0 && !stencil_) return;
    const Color4B c = forMode(colour, mode);
    const Vertex v[4] = {
        {corners[0].x, corners[0].y, c, 0, 0},
        {corners[1].x, corners[1].y, c, 0, 0},
        {corners[2].x, corners[2].y, c, 0, 0},
        {corners[3].x, corners[3].y, c, 0, 0},
    };
    append(nullptr, mode, v, 4, kQuadIndices, 6);
}

void RenderContext::drawTriangles(const TexturePtr& texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices, BlendMode mode) {
    if (vertices.empty() || indices.empty()) return;
    append(texture, mode, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
           static_cast<int>(indices.size()));
}

void RenderContext::append(const TexturePtr& texture, BlendMode mode, const Vertex* v, int vertexCount, const int* idx,
                           int indexCount) {
    if (stencil_) mode = stencilMode_;
    // In a solid stencil this is null whatever the caller passed, so shapes with different
    // textures can share one batch.
    const Texture* raw = solidStencil_ ? nullptr : texture.get();
    if (!indices_.empty() && (raw != batchTexture_.get() || mode != batchMode_)) flush();
    if (indices_.empty()) {
        batchTexture_ = raw ? texture : nullptr;
        batchMode_ = mode;
    }
    const int base = static_cast<int>(vertices_.size());
    for (int i = 0; i < vertexCount; ++i) {
        vertices_.push_back(v[i]);
        // A stencil counts by its pictures' alpha alone, whatever its opacity or colour.
        if (stencil_) vertices_.back().color = Color4B(255, 255, 255, 255);
    }
    // Incoming indices count from the caller's own first vertex; base moves them behind the
    // vertices already queued, so a second quad's 0, 1, 2 become 4, 5, 6.
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + idx[i]);
}

void RenderContext::flush() {
    if (!indices_.empty()) {
        renderer_.drawTriangles(batchTexture_.get(), vertices_.data(), static_cast<int>(vertices_.size()),
                                indices_.data(), static_cast<int>(indices_.size()), batchMode_);
    }
    vertices_.clear();
    indices_.clear();
    batchTexture_.reset();
}

void RenderContext::setClipRect(const Rect* designRect) {
    // Pending triangles were queued under the old clip, so they must be drawn before it changes.
    flush();
    renderer_.setClipRect(designRect);
}

void RenderContext::beginStencil(BlendMode mode, bool solid) {
    flush();
    stencil_ = true;
    stencilMode_ = mode;
    solidStencil_ = solid;
}

void RenderContext::endStencil() {
    flush();
    stencil_ = solidStencil_ = false;
}

}  // namespace engine
