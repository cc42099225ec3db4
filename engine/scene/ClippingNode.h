#pragma once
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where the stencil's alpha is above the threshold — or, inverted,
// only where it is not (a spotlight hole in a dark cover).
class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(const NodePtr& stencil = nullptr);
    // The stencil is not a child: it is drawn in this node's space and runs its actions while
    // this node is in the running scene.
    void setStencil(const NodePtr& stencil);
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Below 1 the stencil counts where its pictures are not transparent (soft edges kept);
    // 1 (the default) counts its whole geometry.
    void setAlphaThreshold(float t) { threshold_ = t; }
    float getAlphaThreshold() const { return threshold_; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) override;
    std::string describe() const override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float threshold_ = 1;
    TexturePtr target_, mask_;
};

}  // namespace engine
