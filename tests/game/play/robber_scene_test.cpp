// The grave robber and the keeper on the stage.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/play/HakamoriSprite.h"
#include "game/play/MobCharaSprite.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

class RobberTest : public PlayTest {
protected:
    MobCharaSprite* robber() const { return stage()->getChildByTag<MobCharaSprite>(kTagMobChara); }
    std::string cutInText() const {
        auto* cutIn = game()->getChildByTag(kTagCutIn);
        auto* picture = cutIn ? cutIn->getChildByTag(kTagCutInPicture) : nullptr;
        auto* label = picture ? picture->getChildByTag<engine::Label>(kTagCutInText) : nullptr;
        return label ? label->getString() : "";
    }
    // Ten points per second: area 1 with twenty followers (and area 0's one, 0.1 more).
    void tenPointsPerSecond() {
        dm->setAreaUnlock(1);
        for (int i = 1; i < 20; ++i) dm->addAreaNum(1);
    }
    int now() const { return static_cast<int>(engine::Clock::now()); }
};

TEST_F(RobberTest, ArrivesWhenDueAndIsSavedWithItsStay) {
    finishTutorial();
    dm->setImpedimentTime(kStart + 5);
    startScene();
    stepSeconds(4.0f);
    EXPECT_EQ(robber(), nullptr);
    stepSeconds(2.0f);
    ASSERT_NE(robber(), nullptr);
    EXPECT_EQ(dm->getStayImpedimentTime(), kStart + 5 + 10800);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/impediment.mp3");
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_stayImpedimentTime").asInt(), kStart + 5 + 10800);
    // It walks in from beyond the right edge.
    stepSeconds(5.0f);
    EXPECT_LT(robber()->getPositionX(), stage()->getContentSize().width);
}

struct DriveCase {
    int secondsLeft;
    int tutorialState;
    unsigned long long reward;
    const char* text;
};

class DriveOffTest : public RobberTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(DriveOffTest, FirstTapDrivesItOffWithTheReward) {
    const auto c = GetParam();
    finishTutorial();
    tenPointsPerSecond();
    dm->setTutorialState(c.tutorialState);
    startScene();
    game()->showMobChara(false);
    dm->setStayImpedimentTime(now() + c.secondsLeft);
    stepSeconds(6.0f);  // in reach
    const int tappedAt = now();
    dm->setStayImpedimentTime(tappedAt + c.secondsLeft);
    const auto before = dm->getCurrentPoint();
    ASSERT_TRUE(engine::testing::tapNode(robber()));
    const auto gained = dm->getCurrentPoint() - before;
    EXPECT_GE(gained, c.reward);
    EXPECT_LE(gained, c.reward + 1);  // the header's income in the tap's frame
    EXPECT_TRUE(played("playEffect se/onigiri_kill.mp3"));
    EXPECT_EQ(dm->getTotalGuard(), 1u);
    EXPECT_EQ(dm->getImpedimentTime(), tappedAt + 3600);
    EXPECT_EQ(dm->getStayImpedimentTime(), tappedAt);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");

    // A second tap while it fades gives nothing more.
    const auto afterFirst = dm->getCurrentPoint();
    engine::testing::tapNode(robber());
    EXPECT_LE(dm->getCurrentPoint() - afterFirst, 1u);
    EXPECT_EQ(dm->getTotalGuard(), 1u);

