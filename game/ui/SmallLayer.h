#pragma once
// The modal dimmer every window sits on: black at alpha 90, and it swallows every touch
// that reaches it, so nothing below reacts while a window is open. Removing the dimmer
// closes its window.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

class SmallLayer : public engine::LayerColor {
public:
    static std::shared_ptr<SmallLayer> create();
    bool init() override;

    // A dimmer that opens like every window of the game: it starts at scale 0 and opacity 0
    // at the visible origin, grows to full size in 0.2 s, then dims to alpha 90.
    static std::shared_ptr<SmallLayer> createWindow();
    // Closes a window: plays `sound`, clears the dim, shrinks in 0.2 s and removes itself.
    void closeWindow(const std::string& sound);
};
