// The flower window: which kind it marks and chooses, the counts, offering a flower, and the
// keeper's present, which shares its sheet.
#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

constexpr int kDay = 86400;

// Two things are followed here that can differ: the marker, which is only a node in the window,
// and the choice, which dm keeps as the fever number. With no flower in force, opening the window
// or tapping a kind sets both. While one is in force only the marker moves and the choice stays
// with the flower on the grave.
class FlowerWindowTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The flower button is disabled until the tutorial is finished, so openWindow depends on
        // this.
        finishTutorial();
        dm->setLastHakamoriBonusTime(kStart + kDay);  // the keeper keeps its present
    }
    // Gives `count` flowers of `kind` (0-7).
    void give(int kind, int count) {
        // Flower kinds 0-7 are the items 10-17, added one at a time.
        for (int i = 0; i < count; ++i) dm->addItem(10 + kind);
    }
    // Offers one flower of `kind` as if from an earlier visit of the window.
    void offerEarlier(int kind) {
        give(kind, 1);
        // The kind must be set before useItem(4), which offers whichever kind the fever number
        // names. The flower given above is the one spent.
        dm->setFeverNumber(kind);
        dm->useItem(4);
    }
    void openWindow() {
        auto* menu = stage()->getChildByTag(kTagFlowerMenu);
        // A failed ASSERT leaves only this helper, and the calling test goes on with its next
        // line.
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().front().get()));
        stepSeconds(0.3f);
        ASSERT_NE(window(), nullptr);
    }
    // The window hangs on the game, not on the stage, and is null while closed. The helpers below
    // dereference it, so they may be called only after a window has opened.
    engine::Node* window() const { return game()->getChildByTag(kTagWindow); }
    engine::Node* marker() const { return window()->getChildByName("select"); }
    engine::MenuItem* flowerButton(int kind) const {
        for (const auto& child : window()->getChildren()) {
            // The window holds several menus, and the tag picks out the one with the flower kinds.
            // Its items are found by name, with the kind as the last digit.
            if (!dynamic_cast<engine::Menu*>(child.get()) || child->getTag() != kTagWindowPicture) continue;
            return child->getChildByName<engine::MenuItem>("item_detail" + std::to_string(kind));
        }
        return nullptr;
    }
    engine::MenuItemSprite* offerButton() const {
        auto* menu = window()->getChildByTag(kTagWindowOk);
        return menu ? dynamic_cast<engine::MenuItemSprite*>(menu->getChildren().front().get()) : nullptr;
    }
    std::vector<std::string> counts() const {
        std::vector<std::string> texts;
        // The texts come in child order, which must be the order of the kinds for the comparison
        // with a list of eight to hold. rfind with position 0 is a test for the prefix.
        for (const auto& child : window()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString().rfind("×", 0) == 0)
                texts.push_back(label->getString());
        return texts;
    }
    bool markerOn(int kind) const {
        auto* button = flowerButton(kind);
        // The marker is a child of the window and the button a child of a menu in it, so equal
        // positions mean the same place only while that menu has no offset of its own.
        return button && marker()->isVisible() && marker()->getPosition() == button->getPosition();
    }
    std::string offerPicture() const {
        // Reads the normal image even while the button is disabled. The offer button must exist.
        auto* normal = dynamic_cast<engine::Sprite*>(offerButton()->getNormalImage());
        return normal ? normal->getFrameName() : "";
    }
    void closeWindow() {
        auto* close = window()->getChildByTag(kTagWindowClose);
        ASSERT_TRUE(engine::testing::tapNode(close->getChildren().front().get()));
        stepSeconds(0.3f);
        ASSERT_EQ(window(), nullptr);
    }
    bool hasText(const std::string& text) const {
        for (const auto& child : window()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == text)
                return true;
        return false;
    }
    bool flowerSheetLoaded() const {
        // One frame of the sheet stands for the whole: it can be found only while the sheet is
        // loaded.
        return engine::Director::instance().spriteFrames().getSpriteFrameByName("flower01_icon.jpg") != nullptr;
    }
};

TEST_F(FlowerWindowTest, TheOnlyKindHeldBecomesTheChoiceWhenNoFlowerIsInForce) {
    give(5, 2);
    // The saved choice is a kind of which none is held, so opening has to replace it with 5.
    dm->setFeverNumber(2);
    startScene();
    openWindow();
    EXPECT_TRUE(played("playEffect se/click.mp3"));
    EXPECT_TRUE(markerOn(5));
    EXPECT_EQ(dm->getFeverNumber(), 5);
    EXPECT_EQ(offerPicture(), "b_offer01.png");
    EXPECT_TRUE(offerButton()->isEnabled());
}

