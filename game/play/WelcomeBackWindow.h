#pragma once
// The welcome back after an absence of three minutes or more: how long the player was away,
// what the followers earned meanwhile (at 40 %), what the robber took and what the offerings
// kept from him, and one button. It opens as a window of the play screen (tag 100222).
#include <string>

#include "game/state/DataManager.h"

class SmallLayer;
namespace engine {
class Node;
}

// "8小时5分钟", "2天3小时", "4分钟": the time away as the window says it.
std::string awayTimeText(DataManager::Time seconds);

// Opens the window on `screen`; nullptr when there is no screen.
SmallLayer* showWelcomeBackWindow(engine::Node* screen, const DataManager::AwayReport& report);
