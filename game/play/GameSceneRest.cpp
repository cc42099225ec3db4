// Whether the play screen is at rest: the tutorial and its gift are behind the player and
// nothing covers the stage. What needs the player's hands (the worry event, an interstitial,
// the welcome back) waits for it, and the worry event's two minutes count from the moment
// play became free, not from when the screen was built.
#include "engine/scene/Node.h"
#include "game/app/NativeLauncher.h"
#include "game/play/GameScene.h"
#include "game/play/RestoredSaveWindow.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/SmallLayer.h"

using namespace Config;

namespace {
// Every window, question and cut-in of the game sits on a dimmer, wherever it was added.
bool holdsDimmer(const engine::Node& node) {
    for (const auto& child : node.getChildren()) {
        if (dynamic_cast<const SmallLayer*>(child.get()) || holdsDimmer(*child)) return true;
    }
    return false;
}
}  // namespace

bool GameScene::isAtRest() const {
    if (!dataManager_->isTutorialDone() || getChildByTag(kTagTutorial)) return false;
    constexpr int kCovers[] = {kTagWindow, kTagSettingLayer, kTagNameWindow, kTagScenario,
                               kTagCutIn,  kTagShutter,      kTagExitWindow, kTagRestoredSaveWindow};
    for (int tag : kCovers)
        if (getChildByTag(tag)) return false;
    if (mainLayer_ && mainLayer_->isVideoInFlight()) return false;
    if (auto* host = NativeLauncher::getHost(); host && host->isAdShowing()) return false;
    return !holdsDimmer(*this);
}