    stepSeconds(1.1f);  // the fade; then the cut-in
    EXPECT_EQ(robber(), nullptr);
    EXPECT_EQ(cutInText(), c.text);
    stepSeconds(2.5f);
    EXPECT_EQ(game()->getChildByTag(kTagCutIn), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Rewards, DriveOffTest,
    ::testing::Values(DriveCase{59, 21, 10, "+10德"},          // under a minute counts as one
                      DriveCase{600, 20, 101, "+101德"},       // ten minutes of 10.1 per second, just past the tutorial
                      DriveCase{10800, 21, 1818, "+1,818德"},  // a whole stay
                      DriveCase{600, 16, 500, "首次奖励 +500德"},    // the tutorial's robber
                      DriveCase{600, 19, 500, "首次奖励 +500德"}));  // the tutorial's last state

TEST_F(RobberTest, StayRunningOutCostsThirtyPercentOfASecondsIncome) {
    finishTutorial();
    tenPointsPerSecond();  // 10.1 per second: the robber takes 3
    dm->addCurrentPoint(1000);
    startScene();
    game()->showMobChara(false);
    dm->setImpedimentTime(now() - 1);
    dm->setStayImpedimentTime(now() + 3);
    stepSeconds(2.0f);
    ASSERT_NE(robber(), nullptr);
    stepSeconds(2.0f);  // the once-a-second block after the stay's end
    EXPECT_EQ(robber(), nullptr);
    EXPECT_EQ(cutInText(), "-3德");
    EXPECT_GE(dm->getImpedimentTime(), now() - 1 + 3600);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    // No new robber comes until the next one is due.
    stepSeconds(3.0f);
    EXPECT_EQ(robber(), nullptr);
}

TEST_F(RobberTest, RobberWhoseStayHasNotEndedComesBackToANewScreen) {
    finishTutorial();
    dm->setStayImpedimentTime(kStart + 600);
    startScene();
    stepSeconds(1.0f);
    EXPECT_NE(robber(), nullptr);
    EXPECT_EQ(dm->getStayImpedimentTime(), kStart + 600);  // its stay is not extended
}

class KeeperTest : public RobberTest {
protected:
    HakamoriSprite* keeper() const { return stage()->getChildByTag<HakamoriSprite>(kTagHakamori); }
    // Moves the keeper to the middle of the stage, away from the panel's tab.
    void placeKeeper() { keeper()->setPosition(280, 120); }
};

TEST_F(KeeperTest, IgnoresTouchesBeforeItsBubbleAndAfterItsFirstBonus) {
    finishTutorial();
    startScene();
    ASSERT_NE(keeper(), nullptr);
    placeKeeper();
    EXPECT_FALSE(keeper()->isVisible());
    engine::testing::tapNode(keeper());
    EXPECT_EQ(dm->getLastHakamoriBonusTime(), 0);

    stepSeconds(10.0f);  // the first check: it shows itself and walks for 10 s
    EXPECT_TRUE(keeper()->isVisible());
    EXPECT_EQ(keeper()->getChildByTag(kTagHakamoriBubble), nullptr);
    engine::testing::tapNode(keeper());
    EXPECT_EQ(dm->getLastHakamoriBonusTime(), 0) << "no bonus while it walks without its bubble";

    stepSeconds(10.1f);
    auto* bubble = keeper()->getChildByTag<engine::Sprite>(kTagHakamoriBubble);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getFrameName(), "fd_silence.png");
    EXPECT_EQ(keeper()->getFrameName(), "hakamori_walk03.png");

    const int touchedAt = now();
    const int items = dm->haveItem(0) + dm->haveItem(1);
    ASSERT_TRUE(engine::testing::tapNode(keeper()));
    EXPECT_EQ(dm->getLastHakamoriBonusTime(), touchedAt + 21600);
    EXPECT_EQ(dm->haveItem(0) + dm->haveItem(1), items + 1);
    int flowers = 0;
    for (int k = 0; k < 8; ++k) flowers += dm->getFeverItem(k);
    EXPECT_EQ(flowers, 1);
    EXPECT_TRUE(played("playEffect se/wanwan.mp3"));
    stepFrames(1);
    EXPECT_EQ(bubble->getFrameName(), "fd_heart.png");
    stepSeconds(2.3f);  // the smile and a second's wait
    EXPECT_FALSE(keeper()->isVisible());

    // Due again while the same screen is shown: it walks, but its touch does nothing more.
    dm->setLastHakamoriBonusTime(0);
    stepSeconds(25.0f);
    EXPECT_TRUE(keeper()->isVisible());
    engine::testing::tapNode(keeper());
    EXPECT_EQ(dm->getLastHakamoriBonusTime(), 0);
}

}  // namespace
