#pragma once
// The window that presents an offering just received (here: the share reward). During a fever
// it only confirms (OK) and the item stays in the inventory for later; otherwise it offers to
// use the item at once or keep it (cancel).
#include <functional>
#include <memory>

class SmallLayer;

// `item` is the entry of "item.plist" to show. `offer` uses the item; it runs after
// "se/save.mp3", and the window is removed at once afterwards.
std::shared_ptr<SmallLayer> makeItemRewardWindow(int item, bool duringFever, std::function<void()> offer);
