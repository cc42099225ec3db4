// The windows opened from the grave stage: settings, reward video, flower offering, share
// and the keeper's bonus. Each has its own screen; until a window is built its button
// leads nowhere, and the stage itself keeps working.
#include "game/stage/MainLayer.h"

void MainLayer::showSettingWindow() {}

void MainLayer::shareCallback(engine::MenuItem*) {}

void MainLayer::showScreenShotWindow(const std::string&) {}

void MainLayer::showSnsEndWindow() {}
