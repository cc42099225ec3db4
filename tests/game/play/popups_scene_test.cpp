// The play screen's pop-ups: the login-bonus window, the house-ad popup, the cut-ins and the
// "new" badges.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/housead/LumoAdManager.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepSeconds;

namespace {

// Opens the play screen's pop-ups and follows them from their first frame to their removal. Some
// tests call the scene's show methods directly; the house-ad tests instead hand a PopUp to
// LumoAdManager before the scene starts, because it is entry that shows it. The helpers search the
// open window by tag, and several parts may share a tag, so results come as lists. The manager is
// shared between tests, so teardown puts an empty PopUp back.
class PopupsTest : public PlayTest {
protected:
    void TearDown() override {
        LumoAdManager::getInstance()->setPopUpForTesting(PopUp{});
        PlayTest::TearDown();
    }
    engine::Node* window() const { return game()->getChildByTag(kTagWindow); }
    std::vector<engine::Node*> windowParts(int tag) const { return engine::testing::findAllByTag(window(), tag); }
    std::vector<std::string> windowTexts() const {
        std::vector<std::string> texts;
        for (auto* node : windowParts(kTagWindowLabel))
            if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        return texts;
    }
    static PopUp popUp(const std::string& text, int version) {
        PopUp p;
        p.urlSchemes = "org.example.other";
        p.text = text;
        p.version = version;
        p.received = true;
        return p;
    }
};

TEST_F(PopupsTest, LoginBonusFlowerSharesEntryTwoWithItsNumberInThePicture) {
    // Item numbers from 10 up use entry 2; its picture names the flower by number.
    testsupport::TempDir catalogue;
    testsupport::writeFile(catalogue.file("item.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><array>
<dict><key>name</key><string>线香</string><key>bonus_image</key><string>bonus_senkou.png</string></dict>
<dict><key>name</key><string>蜡烛</string><key>bonus_image</key><string>bonus_rousoku.png</string></dict>
<dict><key>name</key><string>供花</string><key>bonus_image</key><string>flower{n}.png</string></dict>
</array></plist>)");
    // The temporary directory comes first, so its item.plist is found before the shipped one,
    // while the pictures still come from the asset directory.
    engine::FileUtils::instance().setSearchPaths({catalogue.str(), TOMBVALE_ASSET_DIR});
    finishTutorial();
    startScene();

    // 12 reads the third entry, index 2, and fills {n} with 12 - 10 + 1 = 3 in two digits, hence
    // flower03.png.
    game()->showLoginBonusWindow(12);
    auto pictures = windowParts(kTagWindowPicture);
    ASSERT_EQ(pictures.size(), 2u);  // the title, then the item
    EXPECT_EQ(static_cast<engine::Sprite*>(pictures[0])->getFrameName(), "title_bonus.png");
    EXPECT_EQ(static_cast<engine::Sprite*>(pictures[1])->getFrameName(), "flower03.png");
    EXPECT_EQ(windowTexts(), (std::vector<std::string>{"今天的入土奖励：“供花”！", "（这种供品最多能存9个）"}));
}

TEST_F(PopupsTest, LoginBonusWindowOpensGrowingAndItsCloseButtonShrinksItAway) {
    finishTutorial();
    startScene();
    game()->showLoginBonusWindow(1);
    // Checked before time is stepped: the window starts at nothing and needs the 0.3 s to reach
    // its full size and opacity 90.
    EXPECT_EQ(window()->getScale(), 0.0f);
    EXPECT_EQ(window()->getOpacity(), 0);
    stepSeconds(0.3f);
    EXPECT_EQ(window()->getScale(), 1.0f);
    EXPECT_EQ(window()->getOpacity(), 90);
    EXPECT_EQ(windowTexts().at(0), "今天的入土奖励：“守夜蜡烛”！");

    auto* close = window()->getChildByTag(kTagWindowClose)->getChildren().at(0).get();
    ASSERT_TRUE(engine::testing::tapNode(close));
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    EXPECT_NE(window(), nullptr);  // it shrinks first
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(PopupsTest, HouseAdPopupBreaksItsTextAtBackslashNAndOpensTheStore) {
    finishTutorial();
    // In the source the two backslashes are one character, so the text holds a backslash and an n,
    // not a line break; the window has to split it there.
    LumoAdManager::getInstance()->setPopUpForTesting(popUp("新作\\n上架了", 3));
    startScene();
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(host->called("sendView PopUpWindow"));
    EXPECT_EQ(dm->getPopUpVersion(), 3);
    auto* text = dynamic_cast<engine::Label*>(windowParts(kTagWindowLabel).at(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getLines(), (std::vector<std::string>{"新作", "上架了"}));

    stepSeconds(0.3f);
    auto* details = window()->getChildByTag(kTagWindowPicture)->getChildren().at(0).get();
    ASSERT_TRUE(engine::testing::tapNode(details));
    EXPECT_TRUE(host->called("sendView PopUp_org.example.other"));
    EXPECT_TRUE(host->called("openUrl market://details?id=org.example.other"));
    // No time is stepped after the tap: this way out removes the window at once, unlike the close
    // button, which shrinks it first.
    EXPECT_EQ(window(), nullptr);
}

TEST_F(PopupsTest, HouseAdPopupWaitsForTheEndOfTheTutorialAndShowsOncePerVersion) {
    LumoAdManager::getInstance()->setPopUpForTesting(popUp("新作", 3));
    startScene();  // a new player, in the tutorial
    EXPECT_EQ(window(), nullptr);
    // The version stays 0, so holding the pop-up back during the tutorial does not use up its one
    // showing.
    EXPECT_EQ(dm->getPopUpVersion(), 0);

    finishTutorial();
    // The pop-up is decided on entry, so ending the tutorial is followed by a new scene, and the
    // frame step lets the replacement take effect.
    engine::Director::instance().replaceScene(GameScene::createScene());
    engine::testing::stepFrames(1);
    EXPECT_NE(window(), nullptr);
    engine::Director::instance().replaceScene(GameScene::createScene());
    engine::testing::stepFrames(1);
    EXPECT_EQ(window(), nullptr);  // version 3 was shown
}

TEST_F(PopupsTest, NewBadgeShowsOncePerButtonAndOnlyForShopAndRecords) {
    finishTutorial();
    startScene();
    game()->newNotice(kTagExercises);
    game()->newNotice(kTagExercises);
    game()->newNotice(kTagGame);
    game()->newNotice(kTagSutra);
    EXPECT_EQ(engine::testing::findAllByTag(game(), kTagNewExercises).size(), 1u);
    auto* shop = game()->getChildByTag<engine::Sprite>(kTagNewExercises);
    auto* records = game()->getChildByTag<engine::Sprite>(kTagNewSutra);
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(records, nullptr);
    // The badges sit at one and two thirds of the 640 width, about 213 and 427, the right one
    // mirrored.
    EXPECT_FLOAT_EQ(shop->getPositionX(), 640.0f / 3);
    EXPECT_FLOAT_EQ(records->getPositionX(), 640.0f * 2 / 3);
    EXPECT_FLOAT_EQ(shop->getPositionY(), 180);
    EXPECT_FALSE(shop->isFlippedX());
    EXPECT_TRUE(records->isFlippedX());
    // One action, not two: the second call for this button started no further blink.
    EXPECT_EQ(shop->getNumberOfRunningActions(), 1u);  // blinking for good
}

TEST_F(PopupsTest, CutInsSlideInStayTwoSecondsAndRemoveThemselves) {
    finishTutorial();
    startScene();
    game()->showCutIn(1234567);
    auto* picture = game()->getChildByTag(kTagCutIn)->getChildByTag<engine::Sprite>(kTagCutInPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getFrameName(), "popup01.png");
    EXPECT_EQ(picture->getChildByTag<engine::Label>(kTagCutInText)->getString(), "+1,234,567德");
    const float top = picture->getPositionY();
    EXPECT_FLOAT_EQ(top, 1136 + picture->getContentSize().height);  // above the top edge
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(picture->getPositionY(), 1136);
    // Together with the slide this makes 2.5 s, enough for the two seconds' rest and the way out.
    stepSeconds(2.2f);
    // Both cut-ins use kTagCutIn, so the first must be gone before the second is looked up.
    EXPECT_EQ(game()->getChildByTag(kTagCutIn), nullptr);

    auto& frames = engine::Director::instance().spriteFrames();
    // The fever pictures are dropped when a fever ends, and none runs here, so both sheets are
    // loaded by hand before the cut-in asks for its frame.
    frames.addSpriteFramesWithFile("images/game_fever-0.plist", "images/game_fever-0.png");
    frames.addSpriteFramesWithFile("images/game_fever-1.plist", "images/game_fever-1.png");
    dm->setFeverArea(4);
    game()->showFeverCutIn();
    auto* fever = game()->getChildByTag(kTagCutIn)->getChildByTag<engine::Sprite>(kTagCutInPicture);
    ASSERT_NE(fever, nullptr);
    EXPECT_EQ(fever->getFrameName(), "cutin04.png");
    EXPECT_GT(fever->getPositionX(), 640);  // off the right edge
    stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(fever->getPositionX(), 320);
    stepSeconds(2.2f);
    EXPECT_EQ(game()->getChildByTag(kTagCutIn), nullptr);
}

}  // namespace
