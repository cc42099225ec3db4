// The area panel: cells, "+" buttons, the area window and buying followers.
#include "tests/game/play/PlayFixture.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/play/HeaderLayer.h"
#include "game/records/ScenarioLayer.h"
#include "game/ui/Style.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

class AreaTest : public PlayTest {
protected:
    engine::Node* panel() const { return game()->getChildByTag(kTagAreaLayer); }
    engine::Node* content() const {
        auto* scroll = panel()->getChildByTag<engine::ScrollView>(kTagAreaScroll);
        return scroll->getInnerContainer()->getChildByTag(kTagAreaContent);
    }
    engine::Node* plus(int area) const { return content()->getChildByTag(kTagAreaPlusArea0 - area); }
    engine::Sprite* cell(int area) const { return content()->getChildByTag<engine::Sprite>(kTagAreaCellArea0 - area); }
    std::string label(int tag) const {
        auto* l = content()->getChildByTag<engine::Label>(tag);
        return l ? l->getString() : "";
    }
    engine::Node* window() const { return game()->getChildByTag(kTagWindow); }
    // The window's labels in the order they are added: name, price, level, description.
    std::vector<std::string> windowTexts() const {
        std::vector<std::string> texts;
        for (const auto& child : window()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child.get())) texts.push_back(l->getString());
        return texts;
    }
    std::vector<engine::Label*> windowLabels() const {
        std::vector<engine::Label*> labels;
        for (const auto& child : window()->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child.get())) labels.push_back(l);
        return labels;
    }
    engine::Node* followerButton() const {
        auto* menu = window()->getChildByTag(kTagWindowOk);
        return menu ? menu->getChildren().at(0).get() : nullptr;
    }
    void openPanel() {
        auto* tab = panel()->getChildByTag(kTagAreaMenu)->getChildByName("maenToggle");
        ASSERT_TRUE(engine::testing::tapNode(tab));
        stepSeconds(0.4f);
        ASSERT_EQ(game()->getAreaOpenFlag(), 1);
    }
    void openWindow(int area) {
        openPanel();
        ASSERT_TRUE(engine::testing::tapNode(plus(area)));
        stepSeconds(0.3f);  // the window grows in
        ASSERT_NE(window(), nullptr);
    }
};

TEST_F(AreaTest, NewPlayerSeesLockedCellsAndOnlyAreaZerosPlus) {
    startScene();  // a new player: the tutorial state is 0
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(plus(i)->isVisible()) << "closed, " << i;  // under the footer
    for (int line = 0; line < 3; ++line) {
        stepSeconds(1.1f);
        engine::testing::tapPoint({320, 700});
    }
    openPanel();
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(cell(i), nullptr) << i;
        EXPECT_EQ(cell(i)->getFrameName(), "base00.png") << i;
        EXPECT_EQ(plus(i)->isVisible(), i == 0) << i;
    }
    EXPECT_EQ(content()->getChildByTag(kTagAreaName), nullptr);
}

TEST_F(AreaTest, FirstFollowerOfAreaZeroCostsFifteenUnlocksItAndClosesTheWindow) {
    startScene();  // a new player is given 15 points
    EXPECT_EQ(dm->getCurrentPoint(), 15u);
    // The keeper's first three lines; then the tutorial lets the panel open.
    for (int line = 0; line < 3; ++line) {
        stepSeconds(1.1f);
        engine::testing::tapPoint({320, 700});
    }
    openWindow(0);
    EXPECT_EQ(windowTexts().at(1), "15德");
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_EQ(dm->getUnlockArea(), 0);
    EXPECT_EQ(dm->getAreaNum(0), 1);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    EXPECT_TRUE(plus(1)->isVisible());
    EXPECT_NE(cell(0)->getFrameName(), "base00.png");
    EXPECT_EQ(label(kTagAreaCountArea0), "信徒1位");
    EXPECT_EQ(label(kTagAreaIncomeArea0), "0.1/秒");
    EXPECT_EQ(game()->getChildByTag(kTagScenario), nullptr);  // no story during the tutorial
}

