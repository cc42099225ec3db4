// The space bar strikes the wooden fish of the play screen exactly as a click on it would.
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;

namespace {

using SpaceKeyTest = PlayTest;

void pressSpace() {
    engine::testing::pressKey(engine::KeyCode::Space);
    engine::testing::stepFrames(1);
}

TEST_F(SpaceKeyTest, EachPressIsOneTapOnTheFish) {
    finishTutorial();
    startScene();
    const auto tapped = dm->getTotalTaped();
    for (int i = 0; i < 3; ++i) pressSpace();
    EXPECT_EQ(dm->getTotalTaped(), tapped + 3);
    EXPECT_EQ(footer()->getNowTapNum(), 3);
    EXPECT_EQ(souls(), 3);
}

TEST_F(SpaceKeyTest, AWindowOverTheFishTakesThePressAsItWouldAClick) {
    finishTutorial();
    dm->setLastLoginBonusTime(0);  // today's login bonus opens its window
    startScene();
    ASSERT_NE(game()->getChildByTag(kTagWindow), nullptr);
    engine::testing::stepSeconds(0.5f);
    const auto tapped = dm->getTotalTaped();
    pressSpace();
    EXPECT_EQ(dm->getTotalTaped(), tapped);
}

}  // namespace
