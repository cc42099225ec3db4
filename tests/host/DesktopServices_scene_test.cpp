// The desktop side of the device's services: files written, events delivered, overlays shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "game/app/ADFMovieReward.h"
#include "game/app/NativeLauncher.h"
#include "game/state/DataManager.h"
#include "host/DesktopServices.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using host::StandInAds;

// Each test gets its own data directory, desktop services writing into it, and a running scene
// with one layer standing for the game. Tests call the static NativeLauncher and ADFMovieReward
// functions as the game does, run frames with step(), then look at the files, the delegate's
// events or the overlay in the running scene.
class DesktopServicesTest : public ::testing::Test {
protected:
    // The sandbox's starting time, from which the expected due times are counted. The frame run in
    // SetUp moves the clock by less than a second, which whole-second stamps do not show.
    static constexpr double kNow = testsupport::Sandbox::kStart;

    void SetUp() override {
        auto config = host::defaultHostConfig();
        config.installedApps = {"org.example.installed"};
        config.standInAds = true;
        services = std::make_shared<host::DesktopServices>(config, data.str());
        NativeLauncher::installHost(services);
        scene = engine::Scene::create();
        layer = engine::Layer::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        step(1);
    }

    // The launcher lets go of the services before the fixture drops its own pointer, so no call
    // can reach them once they are gone. The engine is torn down last.
    void TearDown() override {
        NativeLauncher::installHost(nullptr);
        services.reset();
        engine::testing::tearDown();
    }

    // Frames as the host runs them: the stand-ins advance with the game.
    void step(int frames) {
        // The services tick before the engine's frame, by the same amount of time, so what a tick
        // changes is already in place when that frame runs.
        for (int i = 0; i < frames; ++i) {
            services->tick(engine::testing::kFrame);
            engine::testing::stepFrames(1);
        }
    }
    // Thirty frames make a second. Adding a half rounds to the nearest frame, so a float product
    // just under a whole number does not lose one: 0.6 seconds gives 18 frames.
    void stepSeconds(float seconds) { step(static_cast<int>(seconds * 30 + 0.5f)); }

    // Looks in the scene running now, not in the fixture's own scene, so it still finds the
    // overlay after a scene change. Null means no scene is running or nothing in it carries the
    // tag.
    engine::Node* overlay() const {
        auto* running = engine::Director::instance().getRunningScene();
        return running ? running->getChildByTag(StandInAds::kOverlayTag) : nullptr;
    }

    // Counts the touches that reach the game's own layer.
    void countTouchesOnTheGame() {
        auto listener = engine::EventListenerTouch::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++gameTouches;
            return true;
        };
        layer->addTouchListener(listener);
    }

    // Declared before the sandbox, which is built from it, and so destroyed after it. The services
    // write here too.
    testsupport::TempDir data;
    testsupport::Sandbox sandbox{data};
    std::shared_ptr<host::DesktopServices> services;
    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<engine::Layer> layer;
    int gameTouches = 0;
};

TEST_F(DesktopServicesTest, NotificationsAreKeptInTheirFileUntilCancelledOrDelivered) {
    NativeLauncher::setLocalNotification("布谷…布谷…布谷…布谷…", 43200, 1);
    NativeLauncher::setLocalNotification("盗墓者正在盗墓", 7200, 3);
    NativeLauncher::setLocalNotification("叮…", 172800, 2);
    NativeLauncher::cancelLocalNotification(2);

    auto file = nlohmann::json::parse(testsupport::readFile(data.file("notifications.json")));
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[0]["id"], 1);
    EXPECT_EQ(file[0]["text"], "布谷…布谷…布谷…布谷…");
    // Due times are absolute: 1700000000 + 43200 = 1700043200 for the first, and 1700007200 for
    // the one with id 3. Entries keep the order in which they were set, with the cancelled id 2
    // gone from between them.
    EXPECT_EQ(file[0]["due"], static_cast<std::int64_t>(kNow) + 43200);
    EXPECT_EQ(file[1]["id"], 3);
    EXPECT_EQ(file[1]["due"], static_cast<std::int64_t>(kNow) + 7200);

    // Moves the clock exactly to the due time of id 3, which is enough for delivery. Id 1 has
    // 36000 seconds left and stays in the file. No frames run here, so delivery is asked for
    // directly.
    engine::Clock::advance(7200);
    services->deliverDueNotifications();
    file = nlohmann::json::parse(testsupport::readFile(data.file("notifications.json")));
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0]["id"], 1);
}

TEST_F(DesktopServicesTest, ScreenNamesAreAppendedToTheAnalyticsLog) {
    NativeLauncher::sendScreen("LoadingScene");
    engine::Clock::advance(5);
    NativeLauncher::sendScreen("GameScene");
    EXPECT_EQ(testsupport::readFile(data.file("analytics.log")), "1700000000\tLoadingScene\n1700000005\tGameScene\n");
}

