#include "game/ui/WindowParts.h"
#include "game/ui/Style.h"

std::shared_ptr<engine::NineSliceSprite> makeWindowFrame(float width, float height) {
    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({width, height});
    return frame;
}

std::shared_ptr<engine::Label> makeWindowLabel(const std::string& text, float size, engine::Color4B colour,
                                               float width) {
    auto label = width > 0 ? engine::Label::createWithTTF(text, style::kFont, size, {width, 0}, engine::TextHAlignment::Center)
                           : engine::Label::createWithTTF(text, style::kFont, size);
    label->setTextColor(colour);
    return label;
}

engine::Menu* addInOwnMenu(engine::Node* window, const std::shared_ptr<engine::MenuItem>& item, int tag) {
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    window->addChild(menu, tag, tag);
    return menu.get();
}

FrameBox frameBox(const engine::Node& frame) {
    const auto at = frame.getPosition();
    const auto size = frame.getContentSize();
    return {at.x, at.y, size.width, size.height};
}