TEST_F(FlowerWindowTest, WhileAFlowerIsInForceOnlyTheMarkerMoves) {
    offerEarlier(2);
    give(5, 1);
    startScene();
    openWindow();
    // The only flower of kind 2 is on the grave, so the marker goes to the one kind still held.
    EXPECT_TRUE(markerOn(5));
    EXPECT_EQ(dm->getFeverNumber(), 2);
    EXPECT_EQ(offerPicture(), "b_offer02.png");
    EXPECT_FALSE(offerButton()->isEnabled());
    EXPECT_TRUE(hasText("供着的花还能开24小时"));  // the grey button says how long it is held
    auto* grave = stage()->getChildByTag<engine::Sprite>(kTagMainFlower);
    ASSERT_NE(grave, nullptr);
    // Pictures count from 1, so kind 2 stands on the grave as flower03.
    EXPECT_EQ(grave->getFrameName(), "flower03.png");

    // Choosing another kind also only moves the marker.
    give(7, 1);
    // The window is closed and opened again so that it is built with the new flower. A kind with a
    // count of 0 has a disabled button that could not be tapped.
    closeWindow();
    openWindow();
    ASSERT_TRUE(engine::testing::tapNode(flowerButton(7)));
    EXPECT_TRUE(markerOn(7));
    EXPECT_EQ(dm->getFeverNumber(), 2);
}

TEST_F(FlowerWindowTest, CountsShowEveryKindAndAnEmptyKindIsGreyAndDisabled) {
    give(0, 3);
    give(6, 1);
    startScene();
    openWindow();
    EXPECT_EQ(counts(), (std::vector<std::string>{"×3", "×0", "×0", "×0", "×0", "×0", "×1", "×0"}));
    for (int kind = 0; kind < 8; ++kind) {
        auto* button = flowerButton(kind);
        ASSERT_NE(button, nullptr) << kind;
        const bool held = kind == 0 || kind == 6;
        EXPECT_EQ(button->isEnabled(), held) << kind;
        // Comparing the two truth values checks both directions: an empty kind must be grey, and a
        // held one must not be.
        EXPECT_EQ(button->getColor() == engine::colors::kGray, !held) << kind;
    }
    // Two rows of four touching each other, kinds 0-3 on top.
    EXPECT_FLOAT_EQ(flowerButton(0)->getPositionY(), flowerButton(3)->getPositionY());
    // The rows are exactly one button height apart, so they touch. Y grows upwards, which puts
    // kind 0 above kind 4.
    EXPECT_FLOAT_EQ(flowerButton(0)->getPositionY() - flowerButton(4)->getPositionY(),
                    flowerButton(0)->getContentSize().height);
    EXPECT_FLOAT_EQ(flowerButton(1)->getPositionX() - flowerButton(0)->getPositionX(), 117);
}

TEST_F(FlowerWindowTest, WithNoFlowersNothingCanBeChosenOrOffered) {
    startScene();
    openWindow();
    EXPECT_FALSE(marker()->isVisible());
    for (int kind = 0; kind < 8; ++kind) EXPECT_FALSE(flowerButton(kind)->isEnabled()) << kind;
    EXPECT_FALSE(offerButton()->isEnabled());
    EXPECT_TRUE(hasText("还没有可以供的花"));  // the grey button says why
}

TEST_F(FlowerWindowTest, OfferingTheLastFlowerOfAKindAndTheOpeningsAfterIt) {
    give(1, 1);
    give(4, 2);
    dm->setFeverNumber(1);
    startScene();
    openWindow();
    EXPECT_TRUE(markerOn(1));
    ASSERT_TRUE(engine::testing::tapNode(offerButton()));
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    // The flower is spent and the offering saved at the tap, before the window has had its time to
    // close.
    EXPECT_EQ(dm->getFeverItem(1), 0);
    EXPECT_EQ(dm->getFeverNumber(), 1) << "offering leaves the choice";
    EXPECT_NE(dm->isFlowerNow(), 0);
    EXPECT_EQ(engine::valueAt(savedMap(), "_flowerTime").asInt(), dm->getFlowerTime());
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(flowerSheetLoaded());
    auto* grave = stage()->getChildByTag<engine::Sprite>(kTagMainFlower);
    ASSERT_NE(grave, nullptr);
    EXPECT_EQ(grave->getFrameName(), "flower02.png");

    // During the offering: the marker goes to kind 4, the choice stays.
    openWindow();
    // No flower of kind 1 is left, so the marker moves to 4, but the running offering keeps the
    // stored choice at 1.
    EXPECT_TRUE(markerOn(4));
    EXPECT_EQ(dm->getFeverNumber(), 1);
    closeWindow();

    // A day later the offering has ended: the next opening chooses kind 4.
    engine::Clock::advance(kDay + 1);
    stepFrames(1);
    openWindow();
    EXPECT_TRUE(markerOn(4));
    EXPECT_EQ(dm->getFeverNumber(), 4);
    EXPECT_TRUE(offerButton()->isEnabled());
}

