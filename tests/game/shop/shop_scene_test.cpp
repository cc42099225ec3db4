// The shop's frame: header, footer and the long page, tap versus scroll on a cell, the fever
// countdown on the fruit's label, and the back key.
#include "tests/game/shop/ShopFixture.h"

#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/app/AudioManager.h"
#include "game/records/ScenarioLayer.h"
#include "game/ui/Style.h"

namespace shoptest {
namespace {

using namespace Config;
using engine::testing::stepFrames;

class ShopSceneTest : public ShopTest {};

GameScene* playScene() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<GameScene*>(child.get())) return layer;
    return nullptr;
}

TEST_F(ShopSceneTest, PageUnderHeaderAndFooterStartsAtItsTop) {
    loadState({});
    ASSERT_TRUE(startShop());
    EXPECT_EQ(host->callsNamed("sendView"), (std::vector<testsupport::HostCall>{{"sendView", {"ShopScene"}}}));
    ASSERT_TRUE(shop()->getChildByTag(kTagHeader));
    ASSERT_TRUE(shop()->getChildByTag(kTagFooter));
    auto* view = page();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getViewSize().height, 1136 - 100);
    EXPECT_EQ(view->getInnerContainerSize().height, 1136 + 1880);
    EXPECT_EQ(view->getInnerContainerPosition().y, 1036 - 3016);  // the top shows
    EXPECT_TRUE(view->isBounceEnabled());
    // Header and footer are drawn over the page.
    EXPECT_GT(kTagHeader, view->getLocalZOrder());
    EXPECT_GT(kTagFooter, view->getLocalZOrder());
    // The footer shows the shop's own button as the current one.
    auto* menu = shop()->getChildByTag(kTagFooter)->getChildByTag(kTagFooterMenu);
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->getChildren().at(0)->getChildren().empty());
    EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(menu->getChildren().at(0).get())->isEnabled());
    // Three section titles, at their places under the content's top edge.
    std::vector<float> titles;
    for (auto* node : engine::testing::findAllByTag(content(), kTagShopTitle))
        if (dynamic_cast<engine::Sprite*>(node)) titles.push_back(node->getPositionY());
    EXPECT_EQ(titles, (std::vector<float>{3016 - 170, 3016 - 435, 3016 - 990}));
}

TEST_F(ShopSceneTest, IncomeKeepsComingInWhileTheShopIsOpen) {
    loadState({{"_unlockArea", engine::Value(0)}, {"_areaNum0", engine::Value(100)}, {"_areaLv0", engine::Value(1)}});
    startShop();
    const auto before = dm->getCurrentPoint();
    stepFrames(300);  // 10 s of 100 followers at 0.1 a second
    EXPECT_GE(dm->getCurrentPoint(), before + 99);
}

// A touch on a cell opens it only if the page moved less than 5 points meanwhile, either way.
TEST_F(ShopSceneTest, ACellOpensOnlyWhenThePageMovedLessThanFivePoints) {
    loadState({{"_unlockArea", engine::Value(0)}, {"_areaNum0", engine::Value(1)}, {"_areaLv0", engine::Value(1)}});
    startShop();
    auto* button = cell(kTagShopStampButtonArea0);  // area 0's first stamp, in the middle of the page
    ASSERT_TRUE(button && button->isVisible());
    struct Case {
        float dy;
        bool opens;
    };
    for (const Case c : {Case{4.5f, true}, Case{-4.5f, true}, Case{5, false}, Case{-5, false}, Case{40, false}}) {
        SCOPED_TRACE(c.dy);
        scrollToShow(button);
        const auto start = button->convertToWorldSpace(
            {button->getContentSize().width / 2, button->getContentSize().height / 2});
        engine::testing::touchDown(start);
        engine::testing::touchMove(start + engine::Vec2{0, c.dy});
        EXPECT_FLOAT_EQ(page()->getInnerContainerPosition().y - shop()->getTouchStartY(), c.dy);
        engine::testing::touchUp(start + engine::Vec2{0, c.dy});
        stepFrames(1);
        EXPECT_EQ(window() != nullptr, c.opens);
        if (window()) shop()->removeChild(window());
        stepFrames(1);
    }
}

// On the desktop the wheel scrolls the page, but not behind an open window.
TEST_F(ShopSceneTest, TheMouseWheelScrollsThePageUnlessAWindowIsOpen) {
    loadState({{"_sotobaNum", engine::Value(1)}});
    startShop();
    const float top = page()->getInnerContainerPosition().y;
    engine::testing::scrollWheel({320, 600}, -3);
    EXPECT_EQ(page()->getInnerContainerPosition().y, top + 240);
    engine::testing::scrollWheel({320, 600}, 10);
    EXPECT_EQ(page()->getInnerContainerPosition().y, top);
    shop()->showItemWindow(3);
    stepFrames(8);
    engine::testing::scrollWheel({320, 600}, -3);
    EXPECT_EQ(page()->getInnerContainerPosition().y, top);
}

