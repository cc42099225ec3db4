// The bridge to the device: what each call passes to the host, the share callback, and the
// reward-video SDK's delegate.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/ADFMovieReward.h"
#include "tests/game/app/AppFixture.h"

namespace {

using testsupport::HostCall;

// With installHost(nullptr) there is nothing to forward to, so the queries must fall back to
// neutral answers: false for isInstalled and isPrepared, and settings whose webPageUrl is empty.
// The other calls carry no expectation and pass by returning, openLineDialog even with two null
// pointers.
TEST_F(AppFixture, WithoutAHostEveryCallIsHarmless) {
    NativeLauncher::installHost(nullptr);
    NativeLauncher::setLocalNotification("叮…", 10, 2);
    NativeLauncher::cancelLocalNotification(2);
    NativeLauncher::openTweetDialogWithItem("m", "p");
    NativeLauncher::openLineDialog(nullptr, nullptr);
    NativeLauncher::sendScreen("GameScene");
    NativeLauncher::initNendAdBanner();
    NativeLauncher::showAdMobInter();
    Adfurikun::ADFMovieReward::initializeWithAppID("a");
    Adfurikun::ADFMovieReward::play("a");
    EXPECT_FALSE(NativeLauncher::isInstalled("org.example.app"));
    EXPECT_FALSE(Adfurikun::ADFMovieReward::isPrepared("a"));
    EXPECT_EQ(NativeLauncher::getServiceSettings().webPageUrl, "");
}

// The whole recording is compared with one list, so an extra, a missing or a reordered host call
// fails the test just as a wrong argument does.
TEST_F(AppFixture, EachCallReachesItsHostMethodWithItsArgumentsInOrder) {
    // These two are not arguments of initNendAdBanner. The launcher takes them from the host's
    // settings, and they come back as the first two arguments of createNADView.
    host->settings.bannerApiKey = "k";
    host->settings.bannerSpotId = "123456";
    host->installedApps = {"org.example.installed"};

    NativeLauncher::setLocalNotification("叮…", 172800, 2);
    NativeLauncher::cancelLocalNotification(3);
    NativeLauncher::openTweetDialogWithItem("message", "/w/screenshot.png");
    NativeLauncher::openFacebookDialogWithItem("message", "/w/screenshot.png");
    NativeLauncher::openLineDialog("message", "/w/screenshot.png");
    NativeLauncher::showReview("org.tombvale.game");
    NativeLauncher::openAdUrl("market://details?id=org.example");
    NativeLauncher::showAdMobInter();
    // A null screen name must reach the host as an empty string, hence the {""} in the expected
    // list.
    NativeLauncher::sendScreen(nullptr);
    NativeLauncher::initNendAdBanner();
    NativeLauncher::showNendAdBanner();
    NativeLauncher::hiddenNendAdBanner();
    // Queries are recorded too, so these two calls make up the last two entries of the expected
    // list, whatever they answer.
    EXPECT_TRUE(NativeLauncher::isInstalled("org.example.installed"));
    EXPECT_FALSE(NativeLauncher::isInstalled("org.example.other"));

    // Numbers are recorded as text, so 172800 becomes "172800". Some calls change their name on
    // the way: showReview arrives as openReview, openAdUrl as openUrl and sendScreen as sendView.
    const std::vector<HostCall> expected = {
        {"setLocalNotification", {"叮…", "172800", "2"}},
        {"cancelLocalNotification", {"3"}},
        {"openTweetDialogWithItem", {"message", "/w/screenshot.png"}},
        {"openFacebookDialogWithItem", {"message", "/w/screenshot.png"}},
        {"openLineDialog", {"message"}},  // LINE gets the text only
        {"openReview", {"org.tombvale.game"}},
        {"openUrl", {"market://details?id=org.example"}},
        {"adMobShowInter", {}},
        {"sendView", {""}},
        {"createNADView", {"k", "123456", "55", "858"}},  // (640 / 2 - 265, 1136 / 2 + 290)
        {"showNADView", {}},
        {"hideNADView", {}},
        {"isInstalled", {"org.example.installed"}},
        {"isInstalled", {"org.example.other"}},
    };
    EXPECT_EQ(host->calls, expected);
}

TEST_F(AppFixture, OnlyWebAndStoreLinksAreOpened) {
    // Ad links carry store ids from the house-ad server.
    struct Case {
        const char* link;
        bool opened;
    };
    for (const Case& c :
         {Case{"market://details?id=org.example", true}, Case{"https://example.org/app", true},
          Case{"http://example.org/", true}, Case{"itms-apps://itunes.apple.com/app/id1", true},
          Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
          Case{"intent://scan/#Intent;end", false}, Case{"market://", false}, Case{"", false},
          Case{"market://details?id=org.a b", false}, Case{"market://details?id=org.a\n[device] x", false},
          Case{"market://details?id=\x1b[2J", false}, Case{"MARKET://details?id=x", false}}) {
        SCOPED_TRACE(c.link);
        // Cleared for each link, so the count below is 1 or 0 for this link alone and does not add
        // up over the table.
        host->calls.clear();
        NativeLauncher::openAdUrl(c.link);
        EXPECT_EQ(host->callsNamed("openUrl").size(), c.opened ? 1u : 0u);
    }
    // Nothing is cleared before this call. It works because the table ends with a refused link,
    // which leaves no openUrl in the recording; an accepted link in last place would make the next
    // expectation fail.
    NativeLauncher::openAdUrl(nullptr);
    EXPECT_TRUE(host->callsNamed("openUrl").empty());
}

// The callback takes no arguments, so it has to find the overlay through the running scene and the
// item count through the DataManager singleton. Both are therefore set up before it is called.
TEST_F(AppFixture, ShareCallbackRemovesTheOverlayAndRewardsOnceInFourHours) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    scene->addChild(layer);
    // The overlay hangs under the scene's layer and not under the scene itself, and it is found by
    // the tag 100211. This place and this tag are what the callback relies on to remove it.
    layer->addChild(engine::Layer::create(), 100211, 100211);
    engine::Director::instance().runWithScene(scene);
    engine::testing::stepFrames(1);
    auto* data = DataManager::getInstance();
    const int fruits = data->haveItem(2);

