#pragma once
// Parts the windows share: the paper frame in the middle of the screen, labels in the
// window ink, menus of buttons and the close button in the frame's top-right corner.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

class SmallLayer;

namespace windowparts {

// Opens a window on `scene`: its dimmer (tag 100222), growing in as every window does.
// nullptr when there is no scene to open it on.
SmallLayer* open(engine::Node* scene);

// The window's frame (tag 100223), centred on the visible screen.
engine::NineSliceSprite* addFrame(engine::Node* window, float width, float height);
// A label in the window ink, anchored middle-top; a width above 0 wraps it there.
std::shared_ptr<engine::Label> inkLabel(const std::string& text, float size, float width);
// The items in one menu at (0, 0), added under `tag`.
engine::Menu* addMenu(engine::Node* window, const std::vector<std::shared_ptr<engine::MenuItem>>& items, int tag);
// "return.png" 20 points in from the frame's top-right corner, in a menu of its own (100231).
void addCloseButton(engine::Node* window, engine::Node* frame, std::function<void()> onClose);

// A frame's edges, for placing parts relative to it (frames are anchored in their middle).
struct FrameBox {
    float x, y, width, height;
    float top() const { return y + height * 0.5f; }
    float bottom() const { return y - height * 0.5f; }
    float left() const { return x - width * 0.5f; }
    float right() const { return x + width * 0.5f; }
};
FrameBox frameBox(const engine::Node& frame);

// A window's own sprite sheet "<base>.plist" with its texture "<base>.png".
void loadSheet(const std::string& base);
void releaseSheet(const std::string& base);

}  // namespace windowparts