TEST_F(FlowerWindowTest, ClosingReleasesTheFlowerSheet) {
    give(3, 1);
    startScene();
    openWindow();
    EXPECT_TRUE(flowerSheetLoaded());
    closeWindow();
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    EXPECT_FALSE(flowerSheetLoaded());
    // Closing without offering spends nothing.
    EXPECT_EQ(dm->getFeverItem(3), 1);
}

// Choosing a kind, with no flower in force, makes it the one offered: the marker moves, the
// choice is kept, and the offering takes a flower of that kind and stands it on the grave.
TEST_F(FlowerWindowTest, ChoosingAKindMakesItTheOneOffered) {
    give(2, 1);
    give(6, 2);
    startScene();
    openWindow();
    // Two kinds are held and the test sets no choice, and the marker starts on the lower one.
    EXPECT_TRUE(markerOn(2));
    ASSERT_TRUE(engine::testing::tapNode(flowerButton(6)));
    EXPECT_TRUE(markerOn(6));
    EXPECT_EQ(dm->getFeverNumber(), 6);
    ASSERT_TRUE(engine::testing::tapNode(offerButton()));
    stepSeconds(1.1f);
    // One of the two flowers of kind 6 is used up, and the flower of kind 2, marked at first, is
    // untouched.
    EXPECT_EQ(dm->getFeverItem(6), 1);
    EXPECT_EQ(dm->getFeverItem(2), 1);
    auto* grave = stage()->getChildByTag<engine::Sprite>(kTagMainFlower);
    ASSERT_NE(grave, nullptr);
    EXPECT_EQ(grave->getFrameName(), "flower07.png");
}

// The keeper's present closes from its corner as from its button, and lets its sheet go.
TEST_F(FlowerWindowTest, KeeperPresentClosesFromItsCloseButton) {
    startScene();
    // Opened by hand, because SetUp has put off the keeper's own visit. Item 12 is a flower of
    // kind 2.
    stage()->showHakamoriBonusWindow(12);
    stepSeconds(0.3f);
    ASSERT_NE(window(), nullptr);
    ASSERT_TRUE(flowerSheetLoaded());
    // The same helper serves both windows, since they share the window tag and the close tag.
    closeWindow();
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    EXPECT_FALSE(flowerSheetLoaded());
}

// item is an item number from 10 to 17, not a kind. note is the full text of the line about the
// second gift.
struct PresentCase {
    int item;
    const char* picture;
    const char* note;
};

// Inherits the window helpers and SetUp. The TEST_F cases of the base fixture are not run again
// for this class.
class KeeperPresentTest : public FlowerWindowTest, public ::testing::WithParamInterface<PresentCase> {};

TEST_P(KeeperPresentTest, ShowsTheFlowerAndItsCompanionThenReleasesTheSheet) {
    const auto c = GetParam();
    startScene();
    stage()->showHakamoriBonusWindow(c.item);
    stepSeconds(0.3f);
    ASSERT_NE(window(), nullptr);
    // Collected over all children: a later sprite with another frame must not clear an earlier
    // match.
    bool pictureShown = false;
    std::vector<std::string> texts;
    for (const auto& child : window()->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get()))
            pictureShown |= sprite->getFrameName() == c.picture;
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
    }
    EXPECT_TRUE(pictureShown);
    EXPECT_NE(std::find(texts.begin(), texts.end(), c.note), texts.end());
    // Checked before closing, since otherwise the release at the end could pass without the sheet
    // ever having been loaded.
    ASSERT_TRUE(flowerSheetLoaded());

    auto* ok = window()->getChildByTag(kTagWindowOk);
    ASSERT_TRUE(engine::testing::tapNode(ok->getChildren().front().get()));
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(flowerSheetLoaded());
}

// Both ends of the item range, which bring different companions. The picture's number is the item
// minus 9: 10 gives flower01, 17 gives flower08.
INSTANTIATE_TEST_SUITE_P(Presents, KeeperPresentTest,
                         ::testing::Values(PresentCase{10, "flower01_get.png", "※还得到了护墓线香！"},
                                           PresentCase{17, "flower08_get.png", "※还得到了守夜蜡烛！"}));

}  // namespace