    NativeLauncher::snsCallBack();
    EXPECT_EQ(layer->getChildByTag(100211), nullptr);
    EXPECT_EQ(data->haveItem(2), fruits + 1);
    EXPECT_TRUE(data->getSnsItemTimeFlg());
    EXPECT_EQ(data->getSnsItemTime(), now());

    // A second share within four hours: nothing more, and no overlay is needed.
    data->setSnsItemTimeFlg(false);
    // Four hours are 14400 seconds, so this stops one second short of the limit.
    engine::Clock::advance(14399);
    NativeLauncher::snsCallBack();
    EXPECT_EQ(data->haveItem(2), fruits + 1);
    // The flag was lowered by hand before the call, so finding it still down shows that a share
    // without a reward does not raise it.
    EXPECT_FALSE(data->getSnsItemTimeFlg());

    // This makes exactly 14400 seconds since the first reward, and the limit itself already counts
    // as passed. It also shows that the refused share did not restart the wait.
    engine::Clock::advance(1);
    NativeLauncher::snsCallBack();
    EXPECT_EQ(data->haveItem(2), fruits + 2);
}

// All callbacks append to one list as the event's name followed by its arguments, so a single
// comparison checks the order across different kinds of event as well as their contents.
struct RecordingDelegate : Adfurikun::ADFMovieRewardDelegate {
    std::vector<std::string> events;
    void prepareSuccess(const char* id) override { events.push_back(std::string("prepareSuccess ") + id); }
    void startPlaying(const char* id, const char* network) override {
        events.push_back(std::string("startPlaying ") + id + " " + network);
    }
    void finishedPlaying(const char* id) override { events.push_back(std::string("finishedPlaying ") + id); }
    void failedPlaying(const char* id) override { events.push_back(std::string("failedPlaying ") + id); }
    void adClose(const char* id) override { events.push_back(std::string("adClose ") + id); }
};

TEST_F(AppFixture, VideoEventsReachTheDelegateOfTheirPlacementUntilItIsDetached) {
    using Adfurikun::ADFMovieReward;
    RecordingDelegate delegate;
    ADFMovieReward::initializeWithAppID("placement");
    // The delegate is held by address, as the next line shows, and here it is a local object. It
    // has to outlive its registration, which the test ends with detachDelegate.
    ADFMovieReward::setDelegate("placement", &delegate);
    EXPECT_EQ(ADFMovieReward::getDelegate("placement"), &delegate);
    EXPECT_EQ(ADFMovieReward::getDelegate("other"), nullptr);
    EXPECT_FALSE(ADFMovieReward::isPrepared("placement"));

    host->makeVideoReady();
    EXPECT_TRUE(ADFMovieReward::isPrepared("placement"));
    // Playing only passes the request to the host and records no event by itself. The start is
    // reported separately, by notifyStartPlaying.
    ADFMovieReward::play("placement");
    ADFMovieReward::notifyStartPlaying("placement", "net");
    ADFMovieReward::notifyFinishedPlaying("other");  // another placement's event is not ours
    // A finished video yields two events, finishedPlaying and then adClose, while a failed one
    // yields failedPlaying alone. With prepareSuccess and startPlaying that makes the five events
    // expected below.
    host->finishVideo();
    host->failVideo();
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"prepareSuccess placement", "startPlaying placement net",
                                        "finishedPlaying placement", "adClose placement", "failedPlaying placement"}));
    EXPECT_EQ(host->callsNamed("playMovieReward").size(), 1u);

    ADFMovieReward::detachDelegate("placement");
    // The same call added two events while the delegate was attached; now the count has to stay at
    // five.
    host->finishVideo();
    EXPECT_EQ(delegate.events.size(), 5u);
    EXPECT_EQ(ADFMovieReward::getDelegate("placement"), nullptr);
}

}  // namespace
