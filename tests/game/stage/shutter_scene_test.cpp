// The worry event: when the play screen starts it, the taps it counts, its countdown, the
// result it credits or takes, and the interstitial after it.
#include <functional>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/stage/ShutterLayer.h"
#include "game/ui/SmallLayer.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// Plays the worry event at 30 frames a second and checks each phase by which nodes exist. After
// the talk a tap layer brings the countdown and the fish; the thirtieth strike or the end of the
// countdown closes that phase, then a result board shows the points won or lost and the layer
// goes. Most tests call showShutter() directly, while the last ones let the play screen decide and
// break one part of its condition at a time. Random choices are seeded with srand48 where a test
// depends on them.
constexpr float kIntro = 4.0f;  // the talk before the countdown

class ShutterTest : public PlayTest {
protected:
    // The next three lookups go one level deeper each, from layer to dimmer to tap layer, and give
    // null when a level above is gone. Tests read the phase from that.
    ShutterLayer* shutter() const { return game()->getChildByTag<ShutterLayer>(kTagShutter); }
    engine::Node* dimmer() const { return shutter() ? shutter()->getChildByTag(kTagWindow) : nullptr; }
    engine::Node* tapLayer() const { return dimmer() ? dimmer()->getChildByTag(kTagShutterTapLayer) : nullptr; }
    // An empty string means there is no countdown on screen, which differs from a countdown
    // standing at "0".
    std::string countdown() const {
        auto* label = tapLayer() ? tapLayer()->getChildByTag<engine::LabelAtlas>(kTagShutterCountdown) : nullptr;
        return label ? label->getString() : "";
    }
    std::string tapsLeft() const {
        auto* label = tapLayer() ? tapLayer()->getChildByTag<engine::LabelAtlas>(kTagShutterTapsLeft) : nullptr;
        return label ? label->getString() : "";
    }
    // The play screen's own footer uses the same menu tag; starting from the tap layer keeps the
    // two fish apart.
    engine::Node* eventFish() const {
        auto* menu = tapLayer() ? tapLayer()->getChildByTag(kTagFooterMenu) : nullptr;
        return menu ? menu->getChildren().front().get() : nullptr;
    }
    // Each tap gets its own frame, so thirty strikes take about one second of the countdown. A
    // failed tap ends the loop and names its number.
    void strike(int times) {
        for (int i = 0; i < times; ++i) {
            ASSERT_TRUE(engine::testing::tapNode(eventFish())) << "tap " << i + 1;
            stepFrames(1);
        }
    }
    int worries() const {
        return dimmer() ? static_cast<int>(engine::testing::findAllByTag(dimmer(), kTagShutterWorry).size()) : 0;
    }
    // The board hangs on the layer and not on the dimmer, because the dimmer is gone by the time
    // the result shows. stepToResult() takes a non-empty text as the sign of a result.
    std::string resultText() const {
        auto* result = shutter() ? shutter()->getChildByTag(kTagCutIn) : nullptr;
        auto* board = result ? result->getChildByTag(kTagCutInPicture) : nullptr;
        auto* label = board ? board->getChildByTag<engine::Label>(kTagCutInText) : nullptr;
        return label ? label->getString() : "";
    }
    std::string resultBoard() const {
        auto* result = shutter() ? shutter()->getChildByTag(kTagCutIn) : nullptr;
        auto* board = result ? result->getChildByTag<engine::Sprite>(kTagCutInPicture) : nullptr;
        return board ? board->getFrameName() : "";
    }

    // Runs frames until the result board is there; the change of points on that frame,
    // less what the header credited then, is the event's doing.
    long long stepToResult() {
        for (int frame = 0; frame < 30 * 3; ++frame) {
            const auto before = static_cast<long long>(dm->getCurrentPoint());
            stepFrames(1);
            if (!resultText().empty()) {
                const double credited = dm->getAreaTotalPoint() / 30.0;
                return static_cast<long long>(dm->getCurrentPoint()) - before - static_cast<long long>(credited + 1.0);
            }
        }
        ADD_FAILURE() << "no result";
        return 0;
    }

