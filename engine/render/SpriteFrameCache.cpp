/*
 * Turns sprite sheets into named frames and shares them by name. Loading a sheet reads its
 * property list, gets its picture from the texture cache, and enters each frame twice: in frames_
 * for lookup, and in the sheet's record so that it can be removed later. The record also counts
 * loads, so each successful load needs one matching removal. When two sheets use the same name,
 * the later one wins.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Keeps the trailing slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder, not an extension: "v1.2/sheet" becomes
// "v1.2/sheet.png", while "ui/sheet.plist" becomes "ui/sheet.png".
std::string defaultTextureName(const std::string& plistPath) {
    auto dot = plistPath.find_last_of('.');
    auto slash = plistPath.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return plistPath + ".png";
    return plistPath.substr(0, dot) + ".png";
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    auto& files = FileUtils::instance();
    if (files.fullPathForFilename(plistPath).empty()) {
        logMissing("file", plistPath);
        return false;
    }
    const ValueMap sheet = files.getValueMapFromFile(plistPath);
    const ValueMap& frames = valueAt(sheet, "frames").asValueMap();
    if (frames.empty()) {
        logWarn("sprite sheet %s has no frames", plistPath.c_str());
        return false;
    }

    std::string textureName = texturePath;
    if (textureName.empty()) {
        const std::string named = valueAt(valueAt(sheet, "metadata").asValueMap(), "textureFileName").asString();
        textureName = named.empty() ? defaultTextureName(plistPath) : directoryOf(plistPath) + named;
    }
    // A missing picture is reported by the cache; the frames still come in with their sizes so
    // layouts and hit boxes stay right.
    TexturePtr texture = textures_.addImage(textureName);

    Sheet& record = sheets_[plistPath];
    ++record.loads;
    record.texture = textureName;
    // Loading again builds new frame objects that replace the old ones in frames_, so the record
    // must list only the new ones; frames already handed out keep the old objects.
    record.frames.clear();
    bool added = false;
    for (const auto& [name, value] : frames) {
        const ValueMap& f = value.asValueMap();
        auto frame = std::make_shared<SpriteFrame>();
        frame->texture = texture;
        frame->rect = Rect(valueAt(f, "x").asFloat(), valueAt(f, "y").asFloat(), valueAt(f, "width").asFloat(),
                           valueAt(f, "height").asFloat());
        frame->name = name;
        const Size source(valueAt(f, "sourceWidth").asFloat(), valueAt(f, "sourceHeight").asFloat());
        if (source.width > 0 || source.height > 0) {
            const Vec2 offset(valueAt(f, "offsetX").asFloat(), valueAt(f, "offsetY").asFloat());
            // Pixels said to lie outside their own frame: the sheet is wrong, the rectangle is kept whole.
            if (offset.x >= 0 && offset.y >= 0 && offset.x + frame->rect.size.width <= source.width &&
                offset.y + frame->rect.size.height <= source.height) {
                frame->sourceSize = source;
                frame->offset = offset;
            } else {
                logWarn("sprite sheet %s: frame %s lies outside its size; drawn untrimmed", plistPath.c_str(),
                        name.c_str());
            }
        }
        frames_[name] = frame;
        record.frames.push_back(frame);
        added = true;
    }
    return added;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = sheets_.find(plistPath);
    // The count drops only for a sheet that is loaded, and the frames go when it reaches zero.
    if (it == sheets_.end() || --it->second.loads > 0) return;
    for (const auto& frame : it->second.frames) {
        auto cached = frames_.find(frame->name);
        // Compares the object, not just the name: if a later sheet put its own frame under this
        // name, that one stays.
        if (cached != frames_.end() && cached->second == frame) frames_.erase(cached);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::unloadSheet(const std::string& plistPath) {
    auto it = sheets_.find(plistPath);
    if (it == sheets_.end()) return;
    // The name is copied and the count read first, because the removal below may erase the record.
    const std::string texture = it->second.texture;
    const bool lastLoad = it->second.loads <= 1;
    removeSpriteFramesFromFile(plistPath);
    if (lastLoad) textures_.removeTextureForKey(texture);
}

// The sheet's record still holds the frame, so frameNamesOfSheet goes on listing it.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

// Load counts go too, so later removals of those sheets do nothing. Pictures stay in the texture
// cache.
void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteFrameCache::frameNamesOfSheet(const std::string& plistPath) const {
    std::vector<std::string> names;
    auto it = sheets_.find(plistPath);
    if (it != sheets_.end())
        for (const auto& frame : it->second.frames) names.push_back(frame->name);
    return names;
}

}  // namespace engine
