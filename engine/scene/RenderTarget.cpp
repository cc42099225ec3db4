/*
 * Keeps an off-screen texture that nodes are rendered into, then shows it as a quad or reads it
 * back as an image. create allocates the texture; beginWithClear opens a scope in scope_, drawNode
 * works only while that is set, and end releases it. newImage reads the pixels with or without an
 * open scope, and saveToFile builds on it. Without a renderer the drawing calls do nothing and no
 * image is returned.
 */
#include "engine/scene/RenderTarget.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Image.h"
#include "engine/render/Quad.h"

namespace engine {
namespace {

// Pictures drawn into a cleared target hold colours premultiplied by alpha; files and
// callers expect straight alpha.
void unpremultiply(Image& image) {
    std::uint8_t* p = image.data();
    const std::size_t n = std::size_t(image.width()) * image.height();
    for (std::size_t i = 0; i < n; ++i, p += 4) {
        const unsigned a = p[3];
        // Alpha 0 would divide by zero and has no colour to recover; at 255 both forms are equal.
        if (a == 0 || a == 255) continue;
        // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 16384 / 128 = 128. The cap handles
        // a channel stored above its alpha, which would not fit in a byte.
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

}  // namespace

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height) {
    auto target = make<RenderTarget>();
    target->anchor_ = Vec2(0.5f, 0.5f);
    target->width_ = std::max(0, width);
    target->height_ = std::max(0, height);
    target->setContentSize(Size(static_cast<float>(target->width_), static_cast<float>(target->height_)));
    Renderer* renderer = Director::instance().getRenderer();
    // An empty size leaves texture_ null, which the drawing and reading methods test for.
    if (target->width_ > 0 && target->height_ > 0) {
        target->texture_ = renderer ? renderer->createTargetTexture(target->width_, target->height_)
                                    : std::make_shared<Texture>(target->width_, target->height_, nullptr, "");
    }
    target->sprite_ = Sprite::createWithTexture(target->texture_);
    target->sprite_->setBlendMode(BlendMode::Premultiplied);
    return target;
}

RenderTarget::~RenderTarget() = default;

void RenderTarget::beginWithClear(Color4B colour) {
    Renderer* renderer = Director::instance().getRenderer();
    // A second begin before end is ignored and does not clear what has been drawn so far.
    if (!renderer || !texture_ || scope_) return;
    scope_ = std::make_unique<ScopedRenderTarget>(*renderer, texture_.get(), 1.0f, Vec2(0, 0));
    renderer->clear(colour);
}

void RenderTarget::drawNode(Node& node) {
    Renderer* renderer = Director::instance().getRenderer();
    if (!renderer || !scope_) return;
    RenderContext ctx(*renderer);
    node.visit(ctx, Affine::identity(), DrawState{});
    // Sends out what this local context has gathered while scope_ still holds the target.
    ctx.flush();
}

void RenderTarget::end() { scope_.reset(); }

std::shared_ptr<Image> RenderTarget::newImage() const {
    Renderer* renderer = Director::instance().getRenderer();
    if (!renderer || renderer->isNull() || !texture_) return nullptr;
    std::shared_ptr<Image> image;
    // An open scope already has this texture as target, so the pixels are read directly. Otherwise
    // it is made the target just for the read, until `reading` leaves its block.
    if (scope_) {
        image = renderer->readPixels();
    } else {
        ScopedRenderTarget reading(*renderer, texture_.get(), 1.0f, Vec2(0, 0));
        image = renderer->readPixels();
    }
    if (image) unpremultiply(*image);
    return image;
}

bool RenderTarget::saveToFile(const std::string& fullPath) const {
    auto image = newImage();
    if (!image) {
        log("render target not saved to %s: nothing to read", fullPath.c_str());
        return false;
    }
    return image->savePNG(fullPath);
}

void RenderTarget::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    // A texture cannot be sampled while it is being rendered to, so this node skips itself when it
    // is part of the tree drawn into its own target.
    if (!texture_ || texture_.get() == ctx.renderer().currentTarget()) return;
    Vec2 corners[4];
    quadCorners(transform, 0, 0, static_cast<float>(width_), static_cast<float>(height_), corners);
    ctx.drawQuad(texture_, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)), corners,
                 Color4B(state.color, state.opacity), BlendMode::Premultiplied);
}

std::string RenderTarget::describe() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "RenderTarget %dx%d", width_, height_);
    return buffer;
}

}  // namespace engine
