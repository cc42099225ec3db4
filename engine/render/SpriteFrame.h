#pragma once
// A named rectangle of a texture, and the cache of frames filled from sprite sheets.
//
// Sheet format (written by tools/sheetpack): an XML property list, dictionary root:
//   "frames":   { "<frame name>": { "x", "y", "width", "height" : integers, pixels in the
//                 texture, top-left origin } }
//   "metadata": { "textureFileName": "<png beside the plist>", "width", "height": integers }
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

struct SpriteFrame {
    TexturePtr texture;
    Rect rect;         // in texture pixels, top-left origin
    std::string name;  // frame name, or the file name for whole-file frames
    Size size() const { return rect.size; }
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class SpriteFrameCache {
public:
    // Loads a sheet; the texture is the sheet's textureFileName beside the plist, or `texturePath`.
    // A missing sheet is logged once. Returns false if nothing was added.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath = "");
    void removeSpriteFramesFromFile(const std::string& plistPath);  // every frame that sheet added
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;  // nullptr (not logged) if absent
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::vector<std::string> frameNamesOfSheet(const std::string& plistPath) const;

private:
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    std::unordered_map<std::string, std::vector<std::string>> bySheet_;
};

}  // namespace engine
