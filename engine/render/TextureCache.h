#pragma once
// Textures by file name. A missing picture is logged once and yields nullptr.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class TextureCache {
public:
    // Asked for the renderer each time a picture is loaded, since the host may install
    // another one. With none (or the null renderer) only the pictures' sizes are read.
    using RendererSource = std::function<Renderer*()>;
    explicit TextureCache(RendererSource renderer = {});

    TexturePtr addImage(const std::string& path);          // asset name or full path
    TexturePtr getTextureForKey(const std::string& path) const;
    void removeTexture(const TexturePtr& texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    RendererSource renderer_;
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
