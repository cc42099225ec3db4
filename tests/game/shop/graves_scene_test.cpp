// The ten graves: the grid, the grave window's four endings (tap message, last-grave
// message, buy, owned), buying, changing, and the review prompt after graves 3, 6 and 9.
#include "tests/game/shop/ShopFixture.h"

#include "game/records/ScenarioLayer.h"
#include "game/ui/Style.h"

namespace shoptest {
namespace {

using namespace Config;
using engine::testing::stepFrames;

// Grave tags run downwards from grave 0's, so grave 3 has the base tag minus 3. Graves count from
// 0 here while the frame names count from 1: grave 0 is drawn with "grave01_...".
int iconTag(int g) { return kTagShopGraveIconGrave0 - g; }
int buttonTag(int g) { return kTagShopGraveButtonGrave0 - g; }

// Each test first builds a save and opens the shop through startWith, then taps a cell and reads
// the window through the helpers below. The helpers look nodes up afresh on each call, so they
// follow windows that open and close.
class GravesTest : public ShopTest {
protected:
    // The main grave level, taps so far, points, and how many areas are open.
    void startWith(int mainLv, int taps, unsigned long long points, int openAreas = 0, int reviewFlg = 0) {
        // The grave in use is set equal to the highest one owned. Taps and points go in as decimal
        // strings. _unlockArea is the index of the last open area, so 10 open areas give 9 and
        // none gives -1.
        engine::ValueMap fields{{"_mainLv", engine::Value(mainLv)},
                                {"_mainGrave", engine::Value(mainLv)},
                                {"_totalTaped", engine::Value(std::to_string(taps))},
                                {"_point", engine::Value(std::to_string(points))},
                                {"_unlockArea", engine::Value(openAreas - 1)},
                                {"_reviewFlg", engine::Value(reviewFlg)}};
        // Each open area needs its own pair of entries, numbered from 0.
        for (int a = 0; a < openAreas; ++a) {
            fields["_areaNum" + std::to_string(a)] = engine::Value(0);  // no income to disturb the sums
            fields["_areaLv" + std::to_string(a)] = engine::Value(1);
        }
        // The state has to be loaded before the shop is created, because the grid is built from
        // it.
        loadState(fields);
        startShop();
    }
    // The lock is a child of the icon. Null means either no lock or no icon, so a test for a
    // missing lock says nothing about the icon itself.
    engine::Node* iconLock(int g) const {
        auto* icon = cell(iconTag(g));
        return icon ? icon->getChildByTag(kTagWindowPicture) : nullptr;
    }
    // The red message or plain picture at the bottom of the window (not a menu), or nullptr.
    engine::Node* bottomElement() const {
        // The action menu and the closing message or picture share one tag, so the type decides: a
        // menu yields null here and is reached through actionButton() instead.
        auto* node = window() ? window()->getChildByTag(kTagWindowOk) : nullptr;
        return dynamic_cast<engine::Menu*>(node) ? nullptr : node;
    }
    // Gives "(none)" when there is no window, or when a menu or a picture stands at the bottom, so
    // a failed comparison prints text instead of dereferencing null.
    std::string bottomText() const {
        auto* label = dynamic_cast<engine::Label*>(bottomElement());
        return label ? label->getString() : std::string("(none)");
    }
    // The review prompt's menu of cancel and review (it shares its tag with the picture).
    engine::Menu* reviewMenu() const {
        // Looking up by tag alone could return the picture, so the children are filtered by type
        // as well. The prompt must be open, since reviewWindow() is dereferenced unchecked.
        for (const auto& child : reviewWindow()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()); menu && menu->getTag() == kTagWindowPicture)
                return menu;
        return nullptr;
    }
    // The review prompt carries the same tag as a grave window; only its marker child tells them
    // apart. That is why window() cannot be used to ask whether the prompt is showing.
    engine::Node* reviewWindow() const {
        for (const auto& child : shop()->getChildren())
            if (child->getTag() == kTagWindow && child->getChildByTag(kTagWindowMarker)) return child.get();
        return nullptr;
    }
};

TEST_F(GravesTest, GridShowsOwnedNextAndUnknownGraves) {
    // At level 0 only grave 0 is owned, grave 1 is the next on offer and graves 2 to 9 stay
    // unknown.
    startWith(0, 0, 0);
    EXPECT_TRUE(hasText(content(), "※换成别的坟墓，敲木鱼得到的德也不会变少"));
    EXPECT_EQ(frameOf(iconTag(0)), "grave01_icon01.jpg");
    // The icon01 picture stands for an owned grave and icon02 for the next one, not yet bought.
    EXPECT_EQ(frameOf(iconTag(1)), "grave02_icon02.jpg");
    EXPECT_TRUE(iconLock(1)) << "grave 1 wants 100 taps";
    for (int g = 2; g < 10; ++g) {
        EXPECT_EQ(frameOf(iconTag(g)), "unknown_icon.jpg") << g;
        EXPECT_FALSE(cell(buttonTag(g))->isVisible()) << g;
    }
    EXPECT_TRUE(cell(buttonTag(0))->isVisible());
    EXPECT_TRUE(cell(buttonTag(1))->isVisible());
    // Rows of four, four and two, 145 apart.
    EXPECT_EQ(cell(iconTag(0))->getPositionX(), 102);
    EXPECT_EQ(cell(iconTag(3))->getPositionX(), 537);
    EXPECT_EQ(cell(iconTag(0))->getPositionY() - cell(iconTag(4))->getPositionY(), 145);
    // Grave 9 is the second of the third row (9 = 4 + 4 + 1), so x is 102 + 145 = 247.
    EXPECT_EQ(cell(iconTag(9))->getPositionX(), 247);
}

TEST_F(GravesTest, TheNextGraveBeforeEnoughTapsAsksForTheRest) {
    // With a million points against a price of 500, only the missing taps can hold the purchase
    // back.
    startWith(0, 0, 1'000'000);
    ASSERT_TRUE(tapCell(buttonTag(1)));
    EXPECT_EQ(bottomText(), "再敲100次木鱼即可解锁");
    auto* message = dynamic_cast<engine::Label*>(bottomElement());
    ASSERT_TRUE(message);
    EXPECT_EQ(message->getTextColor(), style::kWarning);
    EXPECT_FALSE(actionButton());
    EXPECT_TRUE(hasText(window(), "500德"));
}

TEST_F(GravesTest, TheLastGraveWaitsForEveryAreaWhateverTheTaps) {
    // Taps and points are ample and nine of the ten areas are open, which leaves the tenth area as
    // the one unmet condition. The icon shows no lock even so; the window alone tells the player.
    startWith(8, 8800, 2'000'000'000'000ULL, 9);
    EXPECT_FALSE(iconLock(9));
    ASSERT_TRUE(tapCell(buttonTag(9)));
    EXPECT_EQ(bottomText(), "开放全部地区后解锁");
    EXPECT_FALSE(actionButton());

    DataManager::resetForTesting();
    // The same player with the tenth area open gets the action button.
    startWith(8, 8800, 2'000'000'000'000ULL, 10);
    ASSERT_TRUE(tapCell(buttonTag(9)));
    EXPECT_TRUE(actionButton());
}

TEST_F(GravesTest, TheGraveInUseShowsSoAndAnotherOwnedGraveOffersTheChange) {
    // Level 2 means graves 0, 1 and 2 are owned, with 2 in use.
    startWith(2, 500, 0);
    ASSERT_TRUE(tapCell(buttonTag(2)));
    auto* inUse = dynamic_cast<engine::Sprite*>(bottomElement());
    ASSERT_TRUE(inUse);
    EXPECT_EQ(inUse->getFrameName(), "b_extend03.png");
    EXPECT_FALSE(actionButton());
    ASSERT_TRUE(window()->getChildByTag(kTagWindowSeal));
    EXPECT_FLOAT_EQ(window()->getChildByTag(kTagWindowSeal)->getScale(), 0.7f);
    // Taken away by hand so that window() and actionButton() below can only find the window of the
    // next tap.
    shop()->removeChild(window());
    stepFrames(1);

    ASSERT_TRUE(tapCell(buttonTag(1)));
    ASSERT_TRUE(actionButton());
    // Noted before the change, because switching between owned graves must leave their icons as
    // they were.
    const std::vector<std::string> icons{frameOf(iconTag(0)), frameOf(iconTag(1)), frameOf(iconTag(2))};
    press(actionButton());
    // The grave in use moves to 1 while the highest level owned stays at 2.
    EXPECT_EQ(dm->getMainGrave(), 1);
    EXPECT_EQ(dm->getMainLv(), 2);
    // loadState deletes the file once it is read, so this value comes from a save made since then.
    EXPECT_EQ(engine::valueAt(savedMap(), "_mainGrave").asInt(), 1);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    stepFrames(8);
    EXPECT_FALSE(window());
    EXPECT_EQ((std::vector<std::string>{frameOf(iconTag(0)), frameOf(iconTag(1)), frameOf(iconTag(2))}), icons);
}

TEST_F(GravesTest, BuyingTheNextGraveRaisesTheLevelSavesAndOffersTheOneAfter) {
    // Both conditions are met exactly, 100 taps and 500 points, so the limits are inclusive and
    // the balance ends at 0.
    startWith(0, 100, 500);
    EXPECT_FALSE(iconLock(1));
    ASSERT_TRUE(tapCell(buttonTag(1)));
    press(actionButton());
    EXPECT_EQ(dm->getMainLv(), 1);
    EXPECT_EQ(dm->getMainGrave(), 1);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_NE(dm->getStory(9), 0) << "grave 1's episode is listed as seen";
    auto* story = dynamic_cast<ScenarioLayer*>(shop()->getChildByTag(kTagScenario));
    ASSERT_TRUE(story) << "grave 1's story plays over the shop";
    // A grave's episode number is its index plus 8, here 1 + 8 = 9.
    EXPECT_EQ(story->getEpisode(), 9);
    EXPECT_EQ(story->getLocalZOrder(), kTagScenario);
    const auto saved = savedMap();
    EXPECT_EQ(engine::valueAt(saved, "_mainLv").asInt(), 1);
    EXPECT_EQ(engine::valueAt(saved, "_point").asString(), "0");
    // The purchase redraws the grid in place: grave 1 turns to its owned picture, grave 2 becomes
    // the next on offer and grave 3 stays hidden.
    EXPECT_EQ(frameOf(iconTag(1)), "grave02_icon01.jpg");
    EXPECT_EQ(frameOf(iconTag(2)), "grave03_icon02.jpg");
    EXPECT_TRUE(iconLock(2)) << "grave 2 wants 500 taps";
    EXPECT_TRUE(cell(buttonTag(2))->isVisible());
    EXPECT_FALSE(cell(buttonTag(3))->isVisible());
    stepFrames(8);
    EXPECT_FALSE(window());
    EXPECT_FALSE(reviewWindow());
}

TEST_F(GravesTest, TooFewPointsForAGraveChangeNothing) {
    // One point short of the price of 500, with the taps already sufficient. The button can still
    // be pressed; the refusal is a different sound, and the window stays open.
    startWith(0, 100, 499);
    ASSERT_TRUE(tapCell(buttonTag(1)));
    press(actionButton());
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    EXPECT_EQ(dm->getMainLv(), 0);
    EXPECT_EQ(dm->getCurrentPoint(), 499u);
    EXPECT_TRUE(actionButton());
}

// Graves 4 and 7 ask for a review once their story is over, never beneath it; the ending
// (grave 10) is let be, and the question waits for the next visit to the shop.
TEST_F(GravesTest, ReviewPromptWaitsForTheStoryAndAfterTheEndingForTheNextVisit) {
    // The grave is an index from 0. The two flags say when the prompt is expected: once the story
    // ends, or on the next visit to the shop.
    struct Case {
        int grave, reviewFlg;
        bool afterStory, nextVisit;
    };
    // Grave 6 asks after its story, grave 5 does not ask at all, and grave 9 puts the question off
    // to the next visit. A review flag of 1 silences both graves that would ask.
    for (const Case c : {Case{6, 0, true, false}, Case{6, 1, false, false}, Case{5, 0, false, false},
                         Case{9, 0, false, true}, Case{9, 1, false, false}}) {
        // Labels a failure with grave and flag in one number: grave 6 with flag 1 reads 61.
        SCOPED_TRACE(c.grave * 10 + c.reviewFlg);
        DataManager::resetForTesting();
        // Read from the game's own table, so the player holds exactly the price whatever the table
        // says.
        const auto price = std::stoull(
            engine::valueAt(
                engine::FileUtils::instance().getValueVectorFromFile("grave.plist").at(c.grave).asValueMap(), "price")
                .asString());
        // Each player stands one level below the grave to be bought. Grave 9 also needs all ten
        // areas open, or its window would offer no button.
        startWith(c.grave - 1, 8800, price, c.grave == 9 ? 10 : 0, c.reviewFlg);
        ASSERT_TRUE(tapCell(buttonTag(c.grave)));
        press(actionButton());
        ASSERT_EQ(dm->getMainLv(), c.grave);
        auto* story = dynamic_cast<ScenarioLayer*>(shop()->getChildByTag(kTagScenario));
        ASSERT_TRUE(story);
        EXPECT_EQ(story->getEpisode(), c.grave + 8);
        engine::testing::stepSeconds(5.0f);
        EXPECT_FALSE(reviewWindow()) << "beneath the story";
        // Ended by hand; the pointer is still used after the five seconds above, so the story must
        // not have finished by itself.
        story->endScenario();
        engine::testing::stepSeconds(1.0f);
        EXPECT_EQ(reviewWindow() != nullptr, c.afterStory);

        startShop();  // the next visit
        engine::testing::stepSeconds(1.5f);
        EXPECT_EQ(reviewWindow() != nullptr, c.nextVisit);
        startShop();  // asked once
        engine::testing::stepSeconds(1.5f);
        // For grave 9 the prompt came on the previous visit and was left unanswered, yet it does
        // not return.
        EXPECT_FALSE(reviewWindow());
    }
}

TEST_F(GravesTest, ReviewGoesToTheStoreEachTimeAndRemembersCancelDoesNot) {
    startWith(3, 1200, 0);
    // Opened directly, without buying a grave, so only the prompt's own buttons are tested.
    shop()->showReviewWindow();
    stepFrames(8);
    auto* menu = reviewMenu();
    ASSERT_TRUE(menu);
    press(menu->getChildByName("review"));
    press(menu->getChildByName("review"));
    // Two presses make two requests, each with the package id the fixture put in the host's
    // settings.
    EXPECT_EQ(host->callsNamed("openReview"),
              (std::vector<testsupport::HostCall>{{"openReview", {kPackageId}}, {"openReview", {kPackageId}}}));
    EXPECT_EQ(dm->getReviewFlg(), 1);
    EXPECT_EQ(engine::valueAt(savedMap(), "_reviewFlg").asInt(), 1);
    EXPECT_TRUE(reviewWindow()) << "the prompt stays open";

    DataManager::resetForTesting();
    startWith(3, 1200, 0);
    shop()->showReviewWindow();
    stepFrames(8);
    press(reviewMenu()->getChildByName("cancel"));
    EXPECT_TRUE(played("playEffect se/click.mp3"));
    stepFrames(8);
    EXPECT_FALSE(reviewWindow());
    // Cancelling leaves the flag at 0, whereas a press on review sets it to 1, the value that
    // keeps the prompt away in the test above.
    EXPECT_EQ(dm->getReviewFlg(), 0);
}

}  // namespace
}  // namespace shoptest
