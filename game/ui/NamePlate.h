#pragma once
// The player's name written down a grave: the name and "之墓", one character under another,
// at most seven characters, in the size the grave's plate allows. The grave stage and the
// story draw the same plate from the grave's entry of "grave_main.plist".
#include <string>

#include "engine/base/Value.h"

namespace engine {
class Node;
}

// Lays the plate out afresh in `parent` (tags 37 down to 31, the first character at 37)
// for the grave `entry` (`x`, `y`, `height`, `text_size`); the entry's y is measured from
// `baseY`. Returns the number of characters drawn.
int addNamePlate(engine::Node* parent, const std::string& name, const engine::ValueMap& entry, float baseY);
