// The play screen as a whole: its parts, re-entering it, the back key.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// Checks what the play screen builds and remembers when it is entered, left or asked to quit.
// Player state is written through dm first, because the scene reads it on entry. The scene is then
// stepped through time and judged by its tagged nodes, the calls recorded by host and the saved
// data. A string helper of the scene is tested by itself, with no screen running.
class GameSceneTest : public PlayTest {};

TEST(StrReplace, ReplacesLeftToRightWithoutRescanningTheReplacement) {
    struct Case {
        std::string text, from, to, expected;
    };
    // In the third case the replacement contains the pattern: both x of xx become xx, four in all,
    // while a search restarting inside the inserted text would find x again without end.
    for (const auto& c : std::vector<Case>{
             {"area{n}_pop{n}.png", "{n}", "1off", "area1off_pop1off.png"},
             {"a\\nb", "\\n", "\n", "a\nb"},
             {"xx", "x", "xx", "xxxx"},  // the inserted text is not scanned again
             {"none", "{n}", "3", "none"},
             {"", "{n}", "3", ""},
         }) {
        // strReplace edits its argument in place, so it gets a copy and c.text stays intact for
        // the failure message.
        std::string text = c.text;
        GameScene::strReplace(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST_F(GameSceneTest, FinishedPlayerGetsTheStageHeaderFooterPanelAndKeeper) {
    finishTutorial();
    startScene();
    auto* scene = game();
    EXPECT_NE(scene->getChildByTag(kTagMain), nullptr);
    EXPECT_NE(scene->getChildByTag(kTagHeader), nullptr);
    EXPECT_NE(scene->getChildByTag(kTagFooter), nullptr);
    EXPECT_NE(scene->getChildByTag(kTagAreaLayer), nullptr);
    EXPECT_NE(scene->getChildByTag(kTagHitBox), nullptr);
    EXPECT_NE(stage()->getChildByTag(kTagHakamori), nullptr);
    EXPECT_EQ(scene->getChildByTag(kTagWindow), nullptr);  // the login bonus was taken today
    EXPECT_TRUE(host->called("sendView GameScene"));
    EXPECT_EQ(stage()->getPositionY() + stage()->getContentSize().height, 1136);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
}

TEST_F(GameSceneTest, LoginBonusIsGrantedSavedAndShown) {
    finishTutorial();
    // A last bonus time of 0 makes the bonus due again; it has to be set before the scene starts,
    // since entry grants it.
    dm->setLastLoginBonusTime(0);
    startScene();
    EXPECT_EQ(dm->getTotalLogin(), 1);
    EXPECT_EQ(dm->haveItem(0), 1);  // the first bonus day: a guard item
    ASSERT_TRUE(saved());
    auto* window = game()->getChildByTag(kTagWindow);
    ASSERT_NE(window, nullptr);
    stepSeconds(0.3f);
    EXPECT_EQ(window->getOpacity(), 90);
    // OK closes it.
    auto* ok = window->getChildByTag(kTagWindowOk)->getChildren().at(0).get();
    ASSERT_TRUE(engine::testing::tapNode(ok));
    stepSeconds(0.3f);
    EXPECT_EQ(game()->getChildByTag(kTagWindow), nullptr);
}

// Entering the play screen after the eighth counted session shows a full-screen ad (never in
// a fever) and starts counting again.
struct InterstitialCase {
    const char* name;
    int sessions;
    bool fever, shown;
};
class EntryInterstitialTest : public GameSceneTest, public ::testing::WithParamInterface<InterstitialCase> {};

TEST_P(EntryInterstitialTest, ShowsTheFullScreenAdFromTheEighthOnOutsideAFever) {
    const auto& c = GetParam();
    finishTutorial();
    if (c.fever) {
        // The fruit starts 40 s of fever, far longer than the 1.1 s stepped below, so the ad check
        // falls inside it.
        dm->setFeverFruits(1);
        dm->useItem(2);
    }
    dm->setAdInstNum(c.sessions);
    startScene();
    stepSeconds(1.1f);  // the ad waits for the once-a-second check of the screen at rest
    EXPECT_EQ(host->called("adMobShowInter"), c.shown);
    EXPECT_EQ(dm->getAdInstNum(), c.shown ? 0 : c.sessions);
}

// Seven and eight stand on both sides of the limit; the third case keeps eight and changes the
// fever alone.
INSTANTIATE_TEST_SUITE_P(Sessions, EntryInterstitialTest,
                         ::testing::Values(InterstitialCase{"Seventh", 7, false, false},
                                           InterstitialCase{"Eighth", 8, false, true},
                                           InterstitialCase{"EighthInAFever", 8, true, false}),
                         [](const auto& test) { return std::string(test.param.name); });

class SavedSoulsTest : public GameSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(SavedSoulsTest, ReenteringWithNSavedSoulsShowsNMinusOne) {
    const int waiting = GetParam();
    finishTutorial();
    dm->setCharaNum(waiting);
    startScene();
    // One soul fewer than the saved count is drawn: 20 gives 19, 1 gives none, and 0 must not turn
    // into -1. The count itself stays whole.
    EXPECT_EQ(souls(), waiting > 1 ? waiting - 1 : 0);
    EXPECT_EQ(footer()->getCharaCount(), waiting);
    if (waiting > 1) {
        EXPECT_NE(stage()->getChildByTag(68), nullptr);  // they come back from 68 on
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, SavedSoulsTest, ::testing::Values(0, 1, 2, 20));

// The first press opens the confirmation and neither ends the game nor saves; the second, arriving
// while it is open, does both.
TEST_F(GameSceneTest, BackTwiceQuitsAndSaves) {
    finishTutorial();
    startScene();
    engine::testing::pressKey(engine::KeyCode::Back);
    auto* confirm = game()->getChildByTag(kTagExitWindow);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(host->called("sendView Android_Back_KEY"));
    EXPECT_TRUE(host->called("showNADView"));
    EXPECT_FALSE(engine::Director::instance().isEnding());
    EXPECT_FALSE(saved());

    engine::testing::pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(engine::Director::instance().isEnding());
    EXPECT_TRUE(host->called("hideNADView"));
    EXPECT_TRUE(saved());
}

TEST_F(GameSceneTest, NoClosesTheConfirmationAndTheNextBackOpensItAgain) {
    finishTutorial();
    startScene();
    engine::testing::pressKey(engine::KeyCode::Back);
    auto* confirm = game()->getChildByTag(kTagExitWindow);
    ASSERT_NE(confirm, nullptr);
    // The "No" button sits right of the frame's centre line.
    std::vector<engine::Node*> buttons;
    // The tag search may return other nodes too, so the cast picks out the menu items; comparing
    // their x positions then makes the choice independent of search order.
    for (auto* menu : engine::testing::findAllByTag(confirm, -1))
        if (auto* item = dynamic_cast<engine::MenuItem*>(menu)) buttons.push_back(item);
    ASSERT_EQ(buttons.size(), 2u);
    auto* no = buttons[0]->getPositionX() > buttons[1]->getPositionX() ? buttons[0] : buttons[1];
    ASSERT_TRUE(engine::testing::tapNode(no));
    EXPECT_EQ(game()->getChildByTag(kTagExitWindow), nullptr);
    EXPECT_FALSE(engine::Director::instance().isEnding());
    EXPECT_TRUE(played("playEffect se/click.mp3"));

    // This press must open the confirmation again, not quit: No has returned the back key to its
    // first step.
    engine::testing::pressKey(engine::KeyCode::Back);
    EXPECT_NE(game()->getChildByTag(kTagExitWindow), nullptr);
}

TEST_F(GameSceneTest, MovieHintWigglesWhenAVideoIsReady) {
    finishTutorial();
    host->makeVideoReady(host->settings.movieRewardAppId);
    startScene();
    stepSeconds(1.0f);
    auto* menu = stage()->getChildByTag(kTagMovieAdMenu);
    ASSERT_NE(menu, nullptr);
    // The z-order doubles as a marker here: the menu is found under kTagMovieAdMenu, and
    // kTagMovieAdWiggle is expected as its draw order.
    EXPECT_EQ(menu->getLocalZOrder(), kTagMovieAdWiggle);
    EXPECT_GT(menu->getNumberOfRunningActions(), 0u);
}

}  // namespace
