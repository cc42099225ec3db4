/*
 * Runs two timers over the frames played: one for the regular save, one for trying a failed save
 * again. The outcome of the last save is read from DataManager every frame past the tutorial and
 * passed to showFailure, so the notice follows it without any callback.
 */
#include "game/app/AutoSave.h"

#include "game/app/NativeLauncher.h"
#include "game/app/SaveFailureNotice.h"
#include "game/state/DataManager.h"

namespace {

// A save that failed is tried again this often, not only at the next minute's save.
constexpr float kRetrySeconds = 5;

}  // namespace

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
    scheduleUpdate();
    return true;
}

void AutoSave::update(float dt) {
    auto* data = DataManager::getInstance();
    // The first interval starts when the tutorial ends, not when the screen opened.
    if (!data->isTutorialDone() || data->getOpFlg() == 0) {
        played_ = 0;
        return;
    }
    // Counts only while the last save stands as failed, so the first new try comes five seconds
    // into the failure.
    if (data->isLastSaveFailed()) {
        retry_ += dt;
        if (retry_ >= kRetrySeconds) {
            retry_ = 0;
            data->save();
        }
    } else {
        retry_ = 0;
    }
    if (interval_ > 0) {
        played_ += dt;
        if (played_ >= interval_) {
            // Subtracting keeps the overshoot: with an interval of 60, reaching 60.02 leaves 0.02
            // for the next round.
            played_ -= interval_;
            data->save();
        }
    }
    showFailure(data->isLastSaveFailed() ? data->getSaveFailure() : DataManager::SaveFailure::None);
}

void AutoSave::showFailure(DataManager::SaveFailure why) {
    auto* screen = getParent();
    if (screen == nullptr) return;
    auto* shown = dynamic_cast<SaveFailureNotice*>(screen->getChildByTag(SaveFailureNotice::TAG));
    // This runs every frame, so a notice already giving the same reason is left alone, not
    // rebuilt.
    if (shown != nullptr && shown->why() == why) return;
    if (shown != nullptr) shown->removeFromParent();
    if (why != DataManager::SaveFailure::None)
        screen->addChild(SaveFailureNotice::create(why), SaveFailureNotice::TAG, SaveFailureNotice::TAG);
}
