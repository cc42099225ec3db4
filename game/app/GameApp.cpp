#include "game/app/GameApp.h"

#include <algorithm>
#include <limits>

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "game/app/ADFMovieReward.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/app/Screens.h"
#include "game/housead/LumoAdManager.h"
#include "game/state/DataManager.h"
#include "game/state/Timers.h"
#include "game/text/Strings.h"

namespace {

using timers::kBellReminder;
using timers::kCuckooReminder;
using timers::kPastRobberReminder;
using timers::kShortestRobberReminder;

void reschedule(const std::string& text, int delaySeconds, int id) {
    NativeLauncher::cancelLocalNotification(id);
    NativeLauncher::setLocalNotification(text.c_str(), delaySeconds, id);
}

}  // namespace

void GameApp::initGLContextAttrs() { surfaceAttributes = SurfaceAttributes{8, 8, 8, 8, 24, 8}; }

bool GameApp::applicationDidFinishLaunching() {
    Adfurikun::ADFMovieReward::initializeWithAppID(NativeLauncher::getServiceSettings().movieRewardAppId.c_str());

    auto& director = engine::Director::instance();
    // A host or a test that installed a renderer has given us our surface already.
    if (!director.hasView() && !director.hasRenderer()) {
        engine::View::Options options;
        options.title = "Tombvale";
        if (auto view = engine::View::create(options)) director.setView(std::move(view));
    }
    AudioManager::getInstance()->stopBgm();
    LumoAdManager::getInstance()->requestInfo();
    // (The engine draws no frame statistics, so there is nothing to turn off.)
    director.setAnimationInterval(engine::kFrameSeconds);
    director.setDesignResolution(640, 1136);

    NativeLauncher::initNendAdBanner();
    NativeLauncher::hiddenNendAdBanner();

    director.runWithScene(Screens::create(ScreenId::Loading));
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    auto* data = DataManager::getInstance();
    data->save();
    // A game in the background may be ended without a word: the save is on disk before
    // this returns.
    data->waitForSaves();
    if (data->isTutorialDone() && data->getOpFlg() == 1) scheduleLocalNotifications();
    AudioManager::getInstance()->unloadSe();
    AudioManager::getInstance()->pauseBgm();
}

void GameApp::scheduleLocalNotifications() {
    auto* data = DataManager::getInstance();
    if (AudioManager::getInstance()->getPush() == 0) {
        // Notifications are off: nothing of ours may stay pending, the robber's included.
        for (int id : {kNoticeCuckoo, kNoticeBell, kNoticeRobber, kNoticeGuarded}) {
            NativeLauncher::cancelLocalNotification(id);
        }
        return;
    }
    reschedule(Strings::get("app.notice.cuckoo"), kCuckooReminder, kNoticeCuckoo);
    reschedule(Strings::get("app.notice.bell"), kBellReminder, kNoticeBell);

    const DataManager::Time stay = data->getStayImpedimentTime();
    const DataManager::Time next = data->getImpedimentTime();
    const DataManager::Time now = engine::Clock::now();
    // A robber present leaves at `stay`; the next one comes an hour later. Bounded so
    // that the guarded notice's delay (three hours more) still fits an int.
    const DataManager::Time due = stay > next ? stay - now + timers::kRobberAbsence : next - now;
    int delay = static_cast<int>(
        std::clamp<DataManager::Time>(due, 0, std::numeric_limits<int>::max() - timers::kRobberStay));
    if (delay <= kShortestRobberReminder) delay = kPastRobberReminder;

    // Only one of the two robber notices may stay pending: the other one is withdrawn.
    if (data->getGuardItemFlg() > 0 || data->getGuardTimeItemFlg() > 0) {
        NativeLauncher::cancelLocalNotification(kNoticeRobber);
        reschedule(Strings::get("app.notice.guarded"), delay + static_cast<int>(timers::kRobberStay), kNoticeGuarded);
    } else {
        NativeLauncher::cancelLocalNotification(kNoticeGuarded);
        reschedule(Strings::get("app.notice.robber"), delay, kNoticeRobber);
    }
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    auto* data = DataManager::getInstance();
    // After a failed save the file is older than the state we hold: reading it would lose
    // the progress since and credit the time away twice.
    if (!data->isLastSaveFailed()) data->load();
    data->addSleepPoint();
    AudioManager::getInstance()->preloadSe();
    AudioManager::getInstance()->resumeBgm();
}
