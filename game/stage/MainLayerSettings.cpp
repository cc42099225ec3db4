/*
 * Opens the settings over the stage's parent layer and hands them a callback through which a new
 * name reaches the stage.
 */
#include "game/stage/MainLayer.h"

#include "game/Tags.h"
#include "game/stage/SettingLayer.h"

void MainLayer::showSettingWindow() {
    auto* playLayer = getParent();
    if (!playLayer) return;
    auto settings = SettingLayer::create({[this](const std::string& name) { setSettingName(name); }});
    if (!settings) return;
    settings->setPosition(origin_);
    playLayer->addChild(settings, Config::kTagSettingLayer, Config::kTagSettingLayer);
}
