#pragma once
// The window that hands over an offering just received (a reward video's or a share's). During
// a fever it only confirms (OK) and the item stays in the inventory for later; otherwise it
// offers to use the item at once or keep it (cancel).
#include <functional>

class SmallLayer;
namespace engine {
class Node;
}

struct ItemRewardWindowOptions {
    int item = 0;              // the entry of "item.plist" to show
    bool duringFever = false;  // only OK, the item is kept
    bool okDisablesItself = false;
    std::function<void()> offer;  // uses the item; the window is removed at once afterwards
};

// Opens the window on `scene` (tag 100222); nullptr when there is no scene.
SmallLayer* showItemRewardWindow(engine::Node* scene, ItemRewardWindowOptions options);
