#pragma once
// A named rectangle of a texture, and the cache of frames filled from sprite sheets.
//
// Sheet format (written by tools/sheetpack): an XML property list, dictionary root:
//   "frames":   { "<frame name>": { "x", "y", "width", "height" : integers, pixels in the
//                 texture, top-left origin;
//                 and for a frame packed without its transparent margins, "offsetX", "offsetY"
//                 (where those pixels lie in the whole frame, top-left origin) and
//                 "sourceWidth", "sourceHeight" (the whole frame's size) } }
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
    Rect rect;         // the pixels held, in texture pixels, top-left origin
    std::string name;  // frame name, or the file name for whole-file frames
    // A frame whose transparent margins were not packed: its whole size (zero when `rect` is
    // the whole frame) and where `rect`'s pixels lie in it (frame pixels, top-left origin).
    Size sourceSize;
    Vec2 offset;
    // The frame's size as it is laid out and drawn.
    Size size() const { return sourceSize.width > 0 && sourceSize.height > 0 ? sourceSize : rect.size; }
    // The part of the frame that has pixels, in frame pixels (top-left origin).
    Rect held() const { return Rect(offset.x, offset.y, rect.size.width, rect.size.height); }
};
using SpriteFramePtr = std::shared_ptr<SpriteFrame>;

class TextureCache;

class SpriteFrameCache {
public:
    // Sheets' pictures go into (and leave) `textures`.
    explicit SpriteFrameCache(TextureCache& textures) : textures_(textures) {}

    // Loads a sheet; the texture is the sheet's textureFileName beside the plist, or `texturePath`.
    // A missing sheet is logged once. Returns false if nothing was added.
    // Loads are counted per sheet: while two screens that both loaded a sheet overlap (the next
    // scene is built before the last one goes), the first one's removal keeps the frames.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath = "");
    // Every frame that sheet added (once its loads are all removed), except frames that a later
    // sheet has replaced under the same name.
    void removeSpriteFramesFromFile(const std::string& plistPath);
    // What a screen does with a sheet it is done with: removeSpriteFramesFromFile, and once
    // the sheet's last load is gone, its picture leaves the texture cache too.
    void unloadSheet(const std::string& plistPath);
    void removeSpriteFrameByName(const std::string& name);
    void removeAllSpriteFrames();
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;  // nullptr (not logged) if absent
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::vector<std::string> frameNamesOfSheet(const std::string& plistPath) const;

private:
    struct Sheet {
        int loads = 0;
        std::string texture;  // the picture's name as loaded
        std::vector<SpriteFramePtr> frames;
    };
    TextureCache& textures_;
    std::unordered_map<std::string, SpriteFramePtr> frames_;
    std::unordered_map<std::string, Sheet> sheets_;
};

}  // namespace engine
