// The renderer of logic-only runs: textures have sizes and no pixels; drawing only counts.
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Textures made here carry a null handle, and that null is the mark by which owns() later tells
// them from textures with real pixels behind them.
class NullRenderer final : public Renderer {
public:
    NullRenderer(int width, int height) : width_(width), height_(height) {}
    bool isNull() const override { return true; }
    int outputWidth() const override { return width_; }
    int outputHeight() const override { return height_; }

    TexturePtr createTexture(const Image& image, const std::string& key) override {
        return std::make_shared<Texture>(image.width(), image.height(), nullptr, key);
    }
    TexturePtr createTexture(int width, int height, const std::string& key) override {
        return std::make_shared<Texture>(width, height, nullptr, key);
    }
    TexturePtr createTargetTexture(int width, int height) override {
        return std::make_shared<Texture>(width, height, nullptr, "");
    }
    // The handle alone decides, so a texture made by another renderer of this class counts as
    // owned too.
    bool owns(const Texture& texture) const override { return texture.handle() == nullptr; }

    void setTarget(Texture* target, float viewScale, Vec2 viewOffset) override {
        rememberTarget(target, viewScale, viewOffset);
    }
    void clear(Color4B) override {}
    void setClipRect(const Rect*) override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int indexCount, BlendMode) override {
        // A quad is two triangles, six indices. The division drops any remainder: a batch of 15
        // indices adds 2 quads, and a lone triangle adds a draw call but no quad.
        ++drawCalls_;
        quads_ += indexCount / 6;
    }
    void present() override { countFrame(); }
    // There are no pixels to copy, so callers must be ready for null.
    std::shared_ptr<Image> readPixels() override { return nullptr; }

private:
    int width_, height_;
};

}  // namespace

std::unique_ptr<Renderer> createNullRenderer(int width, int height) {
    return std::make_unique<NullRenderer>(width, height);
}

}  // namespace engine
