// The header: idle income paid in whole points every frame, and the two number labels.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "game/app/DisplaySettings.h"
#include "game/play/HeaderLayer.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

class HeaderTest : public PlayTest {
protected:
    // Area 0 with `followers` followers: 0.1 points per second each.
    void followers(int n) {
        for (int i = 1; i < n; ++i) dm->addAreaNum(0);
    }
    HeaderLayer* header() const { return game()->getHeader(); }
    std::string text(int tag) const { return header()->getChildByTag<engine::LabelAtlas>(tag)->getString(); }
};

TEST_F(HeaderTest, OneSecondFrameAtTwoAndAHalfCreditsTwoAndKeepsHalf) {
    finishTutorial();
    followers(25);  // 2.5 points per second
    engine::Director::instance().runWithScene(GameScene::createScene());
    engine::Clock::advance(1);
    engine::Director::instance().mainLoop(1.0f);
    EXPECT_EQ(dm->getCurrentPoint(), 2u);
    EXPECT_NEAR(header()->getPointRemainder(), 0.5, 1e-6);
    EXPECT_EQ(text(kTagPointLabel), "2;<");
    EXPECT_EQ(text(kTagRateLabel), "2.5/:");
}

// At the counter stop the number is drawn smaller, inside the frame; shortened (an option of
// the settings, off at first) it reads in 万亿 and needs no shrinking.
TEST_F(HeaderTest, TheNumberStaysInsideItsFrameAndShortensWhenAsked) {
    finishTutorial();
    dm->addCurrentPoint(DataManager::kPointMax);
    startScene();
    auto* point = header()->getChildByTag<engine::LabelAtlas>(kTagPointLabel);
    EXPECT_EQ(text(kTagPointLabel), "18,446,744,073,709,551,615;<");
    const auto frame = header()->getBoundingBox();
    const auto drawn = point->getBoundingBox();
    EXPECT_LE(drawn.size.width, 290.5f);
    EXPECT_GE(drawn.getMinX(), frame.size.width * 0.45f);  // clear of the ornament on the left
    EXPECT_LE(drawn.getMaxX(), frame.size.width);

    EXPECT_FALSE(displaysettings::shortNumbers());
    displaysettings::setShortNumbers(true);
    stepFrames(1);
    EXPECT_EQ(text(kTagPointLabel), "18,446,744=>;<");  // 万亿 drawn from the atlas
    EXPECT_FLOAT_EQ(point->getScale(), 1.0f);
    EXPECT_EQ(engine::Settings::instance().getInteger(displaysettings::SHORT_NUMBERS_KEY, 0), 1);
}

TEST_F(HeaderTest, SlowRateCreditsAWholePointOnlyWhenItIsEarned) {
    finishTutorial();
    followers(3);  // 0.3 points per second: a point about every 3.3 s
    startScene();
    stepSeconds(3.2f);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_EQ(text(kTagPointLabel), "0;<");
    stepSeconds(0.2f);
    EXPECT_EQ(dm->getCurrentPoint(), 1u);
    EXPECT_EQ(text(kTagPointLabel), "1;<");
    EXPECT_EQ(text(kTagRateLabel), "0.3/:");
    EXPECT_EQ(header()->getChildByTag(kTagHouseAdIcon), nullptr);  // no house ad offered
}

TEST_F(HeaderTest, FeverPulsesTheRateInGoldAndEndsWithTheMainMusic) {
    finishTutorial();
    dm->useItem(2);
    startScene();
    auto* rate = header()->getChildByTag<engine::LabelAtlas>(kTagRateLabel);
    EXPECT_EQ(rate->getColor(), (engine::Color3B{235, 189, 77}));
    EXPECT_GT(rate->getNumberOfRunningActions(), 0u);  // pulsing from the frame it appears on
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/fever.mp3");
    stepSeconds(0.2f);
    EXPECT_LT(rate->getScaleY(), 0.8f);       // the pulse is running
    EXPECT_EQ(text(kTagRateLabel), "0.5/:");  // 0.1 x 5

    stepSeconds(40.0f);
    EXPECT_EQ(rate->getColor(), (engine::Color3B{255, 245, 230}));
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    EXPECT_EQ(text(kTagRateLabel), "0.1/:");
}

}  // namespace