    // A player past the tutorial with areas 1 to 3 open, earning 12.5 a second.
    void openThreeAreas() {
        finishTutorial();
        // Indexes start at 0, so these are areas 2 and 3. An open area already holds one stamp,
        // hence four additions make the five counted below.
        dm->setAreaUnlock(1);
        dm->setAreaUnlock(2);
        for (int i = 0; i < 4; ++i) dm->addAreaNum(0);  // 5 x 0.1
        for (int i = 0; i < 3; ++i) dm->addAreaNum(1);  // 4 x 0.5
        for (int i = 0; i < 4; ++i) dm->addAreaNum(2);  // 5 x 2
        // Far above the largest loss possible here, 12.5 x 10 x 3 = 375, so a lost event can take
        // its full amount.
        dm->addCurrentPoint(100000);
    }
    // Starts the event as the play screen does and runs its talk.
    void startEventAndTalk() {
        // Skips the two-minute wait and the play screen's condition, which have their own tests.
        game()->showShutter();
        ASSERT_NE(shutter(), nullptr);
        stepSeconds(kIntro);
        stepFrames(1);
        ASSERT_NE(tapLayer(), nullptr);
    }
};

TEST_F(ShutterTest, ThirtyStrikesWinAtTheThirtiethAndStopTheCountdownAtOnce) {
    openThreeAreas();
    startScene();
    startEventAndTalk();
    EXPECT_TRUE(played("playMusic bgm/impediment.mp3"));
    strike(29);
    EXPECT_NE(tapLayer(), nullptr);
    EXPECT_EQ(tapsLeft(), "1");
    const int kind = shutter()->getSoulKind();
    ASSERT_TRUE(engine::testing::tapNode(eventFish()));

    // The countdown and the fish are gone on that tap; the sky comes down.
    EXPECT_EQ(shutter()->getTapCount(), 30);
    EXPECT_EQ(tapLayer(), nullptr);
    EXPECT_EQ(dimmer()->getChildByTag(kTagShutterTroubled), nullptr);
    EXPECT_NE(dimmer()->getChildByTag(kTagShutterSky), nullptr);
    EXPECT_TRUE(played("playMusic bgm/main.mp3"));
    EXPECT_TRUE(played("playEffect se/shine.mp3"));

    const auto amount = static_cast<unsigned long long>(dm->getAreaTotalPoint() * 10.0 * kind);
    const auto gained = stepToResult();
    EXPECT_NEAR(static_cast<double>(gained), static_cast<double>(amount), 1.0);
    EXPECT_EQ(resultBoard(), "popup04.png");
    EXPECT_EQ(resultText(), "+" + DataManager::numberFormat(amount) + "德");
    EXPECT_EQ(dimmer(), nullptr);
    EXPECT_EQ(shutter()->getSoulKind(), 0);

    stepSeconds(3.9f);
    EXPECT_EQ(shutter(), nullptr);
}

TEST_F(ShutterTest, TwentyNineStrikesLoseWhenTheCountdownEnds) {
    openThreeAreas();
    startScene();
    startEventAndTalk();
    strike(29);
    const int kind = shutter()->getSoulKind();
    // The countdown runs out; the main music returns on that frame.
    for (int frame = 0; frame < 30 * 10 && !played("playMusic bgm/main.mp3"); ++frame) stepFrames(1);
    EXPECT_EQ(countdown(), "0");
    ASSERT_NE(dimmer(), nullptr);
    ASSERT_NE(tapLayer(), nullptr) << "the fish shrinks away with the dimmer";

    // Strikes after the countdown no longer count: one event, one result.
    strike(3);
    EXPECT_EQ(shutter()->getTapCount(), 29);

    const auto amount = static_cast<unsigned long long>(dm->getAreaTotalPoint() * 10.0 * kind);
    const auto gained = stepToResult();
    EXPECT_NEAR(static_cast<double>(gained), -static_cast<double>(amount), 1.0);
    EXPECT_EQ(resultBoard(), "popup05.png");
    EXPECT_EQ(resultText(), "-" + DataManager::numberFormat(amount) + "德");
    stepSeconds(1.0f);
    EXPECT_EQ(engine::testing::findAllByTag(shutter(), kTagCutIn).size(), 1u);
    EXPECT_EQ(shutter()->getTapCount(), 29);
}