TEST_F(AreaTest, BuyingInAnOpenAreaUpdatesTheCellAndKeepsTheWindowOpen) {
    finishTutorial();
    dm->addCurrentPoint(100);
    startScene();
    openWindow(0);
    EXPECT_EQ(windowTexts().at(1), "17德");
    EXPECT_EQ(windowTexts().at(2), "信徒：1位");
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));
    EXPECT_EQ(dm->getAreaNum(0), 2);
    EXPECT_EQ(label(kTagAreaCountArea0), "信徒2位");
    EXPECT_EQ(label(kTagAreaIncomeArea0), "0.2/秒");
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(windowTexts().at(1), "20德");
    EXPECT_EQ(windowTexts().at(2), "信徒：2位");
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_areaNum0").asInt(), 2);
}

TEST_F(AreaTest, NotEnoughPointsTurnsThePriceRedAndChangesNothing) {
    finishTutorial();
    startScene();
    openWindow(0);
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));
    EXPECT_EQ(dm->getAreaNum(0), 1);
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    engine::Label* price = windowLabels().at(1);
    ASSERT_EQ(price->getString(), "17德");
    EXPECT_EQ(price->getTextColor(), style::kWarning);
    stepSeconds(0.6f);
    EXPECT_EQ(price->getTextColor(), style::kInk);
    EXPECT_FALSE(saved());
}

TEST_F(AreaTest, TwentiethFollowerShowsTheShopsNewBadge) {
    finishTutorial();
    // One follower from finishTutorial() and 17 turns of the loop, i = 1 to 17, make 18.
    for (int i = 1; i < 18; ++i) dm->addAreaNum(0);  // 18 followers
    dm->addCurrentPoint(10000);
    startScene();
    openWindow(0);
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));  // the 19th
    // The badge belongs to the step from 19 to 20; one purchase earlier there must be none.
    EXPECT_EQ(game()->getChildByTag(kTagNewExercises), nullptr);
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));  // the 20th
    EXPECT_EQ(dm->getAreaNum(0), 20);
    auto* badge = game()->getChildByTag<engine::Sprite>(kTagNewExercises);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getFrameName(), "new.png");
    EXPECT_FALSE(badge->isFlippedX());
}

// The window's three buttons: one follower, ten, or as many as the virtue pays for; a button
// that cannot buy is greyed and its cost in red.
TEST_F(AreaTest, BuysOneTenOrAsManyAsAffordableAndGreysWhatCannotBuy) {
    finishTutorial();
    const unsigned long long ten = dm->getAreaBulkPoint(0, 10);
    dm->addCurrentPoint(ten + 5);  // ten, and not an eleventh
    startScene();
    openWindow(0);
    auto* menu = window()->getChildByTag(kTagWindowOk);
    ASSERT_EQ(menu->getChildren().size(), 3u);
    auto button = [menu](int k) { return dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().at(k).get()); };
    auto greyed = [&](int k) { return button(k)->getNormalImage()->getColor() != engine::colors::kWhite; };
    EXPECT_FALSE(greyed(0));
    EXPECT_FALSE(greyed(1));
    EXPECT_FALSE(greyed(2));
    const auto texts = windowTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), DataManager::numberFormat(ten) + "德"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "10位 " + DataManager::numberFormat(ten) + "德"), texts.end());

    ASSERT_TRUE(engine::testing::tapNode(button(1)));
    EXPECT_EQ(dm->getAreaNum(0), 11);
    EXPECT_EQ(dm->getCurrentPoint(), 5u);
    EXPECT_EQ(windowTexts().at(2), "信徒：11位");
    EXPECT_EQ(label(kTagAreaCountArea0), "信徒11位");
    EXPECT_TRUE(greyed(0));
    EXPECT_TRUE(greyed(1));
    EXPECT_TRUE(greyed(2));
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_areaNum0").asInt(), 11);

    // Nothing affordable: "most" buys nothing and says so.
    ASSERT_TRUE(engine::testing::tapNode(button(2)));
    EXPECT_EQ(dm->getAreaNum(0), 11);
    dm->addCurrentPoint(dm->getAreaBulkPoint(0, 3));
    stepSeconds(0.6f);
    ASSERT_TRUE(engine::testing::tapNode(button(2)));
    EXPECT_EQ(dm->getAreaNum(0), 14);
}

