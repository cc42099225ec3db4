// The items: the row of kinds held, the item window and what using an item does.
#include "tests/game/shop/ShopFixture.h"

#include "game/play/GameScene.h"

namespace shoptest {
namespace {

using namespace Config;
using engine::testing::stepFrames;

// The values are the positions in the shop's row, and the same numbers are passed to haveItem().
enum Kind { kSenkou = 0, kRousoku = 1, kFruits = 2, kSotoba = 3 };

// The row's parts are found in three ways: icons and buttons by position among nodes sharing a
// tag, counts by a tag of their own, and names by node name.
class ItemsTest : public ShopTest {
protected:
    engine::Node* iconOf(int i) const {
        auto icons = engine::testing::findAllByTag(content(), kTagShopItemIcon);
        // An index past the end gives null, and so does a negative one, which the cast turns into
        // a huge number.
        return static_cast<std::size_t>(i) < icons.size() ? icons[static_cast<std::size_t>(i)] : nullptr;
    }
    engine::Node* buttonOf(int i) const {
        auto buttons = engine::testing::findAllByTag(content(), kTagShopItemButton);
        return static_cast<std::size_t>(i) < buttons.size() ? buttons[static_cast<std::size_t>(i)] : nullptr;
    }
    std::string iconFrame(int i) const {
        auto* icon = dynamic_cast<engine::Sprite*>(iconOf(i));
        return icon ? icon->getFrameName() : "(none)";
    }
    std::string countText(int i) const {
        // Count tags run downwards from item 0's, so item 3 has the base tag minus 3.
        auto* label = cell<engine::Label>(kTagShopItemCountItem0 - i);
        return label ? label->getString() : "(none)";
    }
    std::string nameText(const char* tagName) const {
        auto* label = content()->getChildByName<engine::Label>(tagName);
        return label ? label->getString() : "(none)";
    }
    // Success is judged by a window being there, not by the tap's own result, so no other window
    // may be open beforehand. A missing or hidden button gives false without a tap.
    bool openItem(int i) {
        auto* button = buttonOf(i);
        if (!button || !button->isVisible()) return false;
        scrollToShow(button);
        engine::testing::tapNode(button);
        stepFrames(1);
        return window() != nullptr;
    }
    // The frame of the button's normal picture tells the usable button (b_offer01) from the
    // disabled one (b_offer02). Any missing link on the way gives "(none)".
    std::string useButtonFrame() const {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(actionButton());
        auto* normal = item ? dynamic_cast<engine::Sprite*>(item->getNormalImage()) : nullptr;
        return normal ? normal->getFrameName() : "(none)";
    }
};

TEST_F(ItemsTest, AKindNeverObtainedIsUnknownAndCannotBeOpened) {
    // A count of -1 marks a kind never obtained, unlike 0, which is a known kind with none left.
    // The label shows ×0 for both.
    loadState({{"_sotobaNum", engine::Value(-1)}});
    startShop();
    EXPECT_EQ(iconFrame(kSotoba), "unknown_icon.jpg");
    EXPECT_EQ(countText(kSotoba), "×0");
    EXPECT_EQ(nameText("sotoba"), "？？？？？");
    EXPECT_FALSE(buttonOf(kSotoba)->isVisible());
    EXPECT_FALSE(openItem(kSotoba));
}

TEST_F(ItemsTest, AKindHeldAtZeroOpensWithTheDisabledButton) {
    // Zero held still shows the real icon and name, and the window opens; only the use button is
    // disabled.
    loadState({{"_guardItem", engine::Value(0)}});
    startShop();
    EXPECT_EQ(iconFrame(kSenkou), "icon_senkou.png");
    EXPECT_EQ(countText(kSenkou), "×0");
    EXPECT_EQ(nameText("senkou"), "护墓线香");
    ASSERT_TRUE(openItem(kSenkou));
    EXPECT_TRUE(hasText(window(), "持有：0个（最多9个）"));
    EXPECT_EQ(useButtonFrame(), "b_offer02.png");
    EXPECT_FALSE(actionButton()->isEnabled());
}

TEST_F(ItemsTest, AKindInUseOpensWithTheDisabledButtonThoughMoreAreHeld) {
    // The end time lies an hour after the sandbox clock's start, so the effect is still running
    // when the shop opens.
    loadState({{"_sotobaNum", engine::Value(2)}, {"_sotobaTime", engine::Value(kStart + 3600)}});
    startShop();
    EXPECT_EQ(nameText("sotoba"), "使用中");
    EXPECT_EQ(countText(kSotoba), "×2");
    ASSERT_TRUE(openItem(kSotoba));
    EXPECT_TRUE(hasText(window(), "持有：2个（最多9个）"));
    // In the row "in use" replaces the name, but the window still gives the item's own name.
    EXPECT_TRUE(hasText(window(), "卒塔婆"));
    EXPECT_EQ(useButtonFrame(), "b_offer02.png");
    EXPECT_FALSE(actionButton()->isEnabled());
}

TEST_F(ItemsTest, UsingASotobaCountsItDownMarksItInUseAndCloses) {
    // Two are held, so one remains after use and the count on the label and in the save can be
    // told from an empty stock.
    loadState({{"_sotobaNum", engine::Value(2)}});
    startShop();
    ASSERT_TRUE(openItem(kSotoba));
    EXPECT_EQ(useButtonFrame(), "b_offer01.png");
    press(actionButton());
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    EXPECT_EQ(dm->haveItem(kSotoba), 1);
    EXPECT_GT(dm->isSotobaNow(), 0);
    EXPECT_EQ(engine::valueAt(savedMap(), "_sotobaNum").asInt(), 1);
    EXPECT_EQ(countText(kSotoba), "×1");
    EXPECT_EQ(nameText("sotoba"), "使用中");
    stepFrames(8);
    EXPECT_FALSE(window());
}

TEST_F(ItemsTest, UsingTheFeverFruitGoesToThePlaySceneThroughAOneSecondFade) {
    loadState({{"_feverFruits", engine::Value(1)}});
    startShop();
    ASSERT_TRUE(openItem(kFruits));
    press(actionButton());
    EXPECT_EQ(dm->getCharaNum(), 0);
    // Read straight after the press, before the countdown has lost a whole second of its 40.
    EXPECT_EQ(dm->isFeverNow(), 40);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    // At 30 frames a second, ten frames are a third of the one-second fade, so the shop is still
    // the running scene.
    stepFrames(10);
    EXPECT_TRUE(shop()) << "still fading out";
    // Now 35 frames have passed since the press settled, a little over a second, so the fade is
    // over.
    stepFrames(25);
    auto* scene = engine::Director::instance().getRunningScene();
    ASSERT_TRUE(scene);
    bool onPlay = false;
    for (const auto& child : scene->getChildren()) onPlay = onPlay || dynamic_cast<GameScene*>(child.get());
    EXPECT_TRUE(onPlay);
    // The fever started in the shop must still be running once the play scene has taken over.
    EXPECT_GT(dm->isFeverNow(), 0);
}

}  // namespace
}  // namespace shoptest