TEST_F(DesktopServicesTest, SharesAreSavedAndTheDialogReportsItsEndAfterItsOpenTime) {
    const std::string picture = data.file("screenshot.png");
    // The dialogs are handed a path, so a real picture has to exist there before the first share.
    ASSERT_TRUE(engine::Image(8, 8).savePNG(picture));
    auto* game = DataManager::getInstance();

    NativeLauncher::openTweetDialogWithItem("无名入土了。", picture.c_str());
    EXPECT_FALSE(game->getSnsItemTimeFlg());  // not from inside the call
    // Stops a tenth of a second short, which is three frames, and the step(3) below makes up the
    // rest.
    stepSeconds(host::DesktopServices::kShareDialogSeconds - 0.1f);
    EXPECT_FALSE(game->getSnsItemTimeFlg());  // the dialog is still open
    step(3);
    EXPECT_TRUE(game->getSnsItemTimeFlg());

    // Clears the flag left by the first dialog; otherwise the check after the LINE dialog would
    // see that old value.
    game->setSnsItemTimeFlg(false);
    game->setSnsItemTime();
    engine::Clock::advance(14400);
    NativeLauncher::openLineDialog("无名入土了。", picture.c_str());
    step(2);
    EXPECT_FALSE(game->getSnsItemTimeFlg());  // LINE reports nothing back

    std::vector<std::string> saved;
    for (const auto& entry : std::filesystem::directory_iterator(data.file("shares"))) {
        saved.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no fixed order, so the names are sorted before they
    // are compared.
    std::sort(saved.begin(), saved.end());
    // A name is the whole second, a number that goes up with each share, and the target. The
    // second stamp is 1700000000 + 14400 plus the two seconds of frames stepped while the first
    // dialog was open. The LINE share leaves only its text, though it was given a picture too.
    EXPECT_EQ(saved, (std::vector<std::string>{"1700000000-1-twitter.png", "1700000000-1-twitter.txt",
                                               "1700014402-2-line.txt"}));
    EXPECT_EQ(testsupport::readFile(data.file("shares/1700014402-2-line.txt")), "无名入土了。\n");
}

TEST_F(DesktopServicesTest, InstalledAppsAreThoseOfTheSettings) {
    EXPECT_TRUE(NativeLauncher::isInstalled("org.example.installed"));
    EXPECT_FALSE(NativeLauncher::isInstalled("org.example.other"));
    EXPECT_FALSE(NativeLauncher::isInstalled(""));
}

// Keeps the callbacks in one list in the order they arrive, so a single comparison catches a
// missing, extra or misplaced event. Tests register its address and detach it before this local
// object goes away.
struct RecordingDelegate : Adfurikun::ADFMovieRewardDelegate {
    std::vector<std::string> events;
    void prepareSuccess(const char*) override { events.push_back("prepareSuccess"); }
    void startPlaying(const char*, const char*) override { events.push_back("startPlaying"); }
    void finishedPlaying(const char*) override { events.push_back("finishedPlaying"); }
    void failedPlaying(const char*) override { events.push_back("failedPlaying"); }
    void adClose(const char*) override { events.push_back("adClose"); }
};

TEST_F(DesktopServicesTest, RewardVideoIsReadyAfterAFewSecondsAndPlaysToItsReward) {
    using Adfurikun::ADFMovieReward;
    RecordingDelegate delegate;
    ADFMovieReward::setDelegate("placement", &delegate);
    ADFMovieReward::initializeWithAppID("placement");

    ADFMovieReward::play("placement");  // nothing loaded yet
    // The refusal arrives inside play() itself, as no frame has run since the call.
    EXPECT_EQ(delegate.events, std::vector<std::string>{"failedPlaying"});
    stepSeconds(StandInAds::kVideoPrepareSeconds - 0.5f);
    EXPECT_FALSE(ADFMovieReward::isPrepared("placement"));
    // Together with the wait above this is 0.1 seconds past the preparation time, so the change to
    // ready is caught from both sides.
    stepSeconds(0.6f);
    EXPECT_TRUE(ADFMovieReward::isPrepared("placement"));
    EXPECT_FALSE(ADFMovieReward::isPrepared("another"));

    countTouchesOnTheGame();
    ADFMovieReward::play("placement");
    step(1);
    ASSERT_NE(overlay(), nullptr);
    engine::testing::tapPoint({320, 568});
    EXPECT_EQ(gameTouches, 0);  // the video takes every touch

    // One frame of the video has already run, so this wait carries it just past its end.
    stepSeconds(StandInAds::kVideoSeconds);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"failedPlaying", "prepareSuccess", "startPlaying",
                                                         "finishedPlaying", "adClose"}));
    step(1);
    EXPECT_EQ(overlay(), nullptr);
    // Playing uses up the loaded video, so the placement is not ready again until another has been
    // prepared.
    EXPECT_FALSE(ADFMovieReward::isPrepared("placement"));
    engine::testing::tapPoint({320, 568});
    EXPECT_EQ(gameTouches, 1);

    stepSeconds(StandInAds::kVideoPrepareSeconds + 0.1f);
    EXPECT_TRUE(ADFMovieReward::isPrepared("placement"));  // the next one loads by itself
    ADFMovieReward::detachDelegate("placement");
}

