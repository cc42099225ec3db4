#pragma once
#include <memory>
#include <string>
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Image;

// An off-screen picture that nodes are drawn into; readable and savable as PNG.
// One pixel per design point, origin bottom-left like the screen. The node itself draws the
// picture (upright) at its content size, anchored in the middle.
class RenderTarget : public Node {
public:
    static std::shared_ptr<RenderTarget> create(int width, int height);
    ~RenderTarget() override;
    // Between begin and end, drawNode draws into the picture; end puts the previous target back.
    void beginWithClear(Color4B colour);
    void drawNode(Node& node);  // draws `node` (and its children) with its own transform into the target
    void end();
    // Upright (rows top to bottom, straight alpha); nullptr with the null renderer.
    std::shared_ptr<Image> newImage() const;
    bool saveToFile(const std::string& fullPath) const;  // PNG with alpha, written atomically
    const TexturePtr& getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_.get(); }  // shows the target upright; no flip needed
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    TexturePtr texture_;
    std::shared_ptr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
    std::unique_ptr<ScopedRenderTarget> scope_;
};

}  // namespace engine
