/*
 * Builds menu items from a single picture, adds captions to them, greys them and wraps them in
 * menus. makePlaqueButton starts from makeMenuButton's item and writes on both of its images,
 * while showAsDisabled works on finished items or plain sprites and changes nothing but their
 * tint.
 */
#include "game/ui/MenuButton.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/ui/Style.h"

std::shared_ptr<engine::MenuItemSprite> makeMenuButton(const std::string& picture,
                                                       engine::MenuItem::Callback callback) {
    auto normal = engine::Sprite::create(picture);
    auto pressed = engine::Sprite::create(picture);
    pressed->setColor(engine::colors::kGray);
    pressed->setScale(0.95f);
    return engine::MenuItemSprite::create(normal, pressed, std::move(callback));
}

std::shared_ptr<engine::MenuItemSprite> makePlaqueButton(const std::string& text, engine::MenuItem::Callback callback,
                                                         float scale, float captionSize) {
    auto item = makeMenuButton("b_choices.png", std::move(callback));
    // The item swaps one image for the other when pressed, so each needs a caption of its own.
    for (auto* image : {item->getNormalImage(), item->getSelectedImage()}) {
        // Dividing cancels the item's scale set below: size 30 at scale 0.5 is made at 60 and
        // shows at 30. `scale` must not be 0.
        auto caption = engine::Label::createWithTTF(text, style::kFont, captionSize / scale);
        caption->setTextColor(style::kHeading);  // the plaque's tan takes the darker ink
        const auto size = image->getContentSize();
        caption->setPosition(size.width / 2, size.height / 2 - 6);
        image->addChild(caption);
    }
    item->setScale(scale);
    return item;
}

namespace {
constexpr engine::Color3B kDisabled{110, 110, 110};
}

void showAsDisabled(engine::MenuItemSprite& item, bool disabled) {
    // White is the neutral tint and brings the picture's own colours back. The item's callback
    // stays in place, so refusing the action is up to the caller.
    if (auto* normal = item.getNormalImage()) normal->setColor(disabled ? kDisabled : engine::colors::kWhite);
}

void showAsDisabled(engine::Sprite& picture, bool disabled) {
    picture.setColor(disabled ? kDisabled : engine::colors::kWhite);
}

std::shared_ptr<engine::Menu> makeItemSizedMenu(const std::shared_ptr<engine::MenuItem>& item, engine::Vec2 position) {
    auto menu = engine::Menu::create({item});
    const auto size = item->getContentSize();
    menu->setContentSize(size);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(position);
    item->setAnchorPoint({0.5f, 0.5f});
    // Item positions count from the menu's bottom-left corner: an 80 x 40 item sits at (40, 20).
    item->setPosition(size.width * 0.5f, size.height * 0.5f);
    return menu;
}