TEST_F(ShutterTest, WorriesFlyAndTheFreedSoulHopsOnOddStrikesOnly) {
    openThreeAreas();
    startScene();
    startEventAndTalk();
    auto* freed = dimmer()->getChildByTag(kTagShutterSoul);
    ASSERT_NE(freed, nullptr);
    EXPECT_FALSE(freed->isVisible());
    // The resting place is kept so that a finished hop can be compared with it.
    const auto rest = freed->getPosition();

    strike(1);
    EXPECT_EQ(worries(), 1);
    EXPECT_TRUE(freed->isVisible());
    EXPECT_GT(freed->getPositionY(), rest.y);  // on its way up
    // Long enough for the hop to end; the next strike is then judged from rest.
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(freed->getPositionY(), rest.y);

    strike(1);
    EXPECT_EQ(worries(), 1);
    EXPECT_FLOAT_EQ(freed->getPositionY(), rest.y) << "even strikes do not hop";
    EXPECT_EQ(freed->getNumberOfRunningActions(), 0u);

    // Brings the total to 29, one short of winning, so the dimmer and its worries are still there
    // to count. Strikes 1, 3, 5 and so on to 29 are 15 odd ones, one worry each.
    strike(27);
    EXPECT_EQ(worries(), 15);
    EXPECT_TRUE(played("playEffect se/collect.mp3"));
}

TEST_F(ShutterTest, TenSecondsOfIncomeTimesTheSoulsArea) {
    openThreeAreas();
    startScene();
    ASSERT_NEAR(dm->getAreaTotalPoint(), 12.5, 1e-6);
    // Seeds are tried until the troubled soul comes from area 3.
    for (long seed = 1; seed < 50; ++seed) {
        engine::Random::seed(seed);
        game()->showShutter();
        if (shutter()->getSoulKind() == 3) break;
        game()->removeChildByTag(kTagShutter);
        stepFrames(1);
    }
    ASSERT_EQ(shutter()->getSoulKind(), 3);
    stepSeconds(kIntro);
    stepFrames(1);
    strike(30);
    EXPECT_NEAR(static_cast<double>(stepToResult()), 375.0, 1.0);
    EXPECT_EQ(resultText(), "+375德");
}

TEST_F(ShutterTest, CountdownShowsNineFromTheFirstFrameAndZeroInTheLastSecond) {
    openThreeAreas();
    startScene();
    game()->showShutter();
    stepSeconds(kIntro - 0.1f);
    EXPECT_EQ(tapLayer(), nullptr);
    // The tap layer comes with the countdown at ":", which the picture draws as "10".
    while (!tapLayer()) stepFrames(1);
    // ":" follows "9" in ASCII, so ten fits into a single character of the label.
    EXPECT_EQ(countdown(), ":");
    EXPECT_EQ(tapsLeft(), "30");
    stepFrames(1);
    EXPECT_EQ(countdown(), "9");
    // With the frame before it this is about 8.93 s into the countdown, leaving 1.07, shown as 1.
    // The next steps reach 9.13 s and 9.93 s, both shown as 0 and both before the result.
    stepSeconds(8.9f);
    EXPECT_EQ(countdown(), "1");
    stepSeconds(0.2f);
    EXPECT_EQ(countdown(), "0");
    stepSeconds(0.8f);
    EXPECT_EQ(countdown(), "0");
    EXPECT_EQ(resultText(), "");
}

TEST_F(ShutterTest, TouchesBelowTheEventReachNothing) {
    openThreeAreas();
    startScene();
    game()->showShutter();
    stepSeconds(0.5f);
    // The local has the name of the fixture's method, so the later call needs this->.
    const int souls = this->souls();
    // Both taps fall within the talk, before the event has a fish of its own, so the layer must
    // hold back touches from its first moments.
    engine::testing::tapPoint({320, 150});  // the footer's fish, under the event
    engine::testing::tapPoint({90, 329});   // the area panel's tab
    stepSeconds(1.0f);
    EXPECT_EQ(this->souls(), souls);
    EXPECT_EQ(game()->getAreaOpenFlag(), 0);
    EXPECT_EQ(footer()->getNowTapNum(), 0);
}

// Runs one whole event without striking and says whether an interstitial came.
struct InterstitialRun {
    bool shown = false;
    // Means something only when shown is true; it keeps its default if no interstitial came.
    bool layerGoneFirst = true;
};

