#pragma once
// The modal dimmer every window sits on: black at alpha 90, and it swallows every touch
// (and turn of the mouse wheel) that reaches it, so nothing below reacts while a window is
// open. Removing the dimmer closes its window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

class SmallLayer : public engine::LayerColor {
public:
    static std::shared_ptr<SmallLayer> create();
    bool init() override;

    // A dimmer that opens like every window of the game: it starts at scale 0 and opacity 0
    // at the visible origin, grows to full size in 0.2 s, then dims to alpha 90. The worry
    // event opens slower and darker.
    static std::shared_ptr<SmallLayer> createWindow(float growSeconds = 0.2f, std::uint8_t dimAlpha = 90);
    // Closes a window: plays `sound` ("" for none), clears the dim, shrinks in 0.2 s and removes
    // itself; `afterwards` runs as it goes (a window releasing its own sprite sheet).
    void closeWindow(const std::string& sound, std::function<void()> afterwards = nullptr);
};
