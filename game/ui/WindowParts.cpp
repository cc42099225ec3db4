/*
 * Assembles a window from parts: open puts the dimmer on the scene, and the other functions add a
 * frame, labels and menus to it. The raw pointers returned belong to the node tree and last only
 * as long as their parent keeps the node.
 */
#include "game/ui/WindowParts.h"

#include <utility>

#include "engine/core/Director.h"
#include "game/Tags.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"

namespace windowparts {

SmallLayer* open(engine::Node* scene) {
    if (!scene) return nullptr;
    auto dimmer = SmallLayer::createWindow();
    if (!dimmer) return nullptr;
    scene->addChild(dimmer, Config::kTagWindow, Config::kTagWindow);
    return dimmer.get();
}

engine::NineSliceSprite* addFrame(engine::Node* window, float width, float height) {
    const auto visible = engine::Director::instance().getVisibleSize();
    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({width, height});
    // createWindow already sets the layer's corner on the visible origin, so half the visible size
    // is the centre without adding that origin.
    frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    window->addChild(frame, Config::kTagWindowFrame, Config::kTagWindowFrame);
    return frame.get();
}

std::shared_ptr<engine::Label> inkLabel(const std::string& text, float size, float width) {
    // Height 0 leaves the label free to grow with its lines, downwards because of the top anchor.
    auto label = engine::Label::createWithTTF(text, style::kFont, size, {width, 0}, engine::TextHAlignment::Center);
    label->setTextColor(style::kInk);
    label->setAnchorPoint({0.5f, 1.0f});
    return label;
}

engine::Menu* addMenu(engine::Node* window, const std::vector<std::shared_ptr<engine::MenuItem>>& items, int tag) {
    auto menu = engine::Menu::create(items);
    // With the menu at the origin, the items' positions read as window coordinates.
    menu->setPosition(0, 0);
    window->addChild(menu, tag, tag);
    return menu.get();
}

void addCloseButton(engine::Node* window, engine::Node* frame, std::function<void()> onClose) {
    // `onClose` is called unchecked, so it must hold a function.
    auto close = makeMenuButton("return.png", [onClose = std::move(onClose)](engine::MenuItem*) { onClose(); });
    const auto at = frame->getPosition();
    const auto size = frame->getContentSize();
    // The frame is read once, so give it its final size and place first. At (320, 568) and 600 x
    // 800, the button lands at (600, 948).
    close->setPosition(at.x + size.width * 0.5f - 20, at.y + size.height * 0.5f - 20);
    addMenu(window, {close}, Config::kTagWindowClose);
}

FrameBox frameBox(const engine::Node& frame) {
    const auto at = frame.getPosition();
    const auto size = frame.getContentSize();
    return {at.x, at.y, size.width, size.height};
}

void loadSheet(const std::string& base) {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(base + ".plist", base + ".png");
}

// The sheet is released by its plist name, so pass the same `base` as to loadSheet.
void releaseSheet(const std::string& base) { engine::Director::instance().spriteFrames().unloadSheet(base + ".plist"); }

}  // namespace windowparts
