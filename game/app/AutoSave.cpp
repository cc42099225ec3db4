/*
 * Adds up frame times in update() and saves through DataManager whenever a full interval has been
 * played. Time counted before the tutorial is finished is thrown away.
 */
#include "game/app/AutoSave.h"

#include "game/app/NativeLauncher.h"
#include "game/state/DataManager.h"

std::shared_ptr<AutoSave> AutoSave::create(float intervalSeconds) {
    auto node = engine::make<AutoSave>(intervalSeconds);
    if (node) node->setTag(TAG);
    return node;
}

std::shared_ptr<AutoSave> AutoSave::create() {
    return create(static_cast<float>(NativeLauncher::getServiceSettings().autosaveSeconds));
}

bool AutoSave::init() {
    if (!Node::init()) return false;
    if (interval_ > 0) scheduleUpdate();
    return true;
}

void AutoSave::update(float dt) {
    auto* data = DataManager::getInstance();
    // The first interval starts when the tutorial ends, not when the screen opened.
    if (data->getTutorialState() <= 19 || data->getOpFlg() == 0) {
        played_ = 0;
        return;
    }
    played_ += dt;
    if (played_ < interval_) return;
    // Subtracting instead of zeroing carries the overshoot into the next interval: 30.02 of 30
    // seconds leaves 0.02.
    played_ -= interval_;
    data->save();
}