TEST_F(ShopSceneTest, FeverCountdownOnTheFruitLabelThenItsNameAgain) {
    loadState({{"_feverFruits", engine::Value(1)}});
    dm->useItem(2);              // 40 s of fever from now
    engine::Clock::advance(36);  // 4 s left
    startShop();
    auto* label = content()->getChildByName<engine::Label>("fruits");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "使用中");
    // What the label shows, each time it changes, and on which frame.
    struct Shown {
        int frame;
        std::string text;
        engine::Color4B colour;
    };
    std::vector<Shown> shown;
    for (int frame = 1; frame <= 150; ++frame) {
        stepFrames(1);
        if (label->getString() != (shown.empty() ? std::string("使用中") : shown.back().text))
            shown.push_back({frame, label->getString(), label->getTextColor()});
    }
    ASSERT_EQ(shown.size(), 4u);
    const engine::Color4B orange(180, 80, 0, 255), ink = style::kInk;
    EXPECT_EQ(shown[0].text, "还剩3秒");
    EXPECT_EQ(shown[0].colour, orange);
    EXPECT_NEAR(shown[0].frame, 30, 1);  // the first once-a-second step
    EXPECT_EQ(shown[1].text, "还剩2秒");
    EXPECT_EQ(shown[2].text, "还剩1秒");
    EXPECT_EQ(shown[2].colour, orange);
    EXPECT_EQ(shown[3].text, "狂热果实");
    EXPECT_EQ(shown[3].colour, ink);
    EXPECT_NEAR(shown[3].frame - shown[2].frame, 30, 2);  // one second after "1 s left"
}

TEST_F(ShopSceneTest, AFeverEndingInTheShopClearsItsFlagsOnceAndReleasesItsSheets) {
    loadState({{"_feverFruits", engine::Value(1)}});
    dm->useItem(2);  // starts a fever: the shop, opened while it runs, holds its sheets
    dm->setFeverArea(3);
    dm->setFeverCutIn(1);
    auto& frames = engine::Director::instance().spriteFrames();
    engine::Clock::advance(38.5);
    startShop();
    ASSERT_TRUE(frames.getSpriteFrameByName("scene_fever.jpg"));
    stepFrames(29);  // the first once-a-second step: 1 s left
    EXPECT_EQ(dm->isFeverNow(), 1);
    EXPECT_EQ(dm->getFeverArea(), 3);
    stepFrames(30);
    EXPECT_EQ(dm->getFeverArea(), 0);
    EXPECT_EQ(dm->getFeverCutIn(), 0);
    EXPECT_FALSE(frames.getSpriteFrameByName("scene_fever.jpg"));
    EXPECT_FALSE(frames.getSpriteFrameByName("cutin01.png"));
    // Once: with the flag cleared, sheets loaded again later stay.
    frames.addSpriteFramesWithFile("images/game_fever-0.plist", "images/game_fever-0.png");
    stepFrames(60);
    EXPECT_TRUE(frames.getSpriteFrameByName("scene_fever.jpg"));
}

TEST_F(ShopSceneTest, ThePlayScreensShopButtonOpensTheShop) {
    loadState({});
    engine::Director::instance().runWithScene(GameScene::createScene());
    stepFrames(1);
    auto* footer = playScene()->getFooter();
    auto* menu = footer ? footer->getChildByTag(kTagFooterMenu) : nullptr;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().at(0).get()));
    stepFrames(2);
    EXPECT_TRUE(shop());
    EXPECT_TRUE(played("playEffect se/click.mp3"));
}

TEST_F(ShopSceneTest, BackKeyReturnsToThePlaySceneAtOnce) {
    loadState({});
    startShop();
    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(1);
    EXPECT_TRUE(playScene());
    EXPECT_FALSE(shop());
}

// The back key during a grave's story ends the story and its music first; the shop stays.
TEST_F(ShopSceneTest, BackKeyDuringAStoryEndsTheStoryFirst) {
    loadState({});
    startShop();
    ScenarioLayer::play(shop(), 9);
    engine::testing::stepSeconds(1.0f);
    ASSERT_TRUE(shop()->getChildByTag(kTagScenario));
    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(2);
    EXPECT_TRUE(shop());
    EXPECT_FALSE(shop()->getChildByTag(kTagScenario));
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(1);
    EXPECT_TRUE(playScene());
}

TEST_F(ShopSceneTest, LeavingTheShopReleasesItsSheet) {
    loadState({});
    startShop();
    auto& frames = engine::Director::instance().spriteFrames();
    EXPECT_TRUE(frames.getSpriteFrameByName("title_item.png"));
    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(2);
    EXPECT_FALSE(frames.getSpriteFrameByName("title_item.png"));
}

}  // namespace
}  // namespace shoptest
