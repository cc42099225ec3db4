#pragma once
#include <memory>
#include <string>
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

class Image;

// An off-screen picture that nodes are drawn into; readable and savable as PNG.
class RenderTarget : public Node {
public:
    static std::shared_ptr<RenderTarget> create(int width, int height);
    void beginWithClear(Color4B colour);
    void drawNode(Node& node);  // draws `node` (and its children) with its own transform into the target
    void end();
    std::shared_ptr<Image> newImage() const;  // rows top to bottom; nullptr with the null renderer
    bool saveToFile(const std::string& fullPath) const;  // PNG with alpha
    const TexturePtr& getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_.get(); }  // shows the target (flipped upright)
    std::string describe() const override;

private:
    TexturePtr texture_;
    std::shared_ptr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
