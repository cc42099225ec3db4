#pragma once
// Textures by file name. A missing picture is logged once and yields nullptr.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class TextureCache {
public:
    // Asked for the renderer each time a picture is loaded, since the host may install
    // another one. With none (or the null renderer) only the pictures' sizes are read.
    using RendererSource = std::function<Renderer*()>;
    explicit TextureCache(RendererSource renderer = {});

    TexturePtr addImage(const std::string& path);  // asset name or full path
    // How large pictures are drawn: window pixels per picture pixel (the view's scale), at most
    // 1. Pictures are held at that fraction of their size (to the nearest 32nd, so that small
    // changes of the window keep them): no larger than they are drawn. When it grows, the
    // pictures held smaller are loaded again at the new size, in place, once it has stayed
    // put for kSettleFrames frames: a window dragged larger is not reloaded at every step.
    void setPictureScale(float scale);
    static constexpr int kSettleFrames = 15;
    void frameDone();  // the director's, after each frame
    float pictureScale() const { return scale_; }
    TexturePtr getTextureForKey(const std::string& path) const;
    void removeTexture(const TexturePtr& texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }
    // What the cached pictures hold decoded, at the size they are held (4 bytes a pixel; pictures of the null renderer,
    // which hold only sizes, count 0), by file, largest first.
    struct Held {
        std::string key;
        int width = 0, height = 0;
        std::size_t bytes = 0;
    };
    std::vector<Held> held() const;
    std::size_t heldBytes() const;

private:
    RendererSource renderer_;
    float scale_ = 1;
    int sharpenIn_ = 0;  // frames until the pictures held smaller are loaded again (0: none due)
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
