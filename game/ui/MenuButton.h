#pragma once
// Menu items of one picture. Pressed, a button shows the same picture tinted grey and
// scaled to 0.95, as every button of the game does.
#include <memory>
#include <string>

#include "engine/scene/Menu.h"

namespace engine {
class Sprite;
}

std::shared_ptr<engine::MenuItemSprite> makeMenuButton(const std::string& picture, engine::MenuItem::Callback callback);

// The tan plaque "b_choices.png" with a caption, scaled (the caption keeps `captionSize` on screen).
std::shared_ptr<engine::MenuItemSprite> makePlaqueButton(const std::string& text, engine::MenuItem::Callback callback,
                                                         float scale, float captionSize);

// A button that cannot act now keeps its place but looks it: its picture greyed.
void showAsDisabled(engine::MenuItemSprite& item, bool disabled);
// The same for a picture that stands where a button was.
void showAsDisabled(engine::Sprite& picture, bool disabled);

// A menu at `position` (anchor centre) exactly the size of its one item, which sits in its
// middle: used where a button must be placed, or turned, by its menu.
std::shared_ptr<engine::Menu> makeItemSizedMenu(const std::shared_ptr<engine::MenuItem>& item, engine::Vec2 position);