// Every cell shows the next price, green when the virtue held pays for it, red when not, and
// changes as virtue comes in; the next locked area shows what unlocks it.
TEST_F(AreaTest, CellsShowTheNextPriceAndWhetherItIsAffordable) {
    finishTutorial();
    startScene();
    auto* price = content()->getChildByTag<engine::Label>(kTagAreaPriceArea0);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "下一位17德");
    const auto red = price->getTextColor();
    auto* unlock = content()->getChildByTag<engine::Label>(kTagAreaPriceArea0 - 1);
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->getString(), "解锁100德");
    EXPECT_EQ(content()->getChildByTag(kTagAreaPriceArea0 - 2), nullptr);
    dm->addCurrentPoint(17);
    stepSeconds(1.05f);
    EXPECT_NE(price->getTextColor(), red);
    EXPECT_EQ(unlock->getTextColor(), red);
}

// Late in the game a follower costs twenty figures (the price stops at the largest number a
// save holds): the cell's price stays inside its cell and each button's cost under its button.
TEST_F(AreaTest, TwentyFigurePricesStayInsideTheirCellAndUnderTheirButton) {
    finishTutorial();
    for (int n = 0; n < 299; ++n) dm->addAreaNum(0);
    ASSERT_EQ(DataManager::numberFormat(dm->getAreaNumPoint(0)).size(), 26u);
    dm->addCurrentPoint(1000);
    startScene();
    auto* price = content()->getChildByTag<engine::Label>(kTagAreaPriceArea0);
    ASSERT_NE(price, nullptr);
    EXPECT_LE(price->getBoundingBox().getMaxX(), cell(0)->getBoundingBox().getMaxX());

    openWindow(0);
    std::vector<engine::Rect> costs;  // the three labels right under the buttons
    auto* menu = window()->getChildByTag(kTagWindowOk);
    const float under = menu->getChildren().at(0)->getBoundingBox().getMinY();
    for (auto* label : windowLabels())
        if (label->getBoundingBox().getMaxY() <= under + 1 && label->getBoundingBox().getMaxY() > under - 20)
            costs.push_back(label->getBoundingBox());
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_FALSE(costs[0].intersectsRect(costs[1]));
    EXPECT_FALSE(costs[1].intersectsRect(costs[2]));
}

// The parameter is the grave's level, 0 before the first upgrade and 1 after it.
class AreaTwoTest : public AreaTest, public ::testing::WithParamInterface<int> {};

TEST_P(AreaTwoTest, WindowDemandsTheFirstGraveUpgrade) {
    const int mainLv = GetParam();
    finishTutorial();
    dm->setAreaUnlock(1);
    if (mainLv > 0) dm->addMainLv();
    startScene();
    openWindow(2);
    const auto texts = windowTexts();
    const bool notice = std::find(texts.begin(), texts.end(), "升级一次坟墓后解锁") != texts.end();
    EXPECT_EQ(notice, mainLv == 0);
    EXPECT_EQ(window()->getChildByTag(kTagWindowOk) != nullptr, mainLv > 0);
}

INSTANTIATE_TEST_SUITE_P(MainLevels, AreaTwoTest, ::testing::Values(0, 1));

TEST_F(AreaTest, UnlockingAnAreaAfterTheTutorialSavesAndShowsTheBadge) {
    finishTutorial();
    dm->addCurrentPoint(100);
    startScene();
    openWindow(1);
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));
    EXPECT_EQ(dm->getUnlockArea(), 1);
    // The 100 points added above are just enough: area 1 takes them all.
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(plus(2)->isVisible());
    EXPECT_NE(game()->getChildByTag(kTagNewExercises), nullptr);
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_unlockArea").asInt(), 1);
}

