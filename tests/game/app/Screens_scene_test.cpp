// The screen factory and the footer's way through it to the other screens.
#include "game/app/Screens.h"

#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;

namespace {

// Builds screens through the factory and works the footer's menu, then inspects a scene's children
// to tell whether the play screen is up. The second test starts each of its cases from a reset
// game state, because both the expected soul count and the ad count depend on what was tapped
// before.
class ScreensTest : public PlayTest {
protected:
    // Looks at direct children only. A null scene gives false, so a factory result can be passed
    // in unchecked.
    static bool holdsPlayScreen(const engine::Node* scene) {
        if (!scene) return false;
        for (const auto& child : scene->getChildren())
            if (dynamic_cast<const GameScene*>(child.get())) return true;
        return false;
    }
};

TEST_F(ScreensTest, ScreenTagsLeadToTheirScenesAndOtherTagsToNone) {
    finishTutorial();
    EXPECT_TRUE(holdsPlayScreen(Screens::createForTag(kTagGame).get()));
    EXPECT_TRUE(holdsPlayScreen(Screens::create(ScreenId::Play).get()));
    EXPECT_EQ(Screens::createForTag(kTagFooter), nullptr);
    EXPECT_EQ(Screens::createForTag(0), nullptr);
}

// The footer's side buttons: shop (left, menu item 0) and records (right, item 2).
TEST_F(ScreensTest, SideButtonSavesAndKeepsTheWaitingSoulsThenShowsItsScreenOrStays) {
    struct Case {
        std::size_t item;
        ScreenId screen;
    };
    for (const Case& c : {Case{0, ScreenId::Shop}, Case{2, ScreenId::Records}}) {
        SCOPED_TRACE(static_cast<int>(c.screen));
        DataManager::resetForTesting();
        // Fetched again because the expectations below must read the state made after the reset.
        dm = DataManager::getInstance();
        finishTutorial();
        startScene();
        tapFish();
        tapFish();
        const int adCount = dm->getAdInstNum();
        auto* menu = footer()->getChildByTag(kTagFooterMenu);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().at(c.item).get()));
        engine::testing::stepFrames(2);

        EXPECT_TRUE(saved());
        EXPECT_EQ(dm->getCharaNum(), 2);
        EXPECT_EQ(dm->getAdInstNum(), adCount + 1);
        // The factory itself decides the expectation: a screen it can build must replace the play
        // screen, while null must leave the play screen running.
        const bool screenBuilt = Screens::create(c.screen) != nullptr;
        EXPECT_EQ(holdsPlayScreen(engine::Director::instance().getRunningScene()), !screenBuilt);
    }
}

}  // namespace
