#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureUpload.h"

namespace engine {
namespace {

int heldSize(int size, float scale) { return shrunkSize(size, scale); }

// With no renderer or the null renderer only the picture's size is read. Otherwise the pixels
// go to the texture in bands as they are decoded (and shrunk, for a picture held smaller):
// a large sheet is never held whole beside its texture.
TexturePtr loadTexture(const std::string& fullPath, Renderer* renderer, float scale) {
    if (!renderer || renderer->isNull()) {
        int w = 0, h = 0;
        if (!Image::probeSize(fullPath, w, h)) return nullptr;
        return renderer ? renderer->createTexture(w, h, fullPath) : std::make_shared<Texture>(w, h, nullptr, fullPath);
    }
    auto bytes = FileUtils::instance().getDataFromFile(fullPath);
    if (!bytes) return nullptr;
    // Held smaller only when the picture's own size can be read from its header.
    int w = 0, h = 0;
    const bool sized = scale < 1 && Image::headerSize(*bytes, w, h);
    TextureUpload upload(*renderer, fullPath);
    const bool decoded = Image::decodeRows(bytes->data(), bytes->size(), sized ? scale : 1, upload);
    bytes.reset();
    TexturePtr texture = decoded ? upload.finish() : nullptr;
    if (!texture || !sized) return texture;
    // (A header that disagrees with the pixels leaves the picture at the size it decoded to.)
    const bool shrunk = texture->pixelWidth() != w || texture->pixelHeight() != h;
    if (shrunk && texture->pixelWidth() == shrunkSize(w, scale) && texture->pixelHeight() == shrunkSize(h, scale))
        texture->setPictureSize(w, h);
    return texture;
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
    TexturePtr texture = loadTexture(full, renderer, scale_);
    if (!texture) {
        logMissing("picture", path);  // present but undecodable counts as missing
        return nullptr;
    }
    textures_.emplace(full, texture);
    return texture;
}

void TextureCache::setPictureScale(float scale) {
    // In 32nds, to the nearest: a window dragged a few pixels larger loads nothing again, and a
    // picture is held at most a 64th of its size larger or smaller than it is drawn.
    const float held = std::clamp(std::round(scale * 32.0f) / 32.0f, 1.0f / 32.0f, 1.0f);
    if (!(scale > 0) || held == scale_) return;
    if (held > scale_) sharpenIn_ = kSettleFrames;  // what is held smaller is loaded again once it settles
    scale_ = held;
}

void TextureCache::frameDone() {
    if (sharpenIn_ == 0 || --sharpenIn_ > 0) return;
    Renderer* renderer = renderer_ ? renderer_() : nullptr;
    if (!renderer || renderer->isNull()) return;
    for (auto& [key, texture] : textures_) {
        if (!texture->handle() || !renderer->owns(*texture)) continue;
        if (texture->pixelWidth() >= heldSize(texture->width(), scale_) &&
            texture->pixelHeight() >= heldSize(texture->height(), scale_))
            continue;
        if (auto sharper = loadTexture(key, renderer, scale_)) texture->takePixelsOf(*sharper);
    }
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

std::vector<TextureCache::Held> TextureCache::held() const {
    std::vector<Held> out;
    for (const auto& [key, texture] : textures_) {
        if (!texture->handle()) continue;
        out.push_back(
            {key, texture->pixelWidth(), texture->pixelHeight(),
             static_cast<std::size_t>(texture->pixelWidth()) * static_cast<std::size_t>(texture->pixelHeight()) * 4});
    }
    std::sort(out.begin(), out.end(),
              [](const Held& a, const Held& b) { return a.bytes != b.bytes ? a.bytes > b.bytes : a.key < b.key; });
    return out;
}

std::size_t TextureCache::heldBytes() const {
    std::size_t total = 0;
    for (const auto& held : this->held()) total += held.bytes;
    return total;
}

}  // namespace engine
