#include "game/ui/MenuButton.h"

#include "engine/scene/Sprite.h"

std::shared_ptr<engine::MenuItemSprite> makeMenuButton(const std::string& picture,
                                                       engine::MenuItem::Callback callback) {
    auto normal = engine::Sprite::create(picture);
    auto pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::colors::kGray);
    pressed->setScale(0.95f);
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

namespace {
constexpr engine::Color3B kDisabled{110, 110, 110};
}

void showAsDisabled(engine::MenuItemSprite& item, bool disabled) {
    if (auto* normal = item.getNormalImage()) normal->setColor(disabled ? kDisabled : engine::colors::kWhite);
}

void showAsDisabled(engine::Sprite& picture, bool disabled) {
    picture.setColor(disabled ? kDisabled : engine::colors::kWhite);
}

std::shared_ptr<engine::Menu> makeItemSizedMenu(const std::shared_ptr<engine::MenuItem>& item,
                                                engine::Vec2 position) {
    auto menu = engine::Menu::create({item});
    const auto size = item->getContentSize();
    menu->setContentSize(size);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(position);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
    return menu;
}
