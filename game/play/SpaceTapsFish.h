#pragma once
// The space bar strikes the wooden fish: pressing it touches the fish's centre and releasing
// it lifts the touch, so it does exactly what a click there would (nothing while a window
// or the tutorial covers the fish). A held key strikes once.
#include <functional>

namespace engine {
class Node;
}

// Listens on `screen` for as long as it runs; `fish` finds the fish (or nullptr) when asked.
void addSpaceTapsFish(engine::Node* screen, const std::function<engine::Node*()>& fish);
