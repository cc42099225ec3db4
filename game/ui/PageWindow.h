#pragma once
// The windows of the list screens (shop, records): a dimmer that grows open over the screen,
// a paper frame, the pictures and texts its owner places, an optional shrink of the frame to
// what it holds, and a close button in the frame's top-right corner.
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include "game/ui/SmallLayer.h"

class PageWindow {
public:
    // The screen's tags (also z-orders) for the window layer, its frame and its close menu.
    struct Tags {
        int layer = 0, frame = 0, close = 0;
    };

    // Opens a window on `screen` with a frame of `frameSize` centred at `centre`. A failed
    // dimmer gives a window that is not valid().
    static PageWindow open(engine::Node* screen, engine::Size frameSize, engine::Vec2 centre, Tags tags);

    bool valid() const { return layer_ && frame_; }
    SmallLayer* layer() const { return layer_; }
    engine::NineSliceSprite* frame() const { return frame_; }
    engine::Vec2 centre() const;
    float top() const;
    float right() const;

    // Pictures and texts in the body colour and the game font; `width` > 0 wraps the text.
    engine::Sprite* addPicture(const std::string& frameName, engine::Vec2 anchor, engine::Vec2 position, int tag);
    engine::Label* addText(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position, float width,
                           int tag);
    // The frame ends 20 points under `last` (a node hanging from its top edge); its width and
    // centre stay.
    void shrinkTo(const engine::Node& last);
    // The close button: plays "se/click2.mp3" and closes.
    void addCloseButton();
    // Clears the dim, shrinks away in 0.2 s and removes the window; `sound` "" is silent.
    void close(const std::string& sound = "") const;

private:
    Tags tags_;
    SmallLayer* layer_ = nullptr;
    engine::NineSliceSprite* frame_ = nullptr;
};
