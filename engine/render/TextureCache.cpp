#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// With no renderer or the null renderer only the picture's size is read.
TexturePtr loadTexture(const std::string& fullPath, Renderer* renderer) {
    if (!renderer || renderer->isNull()) {
        int w = 0, h = 0;
        if (!Image::probeSize(fullPath, w, h)) return nullptr;
        return renderer ? renderer->createTexture(w, h, fullPath) : std::make_shared<Texture>(w, h, nullptr, fullPath);
    }
    auto image = Image::load(fullPath);
    if (!image) return nullptr;
    return renderer->createTexture(*image, fullPath);
}

std::string resolve(const std::string& path) { return FileUtils::instance().fullPathForFilename(path); }

}  // namespace

TextureCache::TextureCache(RendererSource renderer) : renderer_(std::move(renderer)) {}

TexturePtr TextureCache::addImage(const std::string& path) {
    const std::string full = resolve(path);
    if (full.empty()) {
        logMissing("picture", path);
        return nullptr;
    }
    Renderer* renderer = renderer_ ? renderer_() : nullptr;
    auto it = textures_.find(full);
    if (it != textures_.end()) {
        if (!renderer || renderer->owns(*it->second)) return it->second;
        textures_.erase(it);  // made by an earlier renderer: make it again
    }
    TexturePtr texture = loadTexture(full, renderer);
    if (!texture) {
        logMissing("picture", path);  // present but undecodable counts as missing
        return nullptr;
    }
    textures_.emplace(full, texture);
    return texture;
}

TexturePtr TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    if (it == textures_.end()) it = textures_.find(resolve(path));
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(const TexturePtr& texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (textures_.erase(path) == 0) textures_.erase(resolve(path));
}

void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace engine