TEST_F(AreaTest, UnlockingAnAreaAfterTheTutorialPlaysItsEpisodeAndDatesIt) {
    finishTutorial();
    dm->addCurrentPoint(100);
    startScene();
    openWindow(1);
    ASSERT_TRUE(engine::testing::tapNode(followerButton()));
    stepFrames(1);
    auto* story = game()->getChildByTag<ScenarioLayer>(kTagScenario);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getEpisode(), 0);  // area 1 tells episode 0
    EXPECT_EQ(dm->getStory(0), DataManager::today());
    EXPECT_TRUE(played("playMusic bgm/story.mp3"));

    // The story shows its own points bar over the screen's; the income is still paid once.
    const auto before = dm->getCurrentPoint();
    const double rate = dm->getAreaTotalPoint();
    stepSeconds(20);
    const double gained = static_cast<double>(dm->getCurrentPoint() - before);
    // The margin is one second's income plus one point. At area 0's rate of 0.1 alone, 20 s bring
    // 2 with a margin of 1.1; paid twice it would be 4 and fail.
    EXPECT_NEAR(gained, rate * 20, rate + 1);
}

TEST_F(AreaTest, OpeningTheAreaPanelDisablesTheStageButtonsUntilItCloses) {
    finishTutorial();
    startScene();
    const float closedY = panel()->getPositionY();
    openPanel();
    // Risen to the header's foot.
    auto* tab = panel()->getChildByTag(kTagAreaMenu)->getChildByName("maenToggle");
    const float lift = panel()->getPositionY() - closedY;
    EXPECT_GT(lift, 300);
    EXPECT_NEAR(tab->getWorldBoundingBox().getMaxY(), game()->getHeader()->getPositionY(), 1.0f);
    EXPECT_FALSE(stage()->getChildByTag<engine::Menu>(kTagSettingMenu)->isEnabled());
    auto* hitBox = game()->getChildByTag(kTagHitBox);
    ASSERT_NE(hitBox, nullptr);
    EXPECT_FLOAT_EQ(hitBox->getContentSize().height, 229 + lift);

    ASSERT_TRUE(engine::testing::tapNode(tab));
    stepSeconds(0.4f);
    EXPECT_EQ(game()->getAreaOpenFlag(), 0);
    EXPECT_FLOAT_EQ(panel()->getPositionY(), closedY);
    EXPECT_TRUE(stage()->getChildByTag<engine::Menu>(kTagSettingMenu)->isEnabled());
    EXPECT_FLOAT_EQ(game()->getChildByTag(kTagHitBox)->getContentSize().height, 229);
}

}  // namespace

