/*
 * Loads a fixed list of sheets into the director's sprite frames on construction and unloads the
 * same list on destruction, which keeps loads and unloads paired.
 */
#include "game/ui/FeverSheets.h"

#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"

namespace {
// Each row is a plist and its image; unloading needs the plist name alone.
constexpr const char* kSheets[][2] = {
    {"images/game_fever-0.plist", "images/game_fever-0.png"},
    {"images/game_fever-1.plist", "images/game_fever-1.png"},
};
}  // namespace

FeverSheets::FeverSheets() {
    auto& frames = engine::Director::instance().spriteFrames();
    for (const auto& sheet : kSheets) frames.addSpriteFramesWithFile(sheet[0], sheet[1]);
}

FeverSheets::~FeverSheets() {
    auto& frames = engine::Director::instance().spriteFrames();
    for (const auto& sheet : kSheets) frames.unloadSheet(sheet[0]);
}