class InterstitialTest : public ShutterTest {
protected:
    InterstitialRun runOne(long seed) {
        InterstitialRun run;
        engine::Random::seed(seed);
        host->calls.clear();
        game()->showShutter();
        for (int frame = 0; frame < 30 * 20 && !run.shown; ++frame) {
            const bool present = shutter() != nullptr;
            stepFrames(1);
            if (host->called("adMobShowInter")) {
                run.shown = true;
                run.layerGoneFirst = shutter() == nullptr && present;
            }
        }
        stepSeconds(0.5f);
        return run;
    }
};

TEST_F(InterstitialTest, ComesNowAndThenOnlyAfterTheLayerIsGone) {
    openThreeAreas();
    startScene();
    // A value other than 0, so the check in the loop shows that an interstitial resets the count.
    dm->setAdInstNum(5);
    int shown = 0;
    for (long seed = 1; seed <= 6; ++seed) {
        const auto run = runOne(seed);
        if (!run.shown) continue;
        ++shown;
        EXPECT_TRUE(run.layerGoneFirst) << seed;
        EXPECT_EQ(dm->getAdInstNum(), 0);
    }
    EXPECT_GT(shown, 0);
    // Between one and five of six runs must show one, which rules out both never and every time.
    EXPECT_LT(shown, 6);
}

TEST_F(InterstitialTest, NeverInAFeverNorBeforeTheTutorialIsDone) {
    openThreeAreas();
    startScene();
    dm->addItem(2);
    dm->useItem(2);  // a fever of 40 s: two events fit in it
    for (long seed = 1; seed <= 2; ++seed) EXPECT_FALSE(runOne(seed).shown) << "fever, seed " << seed;
    // Each run without an interstitial steps 20.5 s, so with these five seconds 46 s have passed
    // and the 40 s fever is over.
    stepSeconds(5);
    ASSERT_EQ(dm->isFeverNow(), 0);
    // Puts the tutorial back to an unfinished state, now with no fever running, so only this can
    // hold the interstitial back.
    dm->setTutorialState(19);
    for (long seed = 1; seed <= 6; ++seed) EXPECT_FALSE(runOne(seed).shown) << "tutorial, seed " << seed;
}

// The play screen starts the event on its once-a-second check after 120 s, and only while
// every part of the condition holds.
TEST_F(ShutterTest, StartsOnTheFirstSecondPastTwoMinutes) {
    openThreeAreas();
    startScene();
    stepSeconds(120.0f);
    EXPECT_EQ(shutter(), nullptr);
    // Slightly more than one period of the check, so one is sure to fall after the 120 s.
    stepSeconds(1.05f);
    EXPECT_NE(shutter(), nullptr);
}

// Two minutes of free play: a window that was open restarts the count when it closes.
TEST_F(ShutterTest, CountsItsTwoMinutesFromWhenPlayBecameFree) {
    openThreeAreas();
    startScene();
    stepSeconds(60.0f);
    stage()->showSettingWindow();
    stepSeconds(100.0f);
    ASSERT_EQ(shutter(), nullptr);  // the settings window holds it
    game()->removeChildByTag(kTagSettingLayer);
    stepSeconds(119.0f);
    EXPECT_EQ(shutter(), nullptr);
    stepSeconds(2.05f);
    EXPECT_NE(shutter(), nullptr);
}

// The next event comes after two more minutes of free play, counted from the end of the last.
TEST_F(ShutterTest, NextEventComesTwoMinutesAfterTheLastOneEnded) {
    openThreeAreas();
    startScene();
    startEventAndTalk();
    strike(30);
    stepSeconds(6.0f);
    ASSERT_EQ(shutter(), nullptr);
    stepSeconds(119.0f);
    EXPECT_EQ(shutter(), nullptr);
    stepSeconds(2.05f);
    EXPECT_NE(shutter(), nullptr);
}

// The back key during the countdown asks whether to quit; the countdown waits for the answer
// and the fish counts nothing meanwhile.
TEST_F(ShutterTest, BackKeyDuringTheCountdownPausesItUntilTheQuestionIsAnswered) {
    openThreeAreas();
    startScene();
    startEventAndTalk();
    strike(5);
    stepSeconds(3.0f);
    const std::string before = countdown();
    engine::testing::pressKey(engine::KeyCode::Back);
    ASSERT_NE(game()->getChildByTag(kTagExitWindow), nullptr);
    EXPECT_TRUE(shutter()->isPaused());
    stepSeconds(30.0f);
    EXPECT_NE(shutter(), nullptr);
    EXPECT_EQ(countdown(), before);
    EXPECT_TRUE(resultText().empty());
    EXPECT_FALSE(game()->isAtRest());

    // "No": the event goes on where it stood and can still be won.
    auto* content = game()->getChildByTag(kTagExitWindow)->getChildren().at(0).get();
    auto* noMenu = content->getChildren().back().get();
    ASSERT_TRUE(engine::testing::tapNode(noMenu->getChildren().at(0).get()));
    EXPECT_EQ(game()->getChildByTag(kTagExitWindow), nullptr);
    EXPECT_FALSE(shutter()->isPaused());
    strike(25);
    EXPECT_EQ(shutter()->getTapCount(), 30);
}

