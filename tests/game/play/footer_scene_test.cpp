// The wooden fish: souls, streaks, collections, wandering souls and fever taps.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

class FooterTest : public PlayTest {
protected:
    // One frame of `dt` seconds, the clock moving along.
    void bigFrame(float dt) {
        engine::Clock::advance(dt);
        engine::Director::instance().mainLoop(dt);
    }
};

std::string soulLabel(engine::Node* soul) {
    auto* label = soul ? soul->getChildByTag<engine::Label>(kTagSoulLabel) : nullptr;
    return label ? label->getString() : "";
}

TEST_F(FooterTest, TwentiethTapCollectsTwentyTapsAndEverySoulRises) {
    finishTutorial();
    dm->addMainLv();  // a tap is worth 10
    startScene();
    const auto before = dm->getCurrentPoint();
    for (int i = 0; i < 19; ++i) tapFish();
    EXPECT_EQ(souls(), 19);
    EXPECT_EQ(footer()->getCharaCount(), 19);
    EXPECT_EQ(dm->getCurrentPoint(), before);
    EXPECT_FALSE(saved());

    tapFish();
    EXPECT_EQ(dm->getCurrentPoint(), before + 200);
    EXPECT_EQ(footer()->getCharaCount(), 0);
    EXPECT_EQ(dm->getTotalBonus(), 1u);
    EXPECT_EQ(dm->getTotalAscension(), 20u);
    EXPECT_EQ(dm->getTapMaxPoint(), 200u);
    EXPECT_TRUE(played("playEffect se/collect_up.mp3"));
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), std::to_string(before + 200));

    stepFrames(1);
    for (int tag = kTagSoulFirst; tag < kTagSoulFirst + 20; ++tag) {
        auto* soul = stage()->getChildByTag<engine::Sprite>(tag);
        ASSERT_NE(soul, nullptr) << tag;
        EXPECT_EQ(soulLabel(soul), "+10") << tag;
        EXPECT_TRUE(soul->getChildByTag(kTagSoulLabel)->isVisible());
        EXPECT_EQ(soul->getFrameName(), "soul00.png");
    }
    EXPECT_NE(footer()->getChildByTag(kTagCollectCaption), nullptr);
    stepSeconds(1.1f);  // the rise and the fade
    EXPECT_EQ(souls(), 0);
}

TEST_F(FooterTest, StreakCounterShowsFromTheSecondTapAndEndsOneSecondAfterTheLast) {
    finishTutorial();
    startScene();
    tapFish();
    auto* counter = footer()->getChildByTag<engine::LabelAtlas>(kTagStreakLabel);
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(counter->isVisible());
    EXPECT_FALSE(footer()->getChildByTag(kTagStreakCaption)->isVisible());

    stepSeconds(0.5f);
    tapFish();
    EXPECT_TRUE(counter->isVisible());
    EXPECT_TRUE(footer()->getChildByTag(kTagStreakCaption)->isVisible());
    EXPECT_EQ(counter->getString(), "2");
    EXPECT_EQ(footer()->getNowTapNum(), 2);
    EXPECT_EQ(dm->getMaxTaped(), 2);

    stepSeconds(0.9f);  // still inside the second after the last tap
    EXPECT_NE(footer()->getChildByTag(kTagStreakLabel), nullptr);
    stepSeconds(0.2f);
    EXPECT_EQ(footer()->getChildByTag(kTagStreakLabel), nullptr);
    EXPECT_EQ(footer()->getChildByTag(kTagStreakCaption), nullptr);
    EXPECT_EQ(footer()->getNowTapNum(), 0);

    tapFish();
    counter = footer()->getChildByTag<engine::LabelAtlas>(kTagStreakLabel);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "1");
    EXPECT_FALSE(counter->isVisible());
}