namespace {

class AreaScrollTest : public AreaTest {
protected:
    engine::ScrollView* scroll() const { return panel()->getChildByTag<engine::ScrollView>(kTagAreaScroll); }
    // Works in world coordinates, so the result can be compared with cells that sit inside the
    // scrolled container.
    float footerButtonsTop() const {
        float top = 0;
        for (const auto& item : footer()->getChildByTag(kTagFooterMenu)->getChildren())
            top = std::max(top, item->getWorldBoundingBox().getMaxY());
        return top;
    }
    void dragToTheEnd() {
        // Six drags of 400 ask for up to 2400 units, and the list stops at its own end. The wait
        // lets it come to rest before positions are read.
        for (int i = 0; i < 6; ++i) engine::testing::drag({320, 300}, {320, 700});
        stepSeconds(2);
    }
};

// Dragged as far as it goes, the last row (areas 9 and 10) stands fully above the footer's
// buttons; it used to stay half behind them.
TEST_F(AreaScrollTest, EveryRowCanBeScrolledAboveTheFooter) {
    finishTutorial();
    startScene();
    openPanel();
    dragToTheEnd();
    // Areas are counted from 0 in the code, so 8 and 9 are the last row and the message adds 1.
    for (int area : {8, 9})
        EXPECT_GE(cell(area)->getWorldBoundingBox().getMinY(), footerButtonsTop()) << "area " << area + 1;
    // ...and no further than needed: the list does not run on into empty space.
    EXPECT_LT(cell(9)->getWorldBoundingBox().getMinY(), footerButtonsTop() + 40);
}

// Open, the panel shows two and a half rows or more above the footer's buttons.
TEST_F(AreaScrollTest, OpenPanelShowsTwoAndAHalfRows) {
    finishTutorial();
    startScene();
    openPanel();
    const float row = cell(0)->getContentSize().height + 10;
    const float shown = scroll()->getWorldBoundingBox().getMaxY() - footerButtonsTop();
    EXPECT_GE(shown, 2.5f * row);
}

TEST_F(AreaScrollTest, ClosingAfterScrollingShowsTheFirstRowsInTheStrip) {
    finishTutorial();
    startScene();
    openPanel();
    const auto top = scroll()->getInnerContainerPosition();
    dragToTheEnd();
    // Proves that the list did move; otherwise the last check would hold without anything having
    // been put back.
    ASSERT_NE(scroll()->getInnerContainerPosition().y, top.y);
    auto* tab = panel()->getChildByTag(kTagAreaMenu)->getChildByName("maenToggle");
    ASSERT_TRUE(engine::testing::tapNode(tab));
    stepSeconds(0.4f);
    ASSERT_EQ(game()->getAreaOpenFlag(), 0);
    // The closed panel's top row is area 1's (the player's own).
    const auto viewTop = scroll()->getWorldBoundingBox().getMaxY();
    // Closing has to return the list to its start: the top edge of area 0's cell meets the top of
    // the view, within 1 unit.
    EXPECT_NEAR(cell(0)->getWorldBoundingBox().getMaxY(), viewTop, 1.0f);
}

}  // namespace

namespace {

class AreaStoryTest : public AreaTest {
protected:
    ScenarioLayer* story() const { return game()->getChildByTag<ScenarioLayer>(kTagScenario); }
    // Area 1 unlocked after the tutorial: its episode plays over the play screen.
    void unlockAreaOne() {
        finishTutorial();
        dm->addCurrentPoint(100);
        startScene();
        openWindow(1);
        ASSERT_TRUE(engine::testing::tapNode(followerButton()));
        stepFrames(1);
        ASSERT_NE(story(), nullptr);
    }
};

// A story started during a fever keeps its own music: the fever's waits for the story's end.
TEST_F(AreaStoryTest, StoryOwnsItsMusicDuringAFever) {
    dm->addItem(2);
    dm->useItem(2);
    unlockAreaOne();
    stepSeconds(2.0f);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/story.mp3");
    story()->endScenario();
    stepFrames(2);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/fever.mp3");
}

// The story covers the whole screen, so nothing of the list or the footer shows beneath its
// speech box; the back key ends it (and its music) before it asks about quitting.
TEST_F(AreaStoryTest, StoryCoversTheScreenAndTheBackKeyEndsItFirst) {
    unlockAreaOne();
    stepSeconds(1.0f);
    auto* stage = story()->getChildren().front().get();
    bool covered = false;
    for (const auto& child : stage->getChildren())
        if (auto* cover = dynamic_cast<engine::LayerColor*>(child.get()))
            covered = covered ||
                      (cover->getDisplayedOpacity() == 255 && cover->getWorldBoundingBox().containsPoint({320, 60}) &&
                       cover->getWorldBoundingBox().containsPoint({320, 1100}));
    EXPECT_TRUE(covered);

    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(2);
    EXPECT_EQ(story(), nullptr);
    EXPECT_EQ(game()->getChildByTag(kTagExitWindow), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    engine::testing::pressKey(engine::KeyCode::Back);
    EXPECT_NE(game()->getChildByTag(kTagExitWindow), nullptr);
}

}  // namespace