TEST_F(DesktopServicesTest, RewardVideoClosedBeforeItsEndReportsOnlyTheClose) {
    using Adfurikun::ADFMovieReward;
    RecordingDelegate delegate;
    ADFMovieReward::setDelegate("placement", &delegate);
    ADFMovieReward::initializeWithAppID("placement");
    stepSeconds(StandInAds::kVideoPrepareSeconds + 0.1f);
    ADFMovieReward::play("placement");
    step(1);
    ASSERT_TRUE(services->ads().isVideoPlaying());

    // The video is closed through the same rectangle as the interstitial. Tapping its middle keeps
    // the test independent of where the button is placed.
    const engine::Rect close = services->ads().interstitialCloseRect();
    engine::testing::tapPoint({close.getMidX(), close.getMidY()});
    step(1);
    EXPECT_FALSE(services->ads().isVideoPlaying());
    EXPECT_EQ(overlay(), nullptr);
    // Waits for the longer of the two times, so a late finishedPlaying would have had time to show
    // up, as well as the next prepareSuccess.
    stepSeconds(std::max(StandInAds::kVideoSeconds, StandInAds::kVideoPrepareSeconds) + 0.1f);
    // No reward; the next video loads as after one watched to its end.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"prepareSuccess", "startPlaying", "adClose", "prepareSuccess"}));
    ADFMovieReward::detachDelegate("placement");
}

TEST_F(DesktopServicesTest, InterstitialTakesEveryTouchUntilItsCloseButton) {
    countTouchesOnTheGame();
    NativeLauncher::showAdMobInter();
    step(1);
    ASSERT_NE(overlay(), nullptr);
    // A tap away from the close button neither reaches the game nor closes the ad. The same point
    // is tapped again after closing to show that touches get through once more.
    engine::testing::tapPoint({320, 568});
    EXPECT_EQ(gameTouches, 0);
    EXPECT_TRUE(services->ads().isInterstitialShown());

    const engine::Rect close = services->ads().interstitialCloseRect();
    engine::testing::tapPoint({close.getMidX(), close.getMidY()});
    step(1);
    EXPECT_FALSE(services->ads().isInterstitialShown());
    EXPECT_EQ(overlay(), nullptr);
    engine::testing::tapPoint({320, 568});
    EXPECT_EQ(gameTouches, 1);
}

TEST_F(DesktopServicesTest, BannerStripShowsWhenAskedAndFollowsTheRunningScene) {
    NativeLauncher::initNendAdBanner();
    // Initialising alone must not leave a strip on screen: hidden before it was ever shown, the
    // banner adds no overlay.
    NativeLauncher::hiddenNendAdBanner();
    step(1);
    EXPECT_EQ(overlay(), nullptr);

    NativeLauncher::showNendAdBanner();
    step(1);
    EXPECT_NE(overlay(), nullptr);
    countTouchesOnTheGame();
    engine::testing::tapPoint({320, 300});
    EXPECT_EQ(gameTouches, 1);  // the banner alone does not block the game

    engine::Director::instance().replaceScene(engine::Scene::create());
    step(2);
    EXPECT_NE(overlay(), nullptr);
    // Confirms that the scene really changed, so the overlay found above belongs to the new scene
    // and is not the old one's.
    EXPECT_NE(engine::Director::instance().getRunningScene(), scene.get());

    NativeLauncher::hiddenNendAdBanner();
    step(1);
    EXPECT_EQ(overlay(), nullptr);
}

// What players get: no ad network, so no fake interstitial or banner; the reward video, the
// game's own way to earn its reward, still plays.
TEST_F(DesktopServicesTest, WithoutStandInAdsNoInterstitialOrBannerIsShownButTheVideoPlays) {
    NativeLauncher::installHost(nullptr);
    services = std::make_shared<host::DesktopServices>(host::defaultHostConfig(), data.str());
    NativeLauncher::installHost(services);
    NativeLauncher::showAdMobInter();
    NativeLauncher::initNendAdBanner();
    NativeLauncher::showNendAdBanner();
    step(1);
    EXPECT_FALSE(services->ads().isInterstitialShown());
    EXPECT_FALSE(services->ads().isBannerShown());
    EXPECT_EQ(overlay(), nullptr);
    // Asking for ads that are not shown must not count as an ad showing, or a screen waiting for
    // the ad to end would have nothing to wait for.
    EXPECT_FALSE(services->isAdShowing());

    using Adfurikun::ADFMovieReward;
    RecordingDelegate delegate;
    ADFMovieReward::setDelegate("placement", &delegate);
    ADFMovieReward::initializeWithAppID("placement");
    stepSeconds(StandInAds::kVideoPrepareSeconds + 0.1f);
    ADFMovieReward::play("placement");
    step(1);
    EXPECT_TRUE(services->ads().isVideoPlaying());
    EXPECT_TRUE(services->isAdShowing());  // the play screen waits for it
    stepSeconds(StandInAds::kVideoSeconds + 0.1f);
    // Only the reward matters here, so the list is searched for it; the full order of events is
    // compared in the tests above.
    EXPECT_NE(std::find(delegate.events.begin(), delegate.events.end(), "finishedPlaying"), delegate.events.end());
    ADFMovieReward::detachDelegate("placement");
}

}  // namespace