TEST_F(FooterTest, AutomaticSoulEveryTenSecondsKeepsTheTimersFraction) {
    finishTutorial();
    startScene();
    // Frames of 0.7 s: the first soul comes at 10.5 s and keeps 0.5 of its timer, so the
    // second comes at 20.3 s, not at 21 s.
    int first = 0, second = 0;
    for (int k = 1; k <= 30 && !second; ++k) {
        bigFrame(0.7f);
        if (!first && stage()->getChildByTag(kTagSoulFirst)) first = k;
        if (!second && footer()->getCharaCount() == 2) second = k;
    }
    EXPECT_EQ(first, 15);
    EXPECT_EQ(second, 29);
}

TEST_F(FooterTest, WanderingSoulPaysOneTapAndRisesWithItsLabel) {
    finishTutorial();
    startScene();
    stepSeconds(10.1f);
    auto* soul = stage()->getChildByTag<engine::Sprite>(kTagSoulFirst);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(footer()->getCharaCount(), 1);
    EXPECT_EQ(soul->getName(), "soul01.png");
    const auto points = dm->getCurrentPoint();
    const auto ascension = dm->getTotalAscension();
    stepSeconds(10.9f);  // walk in (2.4 s), wait 2.4 s, there (2.4 s), wait 1.2 s, back (2.4 s)
    EXPECT_EQ(dm->getTotalAscension(), ascension + 1);
    EXPECT_GE(dm->getCurrentPoint(), points + 1);
    EXPECT_EQ(soulLabel(soul), "+1");
    EXPECT_EQ(soul->getFrameName(), "soul00.png");
    EXPECT_EQ(footer()->getCharaCount(), 1);  // the next automatic soul came at 20 s
    EXPECT_FALSE(saved());                    // a wandering soul saves nothing by itself
    stepSeconds(1.1f);
    EXPECT_EQ(stage()->getChildByTag(kTagSoulFirst), nullptr);
}

// A wandering soul that pays lowers the count while souls still stand under the tags the count
// names next: every tap, manual or automatic, must still bring its own soul.
TEST_F(FooterTest, EveryTapShowsItsSoulAfterAWanderingSoulPaid) {
    finishTutorial();
    startScene();
    stepSeconds(21.1f);  // souls came at 10 s and 20 s; the first has paid (count 2 -> 1)
    ASSERT_EQ(footer()->getCharaCount(), 1);
    ASSERT_NE(stage()->getChildByTag(kTagSoulFirst + 1), nullptr);  // the second, still wandering
    for (int tap = 1; tap <= 3; ++tap) {
        const int before = souls();
        tapFish();
        EXPECT_EQ(souls(), before + 1) << "tap " << tap;
    }
    EXPECT_EQ(footer()->getCharaCount(), 4);
    stepSeconds(9.0f);  // the automatic soul at 30 s
    EXPECT_EQ(footer()->getCharaCount(), 5);
    EXPECT_EQ(souls(), 5);
}

TEST_F(FooterTest, ManualTapReachingTwentyCollectsTheWanderingSoulToo) {
    finishTutorial();
    dm->setCharaNum(18);  // 17 souls walk in again (68 to 84)
    startScene();
    EXPECT_EQ(souls(), 17);
    stepSeconds(10.0f);  // the automatic soul: count 19, tag 66
    ASSERT_NE(stage()->getChildByTag(66), nullptr);
    EXPECT_EQ(footer()->getCharaCount(), 19);
    EXPECT_EQ(dm->getTotalBonus(), 0u);

    tapFish();  // 20: all 19 souls on the stage rise (the tap's own soul at 67 too)
    EXPECT_EQ(dm->getTotalBonus(), 1u);
    stepFrames(1);
    EXPECT_EQ(soulLabel(stage()->getChildByTag(66)), "+1");
    EXPECT_EQ(soulLabel(stage()->getChildByTag(84)), "+1");
    EXPECT_EQ(soulLabel(stage()->getChildByTag(67)), "+1");
}

