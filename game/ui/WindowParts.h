#pragma once
// Pieces every window is assembled from: the paper frame, a label in window ink, and a button
// placed in a menu of its own at the window's origin.
#include <memory>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

// The nine-slice paper frame "window_waku.png" (60-point corners) at `width` × `height`.
std::shared_ptr<engine::NineSliceSprite> makeWindowFrame(float width, float height);

// A label of the game font in `colour`; with a `width` it wraps and is centred in it.
std::shared_ptr<engine::Label> makeWindowLabel(const std::string& text, float size, engine::Color4B colour,
                                               float width = 0);

// Puts `item` in a menu at (0, 0) and adds that menu to `window` with `tag` as tag and z-order;
// returns the menu.
engine::Menu* addInOwnMenu(engine::Node* window, const std::shared_ptr<engine::MenuItem>& item, int tag);

// Where a child of `window` sits relative to the window's frame: the frame's centre and size.
struct FrameBox {
    float x, y, width, height;
    float top() const { return y + height * 0.5f; }
    float bottom() const { return y - height * 0.5f; }
    float left() const { return x - width * 0.5f; }
    float right() const { return x + width * 0.5f; }
};
FrameBox frameBox(const engine::Node& frame);
