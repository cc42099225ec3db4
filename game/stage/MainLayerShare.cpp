// The share flow of the grave stage: the flash and the screen capture, the share window, the
// overlay that waits for a share dialog, and the reward window once a share has earned a fruit.
#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/Tags.h"
#include "game/app/NativeLauncher.h"
#include "game/ui/SmallLayer.h"
#include "game/stage/ItemRewardWindow.h"
#include "game/stage/MainLayer.h"
#include "game/stage/ScreenShotWindow.h"
#include "game/stage/ShareLoadingOverlay.h"
#include "game/stage/SharePicture.h"
#include "game/state/DataManager.h"

using namespace Config;

void MainLayer::shareCallback(engine::MenuItem* sender) {
    auto* playLayer = getParent();
    if (!sender || !playLayer) return;
    sender->setEnabled(false);

    auto flash = engine::LayerColor::create({255, 255, 255, 255}, visibleSize_.width, visibleSize_.height);
    flash->setAnchorPoint({0, 0});
    flash->setOpacity(0);
    flash->setPosition(origin_);
    flash->runAction(
        engine::act::sequence({engine::act::fadeIn(0.6f), engine::act::fadeOut(0.6f), engine::act::removeSelf()}));
    playLayer->addChild(flash, kTagFlash, kTagFlash);

    // The capture reports after the next drawn frame; by then this stage may be gone.
    std::weak_ptr<engine::Node> stage = weak_from_this();
    std::weak_ptr<engine::Node> button = sender->getSharedPtr();
    const std::string path = engine::FileUtils::instance().getWritablePath() + kSharePictureFile;
    engine::Director::instance().captureScreen(path, [this, stage, button](bool ok, const std::string& written) {
        if (stage.expired() || !isRunning()) return;
        // A capture that could not be written (a full or read-only disk) shows no window.
        if (ok) showScreenShotWindow(written);
        if (auto item = button.lock()) static_cast<engine::MenuItem*>(item.get())->setEnabled(true);
    });
}

void MainLayer::showScreenShotWindow(const std::string& path) {
    auto* playLayer = getParent();
    if (!playLayer) return;
    auto window = makeScreenShotWindow(path, [this] { snsLoading(); });
    if (window) playLayer->addChild(window, kTagWindow, kTagWindow);
}

void MainLayer::snsLoading() {
    auto* playLayer = getParent();
    if (!playLayer || playLayer->getChildByTag(kTagShareLoading)) return;
    if (auto overlay = makeShareLoadingOverlay()) playLayer->addChild(overlay, kTagShareLoading, kTagShareLoading);
}

void MainLayer::showSnsEndWindow() {
    auto* playLayer = getParent();
    if (!playLayer) return;
    NativeLauncher::sendScreen("SnsEnd");
    constexpr int kFeverFruit = 2;  // a share's reward is always the fever fruit
    showItemRewardWindow(playLayer,
                         {kFeverFruit, dataManager_->isFeverNow() != 0, false, [this] { offerItem(kFeverFruit); }});
}