TEST_F(FooterTest, FifthFeverCollectionDrawsTheFeverAreaOnce) {
    finishTutorial();
    dm->useItem(2);  // a fever fruit: 40 s of fever
    startScene();
    stepSeconds(2.0f);
    EXPECT_EQ(footer()->getCharaCount(), 0) << "no automatic taps before the fever area is drawn";

    const auto before = dm->getCurrentPoint();
    for (int i = 0; i < 80; ++i) tapFish();
    EXPECT_EQ(dm->getFeverArea(), 0);
    EXPECT_EQ(game()->getChildByTag(kTagCutIn), nullptr);
    for (int i = 0; i < 20; ++i) tapFish();  // the fifth collection (one area open: area 1)
    EXPECT_EQ(dm->getFeverArea(), 1);
    auto* cutIn = game()->getChildByTag(kTagCutIn);
    ASSERT_NE(cutIn, nullptr);
    EXPECT_EQ(cutIn->getChildByTag<engine::Sprite>(kTagCutInPicture)->getFrameName(), "cutin01.png");
    EXPECT_GE(dm->getCurrentPoint() - before, 5u * 20 * 5) << "each collection pays 20 taps of 5";
    EXPECT_EQ(dm->getTotalBonus(), 5u);

    // Once: later collections of the same fever neither draw again nor show the cut-in again.
    game()->removeChildByTag(kTagCutIn);
    dm->setFeverArea(7);  // a draw would put it back to area 1
    for (int i = 0; i < 40; ++i) tapFish();
    EXPECT_EQ(dm->getFeverArea(), 7);
    EXPECT_EQ(game()->getChildByTag(kTagCutIn), nullptr);
}

TEST_F(FooterTest, FeverTapsComeOnEveryFrameOfTheLastPartOfEachSecond) {
    finishTutorial();
    dm->useItem(2);
    dm->setFeverArea(1);  // as drawn by the fifth collection
    engine::Director::instance().runWithScene(GameScene::createScene());
    // Frames of 1/8 s from the scene's start: no tap while the second's timer is below
    // 0.4, one on each frame from there to the end of the second.
    std::vector<bool> tapped;
    int previous = 0;
    for (int frame = 0; frame < 16; ++frame) {
        bigFrame(0.125f);
        const int now = footer()->getCharaCount();
        tapped.push_back(now != previous);
        previous = now;
    }
    const std::vector<bool> expected = {false, false, false, true, true, true, true, true,
                                        false, false, false, true, true, true, true, true};
    EXPECT_EQ(tapped, expected);
    // Each automatic tap brings three souls of the fever area.
    EXPECT_EQ(souls(), 30);
    auto* soul = stage()->getChildByTag<engine::Sprite>(kTagSoulFirst + 20);
    ASSERT_NE(soul, nullptr);
    EXPECT_EQ(soul->getName(), "soul01.png");
}

TEST_F(FooterTest, FeverEndingTearsTheDisplayDown) {
    finishTutorial();
    dm->useItem(2);
    startScene();
    ASSERT_NE(stage()->getChildByTag(kTagFeverFruits), nullptr);
    dm->setFeverArea(1);
    dm->setFeverCutIn(7);
    stepSeconds(40.0f);
    EXPECT_EQ(dm->isFeverNow(), 0);
    auto* back = stage()->getChildByTag<engine::Sprite>(kTagStageBack);
    EXPECT_EQ(back->getFrameName(), back->getName());
    EXPECT_EQ(back->getChildByTag(kTagFeverShine), nullptr);
    EXPECT_EQ(stage()->getChildByTag(kTagFeverParticle), nullptr);
    EXPECT_EQ(dm->getFeverArea(), 0);
    EXPECT_EQ(dm->getFeverCutIn(), 0);
    EXPECT_FALSE(engine::Director::instance().spriteFrames().hasSpriteFrame("cutin01.png"));
    auto* fruits = stage()->getChildByTag(kTagFeverFruits);
    ASSERT_NE(fruits, nullptr);  // the fruits fade out over 6 s
    stepSeconds(6.1f);
    EXPECT_EQ(stage()->getChildByTag(kTagFeverFruits), nullptr);
}

}  // namespace
