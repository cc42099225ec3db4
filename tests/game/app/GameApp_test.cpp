// The moves to the background and back: the save, the local notifications, the offline gain.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "engine/core/Director.h"
#include "engine/platform/Settings.h"
#include "game/app/GameApp.h"
#include "tests/game/app/AppFixture.h"

namespace {

using testsupport::HostCall;

HostCall cancel(int id) { return {"cancelLocalNotification", {std::to_string(id)}}; }
HostCall notify(const std::string& text, int delay, int id) {
    return {"setLocalNotification", {text, std::to_string(delay), std::to_string(id)}};
}

// A disk with no room left, for root as for anyone: while one lives, no file can grow past
// a few bytes (the write fails with EFBIG; the signal it would raise is ignored).
class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit tiny = saved_;
        tiny.rlim_cur = 16;
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

const std::vector<HostCall> kReminders = {cancel(1), notify("布谷……布谷……布谷……布谷……", 43200, 1), cancel(2),
                                          notify("叮……", 172800, 2)};

std::vector<HostCall> remindersAnd(std::vector<HostCall> robber) {
    auto all = kReminders;
    all.insert(all.end(), robber.begin(), robber.end());
    return all;
}

struct BackgroundCase {
    const char* name;
    int tutorialState, opFlg, push;
    int stayFromNow, nextFromNow;  // the robber's stay end and next arrival, relative to now
    int guardItems, timedGuardItems;
    std::vector<HostCall> expected;
};

class GameAppBackground : public AppFixture, public ::testing::WithParamInterface<BackgroundCase> {};

TEST_P(GameAppBackground, SchedulesTheNotificationsOfTheSituation) {
    const auto& c = GetParam();
    auto* data = DataManager::getInstance();
    for (int i = 0; i < c.guardItems; ++i) data->useItem(0);
    for (int i = 0; i < c.timedGuardItems; ++i) data->useItem(1);
    data->setTutorialState(c.tutorialState);
    data->setOpFlg(c.opFlg);
    data->setStayImpedimentTime(now() + c.stayFromNow);
    data->setImpedimentTime(now() + c.nextFromNow);
    engine::Settings::instance().setInteger("pushKey", c.push);

    GameApp app;
    app.applicationDidEnterBackground();

    EXPECT_EQ(host->calls, c.expected);
    EXPECT_TRUE(engine::Director::instance().isAnimationStopped());
    const auto& audio = engine::Audio::instance().callLog();
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio.back(), "pauseMusic");
    EXPECT_NE(std::find(audio.begin(), audio.end(), "unloadEffect se/wanwan.mp3"), audio.end());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameAppBackground,
    ::testing::Values(
        BackgroundCase{"TutorialNotFinished", 19, 1, 1, 0, 7200, 0, 0, {}},
        BackgroundCase{"OpeningNotSeen", 21, 0, 1, 0, 7200, 0, 0, {}},
        BackgroundCase{"NextRobberInTwoHours", 20, 1, 1, 0, 7200, 0, 0,
                       remindersAnd({cancel(4), cancel(3), notify("盗墓者来了，正在偷你的德！", 7200, 3)})},
        BackgroundCase{"GuardItemInUse", 21, 1, 1, 0, 7200, 1, 0,
                       remindersAnd({cancel(3), cancel(4), notify("你的供品击退了盗墓者。", 18000, 4)})},
        BackgroundCase{"TimedGuardItemInUse", 21, 1, 1, 0, 7200, 0, 1,
                       remindersAnd({cancel(3), cancel(4), notify("你的供品击退了盗墓者。", 18000, 4)})},
        BackgroundCase{"RobberPresentForTwentyMinutes", 21, 1, 1, 1200, -600, 0, 0,
                       remindersAnd({cancel(4), cancel(3), notify("盗墓者来了，正在偷你的德！", 4800, 3)})},
        BackgroundCase{"ArrivalTenSecondsAgo", 21, 1, 1, -20, -10, 0, 0,
                       remindersAnd({cancel(4), cancel(3), notify("盗墓者来了，正在偷你的德！", 90, 3)})},
        BackgroundCase{"ArrivalInHalfAMinute", 21, 1, 1, 0, 30, 0, 0,
                       remindersAnd({cancel(4), cancel(3), notify("盗墓者来了，正在偷你的德！", 30, 3)})},
        BackgroundCase{"NotificationsOff", 21, 1, 0, 0, 7200, 0, 0, {cancel(1), cancel(2), cancel(3), cancel(4)}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AppFixture, BackgroundSavesOnlyAfterTheTutorial) {
    GameApp app;
    DataManager::getInstance()->setTutorialState(19);
    app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(data.file("data.plist")));

    finishedPlayer();
    app.applicationDidEnterBackground();
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(data.file("data.plist")));
}

TEST_F(AppFixture, ForegroundReloadsAndCreditsTheTimeAway) {
    auto* data = finishedPlayer();
    data->setAreaUnlock(0);                   // one follower: 0.1 points a second
    data->setImpedimentTime(now() + 100000);  // no robber while away
    GameApp app;
    app.applicationDidEnterBackground();
    data->addCurrentPoint(500);  // lost with the process: the save file is what counts

    engine::Clock::advance(36000);
    engine::Audio::instance().clearCallLog();
    app.applicationWillEnterForeground();

    EXPECT_FALSE(engine::Director::instance().isAnimationStopped());
    EXPECT_EQ(data->getCurrentPoint(), 1440u);  // 0.1 x 36000 s x 40 %
    EXPECT_EQ(data->getSleepPoint(), 1440u);
    const auto& audio = engine::Audio::instance().callLog();
    EXPECT_NE(std::find(audio.begin(), audio.end(), "preloadEffect se/click.mp3"), audio.end());
    EXPECT_EQ(audio.back(), "resumeMusic");
}

std::string savedPoints(const testsupport::TempDir& dir) {
    return engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist")), "_point")
        .asString();
}

TEST_F(AppFixture, ForegroundAfterAFailedSaveKeepsTheNewerStateInMemory) {
    auto* dm = finishedPlayer();
    dm->setAreaUnlock(0);  // one follower: 0.1 points a second
    GameApp app;
    app.applicationDidEnterBackground();  // a good save, with no points yet
    app.applicationWillEnterForeground();
    dm->setImpedimentTime(now() + 100000);  // no robber while away (the file is not read again)

    engine::Clock::advance(600);
    dm->addCurrentPoint(500);
    {
        FullDisk full;
        app.applicationDidEnterBackground();
    }
    ASSERT_TRUE(dm->isLastSaveFailed());
    EXPECT_EQ(savedPoints(data), "0");  // the older save, whole

    engine::Clock::advance(36000);
    app.applicationWillEnterForeground();
    EXPECT_EQ(dm->getCurrentPoint(), 500u + 1440u);  // only the 36000 s away, at 40 %
    EXPECT_EQ(dm->getSleepPoint(), 1440u);

    // With room again, the next save writes what we hold.
    dm->save();
    dm->waitForSaves();
    EXPECT_FALSE(dm->isLastSaveFailed());
    EXPECT_EQ(savedPoints(data), "1940");
}

}  // namespace
