// Clipping without a stencil buffer: the children are drawn into an off-screen picture of the
// current target's size, the stencil then erases its part of that picture (inverted) or a mask
// drawn from the stencil keeps only its part (plain), and the picture is laid over the target.
#include "engine/scene/ClippingNode.h"

#include "engine/render/Quad.h"

namespace engine {

std::shared_ptr<ClippingNode> ClippingNode::create(const NodePtr& stencil) {
    auto node = make<ClippingNode>();
    node->setStencil(stencil);
    return node;
}

void ClippingNode::setStencil(const NodePtr& stencil) {
    if (stencil_ == stencil) return;
    if (stencil_ && running_) stencil_->onExit();
    stencil_ = stencil;
    if (stencil_ && running_) stencil_->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (stencil_) stencil_->onEnter();  // its actions run while the clip shows
}

void ClippingNode::onExit() {
    if (stencil_) stencil_->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (stencil_) stencil_->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) {
    if (!visible_) return;
    Renderer& renderer = ctx.renderer();
    if (!stencil_ || renderer.isNull()) {
        // Nothing to clip against shows everything; the null renderer only counts draws.
        Node::visit(ctx, parentTransform, inherited);
        return;
    }
    const int width = renderer.targetWidth(), height = renderer.targetHeight();
    if (width <= 0 || height <= 0) return;
    if (!target_ || target_->width() != width || target_->height() != height || !renderer.owns(*target_))
        target_ = renderer.createTargetTexture(width, height);
    if (!target_) {
        Node::visit(ctx, parentTransform, inherited);
        return;
    }

    const float scale = renderer.currentViewScale();
    const Vec2 offset = renderer.currentViewOffset();
    // The target's full extent in design coordinates.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Vec2 whole[4];
    quadCorners(Affine::identity(), -offset.x / scale, -offset.y / scale, (w - offset.x) / scale,
                (h - offset.y) / scale, whole);
    const Rect allPixels(0, 0, w, h);
    const Affine stencilParent = parentTransform * getNodeToParentTransform();
    // Alpha threshold 1 means no alpha test: the stencil's whole geometry counts.
    const bool solid = threshold_ >= 1;

    ctx.flush();
    if (!inverted_) {
        // A plain clip must clear everything the stencil does not cover, so the stencil goes
        // into a mask picture of its own first.
        if (!mask_ || mask_->width() != width || mask_->height() != height || !renderer.owns(*mask_))
            mask_ = renderer.createTargetTexture(width, height);
        if (!mask_) {
            Node::visit(ctx, parentTransform, inherited);
            return;
        }
        ScopedRenderTarget onMask(renderer, mask_.get(), scale, offset);
        renderer.clear(Color4B(0, 0, 0, 0));
        ctx.beginStencil(BlendMode::Normal, solid);
        stencil_->visit(ctx, stencilParent, DrawState{});
        ctx.endStencil();
    }
    {
        ScopedRenderTarget onPicture(renderer, target_.get(), scale, offset);
        renderer.clear(Color4B(0, 0, 0, 0));
        Node::visit(ctx, parentTransform, inherited);
        ctx.flush();
        if (inverted_) {
            ctx.beginStencil(BlendMode::EraseAlpha, solid);
            stencil_->visit(ctx, stencilParent, DrawState{});
            ctx.endStencil();
        } else {
            ctx.drawQuad(mask_, allPixels, whole, Color4B(255, 255, 255, 255), BlendMode::MaskAlpha);
            ctx.flush();
        }
    }
    // Drawn into a cleared picture, the children's colours are premultiplied by their alpha.
    ctx.drawQuad(target_, allPixels, whole, Color4B(255, 255, 255, 255), BlendMode::Premultiplied);
    ctx.flush();
}

std::string ClippingNode::describe() const { return std::string("ClippingNode") + (inverted_ ? " inverted" : ""); }

}  // namespace engine