// Hands the cases what they need from the fixture, since they are built outside it and cannot
// reach its protected members. The frame counts from 0 once the hold begins.
struct PlayScreen {
    GameScene* game;
    DataManager* dm;
    int frame;
};

// Either function may be null: a state that lasts is set once, and one that would lapse is renewed
// each frame. The name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
struct HoldCase {
    const char* name;
    std::function<void(const PlayScreen&)> atStart;     // just before the 120 s are up
    std::function<void(const PlayScreen&)> everyFrame;  // from then on
};

class ShutterConditionTest : public ShutterTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ShutterConditionTest, NeverStartsWhileAPartOfTheConditionFails) {
    const auto& c = GetParam();
    openThreeAreas();
    startScene();
    // The hold begins a second early, and the five seconds that follow reach 124 s, well past the
    // 121 s by which the event would otherwise have started.
    stepSeconds(119.0f);
    if (c.atStart) c.atStart({game(), dm, 0});
    for (int frame = 0; frame < 30 * 5; ++frame) {
        // Renewed before the step, so the hold is in place when the check runs within that frame.
        if (c.everyFrame) c.everyFrame({game(), dm, frame});
        stepFrames(1);
        ASSERT_EQ(shutter(), nullptr) << c.name << " at frame " << frame;
    }
}

testsupport::RecordingHost* recordingHost() {
    return dynamic_cast<testsupport::RecordingHost*>(NativeLauncher::getHost());
}

// Both times are moved to the current second on each frame, because the clock runs on and a single
// setting would fall behind.
void holdRobberDue(const PlayScreen& p) {
    const int now = static_cast<int>(engine::Clock::now());
    p.dm->setImpedimentTime(now);
    p.dm->setStayImpedimentTime(now);
}

// A tap every tenth frame, three a second, keeps the footer's streak from running out between
// checks.
void keepStriking(const PlayScreen& p) {
    if (p.frame % 10 != 0) return;
    auto* menu = p.game->getFooter()->getChildByTag(kTagFooterMenu);
    ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().at(1).get()));
}

INSTANTIATE_TEST_SUITE_P(
    Holds, ShutterConditionTest,
    ::testing::Values(
        HoldCase{"robber_due", nullptr, holdRobberDue},
        HoldCase{"story_open",
                 [](const PlayScreen& p) { p.game->addChild(engine::Layer::create(), kTagScenario, kTagScenario); },
                 nullptr},
        HoldCase{"settings_open", [](const PlayScreen& p) { p.game->getMainLayer()->showSettingWindow(); }, nullptr},
        HoldCase{"exit_question", [](const PlayScreen& p) { p.game->showCloseAdWindow(); }, nullptr},
        HoldCase{"ad_on_screen", [](const PlayScreen&) { recordingHost()->adShowing = true; }, nullptr},
        HoldCase{"welcome_back",
                 [](const PlayScreen& p) {
                     p.dm->setAwayReport({600, 1234, 0, 0});
                 },
                 nullptr},
        HoldCase{"window_open",
                 [](const PlayScreen& p) { p.game->addChild(SmallLayer::create(), kTagWindow, kTagWindow); }, nullptr},
        HoldCase{"fever",
                 [](const PlayScreen& p) {
                     p.dm->addItem(2);
                     p.dm->useItem(2);
                 },
                 nullptr},
        HoldCase{"tap_streak", nullptr, keepStriking},
        HoldCase{"tutorial_running", [](const PlayScreen& p) { p.dm->setTutorialState(19); }, nullptr},
        HoldCase{"stage_holds_it", [](const PlayScreen& p) { p.game->getMainLayer()->setShutterFlg(false); }, nullptr}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
