#pragma once
// Textures by file name. A missing picture is logged once and yields nullptr.
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

class TextureCache {
public:
    TexturePtr addImage(const std::string& path);          // asset name or full path
    TexturePtr getTextureForKey(const std::string& path) const;
    void removeTexture(const TexturePtr& texture);
    void removeTextureForKey(const std::string& path);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

private:
    std::unordered_map<std::string, TexturePtr> textures_;
};

}  // namespace engine
