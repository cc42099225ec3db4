// Sharing a picture of the grave: the capture, the share window, the dialogs through the
// device, the overlay that waits for them, and the fever fruit a share earns.
#include <filesystem>

#include "engine/render/Renderer.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Sprite.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// The values index the children of the share menu, so their order must match the order of the
// buttons in the window.
enum ShareButton { kFacebook = 0, kTwitter = 1, kLine = 2 };

// Fixture for the share tests. Set-up stops short of startScene, so each test can first arrange
// names, items, files or the screen that the scene will meet. The node getters search the tree
// again on every call and keep no pointer, which lets a test ask for a node after it was removed
// and get null.
class ShareTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        host->settings.webPageUrl = "https://tombvale.example/";
        finishTutorial();
        // Read last, so that whatever the base set-up and the finished tutorial leave in stock
        // belongs to the baseline.
        fruits = dm->haveItem(2);
    }
    int fruits = 0;  // fever fruits held before the test's shares

    // Null when the stage has no share menu. Otherwise the button is the menu's first child, cast
    // without a check, so another item placed before it would be tapped instead.
    engine::MenuItem* shareButton() const {
        auto* menu = stage()->getChildByTag(kTagShareMenu);
        return menu ? static_cast<engine::MenuItem*>(menu->getChildren().front().get()) : nullptr;
    }
    engine::Node* window() const { return game()->getChildByTag(kTagWindow); }
    engine::Node* overlay() const { return game()->getChildByTag(kTagShareLoading); }
    // Asks for the type and the tag together, so a child with only one of the two is passed over.
    // The window must be open, since window() is used without a null check.
    engine::Menu* shareMenu() const {
        for (const auto& child : window()->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child.get()); menu && child->getTag() == kTagWindowPicture)
                return menu;
        return nullptr;
    }
    // Found by type alone: the first render target among the window's children. Like shareMenu(),
    // it needs an open window.
    engine::RenderTarget* preview() const {
        for (const auto& child : window()->getChildren())
            if (auto* picture = dynamic_cast<engine::RenderTarget*>(child.get())) return picture;
        return nullptr;
    }
    // The share button, then the frame on which the capture reports back.
    void openShareWindow() {
        ASSERT_TRUE(engine::testing::tapNode(shareButton()));
        EXPECT_FALSE(shareButton()->isEnabled());  // until the capture reports
        stepFrames(2);
        ASSERT_NE(window(), nullptr);
        EXPECT_TRUE(shareButton()->isEnabled());
        stepSeconds(0.3f);  // the window has grown to full size
    }
    // Goes from the closed window to the opened dialog. On return the share window has had its 0.2
    // s to close, so a window found later under the same tag is a new one, such as the reward
    // window.
    void share(ShareButton which) {
        openShareWindow();
        ASSERT_NE(shareMenu(), nullptr);
        ASSERT_TRUE(engine::testing::tapNode(shareMenu()->getChildren().at(which).get()));
        stepSeconds(0.2f);  // the window closes quickly
    }
    // The message handed to each dialog of that name.
    std::vector<std::string> hostCalls(const std::string& name) const {
        std::vector<std::string> messages;
        // The dialogs take the message as their first argument; the picture's path comes after it.
        for (const auto& c : host->callsNamed(name)) messages.push_back(c.args.at(0));
        return messages;
    }
    // A frame can be found only while its sprite sheet is loaded, so asking for one frame of a
    // sheet tells whether the whole sheet is still in the cache.
    bool hasFrame(const std::string& name) const {
        return engine::Director::instance().spriteFrames().getSpriteFrameByName(name) != nullptr;
    }
};

TEST_F(ShareTest, TheShareWindowShowsTheMessageButtonsAndTheComposedPicture) {
    AudioManager::getInstance()->setFormName("小明");
    startScene();
    ASSERT_TRUE(engine::testing::tapNode(shareButton()));
    auto* flash = game()->getChildByTag(kTagFlash);
    ASSERT_NE(flash, nullptr);
    // Looked at on the tap itself, before any frame has run, so the flash is still fully
    // transparent at the start of its fade.
    EXPECT_EQ(flash->getOpacity(), 0);
    stepFrames(2);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(hasFrame("b_share01.png"));
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(dir.file("screenshot.png")));
    stepSeconds(1.3f);
    EXPECT_EQ(game()->getChildByTag(kTagFlash), nullptr);  // faded in and out, then gone

    ASSERT_TRUE(engine::testing::tapNode(shareMenu()->getChildren().at(kFacebook).get()));
    // The overlay comes with the tap, without a frame in between.
    EXPECT_NE(overlay(), nullptr);
    const auto message = hostCalls("openFacebookDialogWithItem");
    ASSERT_EQ(message.size(), 1u);
    // The income is that of the one soul held in the first area, 1 x 0.1 a second.
    EXPECT_EQ(message[0], "小明已经入土，每秒能积0.1德。#来秘密墓园建座坟吧\u3000https://tombvale.example/");
    EXPECT_EQ(host->callsNamed("openFacebookDialogWithItem")[0].args.at(1), dir.file("screenshot.png"));
    stepSeconds(0.2f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(hasFrame("b_share01.png"));  // the window's sheet goes with it
}

// The close button in the share window's corner: the window goes with its sheet, nothing is
// shared or granted, and the share button works again.
TEST_F(ShareTest, TheShareWindowsCloseButtonClosesItAndSharesNothing) {
    startScene();
    openShareWindow();
    auto* close = window()->getChildByTag(kTagWindowClose);
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(engine::testing::tapNode(close->getChildren().front().get()));
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(hasFrame("b_share01.png"));
    EXPECT_TRUE(host->callsNamed("openTweetDialogWithItem").empty());
    EXPECT_TRUE(host->callsNamed("openFacebookDialogWithItem").empty());
    EXPECT_TRUE(host->callsNamed("openLineDialog").empty());
    EXPECT_EQ(dm->haveItem(2), fruits);
    EXPECT_TRUE(shareButton()->isEnabled());
}

TEST_F(ShareTest, SharingTwiceThroughLineWithinTheWaitGrantsOneFruit) {
    startScene();
    share(kLine);
    // The fruit is already credited here, before the reward window appears; that window only
    // offers to use it.
    EXPECT_EQ(dm->haveItem(2), fruits + 1);
    EXPECT_EQ(overlay(), nullptr);  // LINE reports nothing back, so nothing waits for it
    EXPECT_EQ(hostCalls("openLineDialog").size(), 1u);

    // The once-a-second block shows the reward window; keep the fruit.
    stepSeconds(1.0f);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(host->called("sendView SnsEnd"));
    // Showing the reward window uses up the flag, so the next check does not open a second one.
    EXPECT_FALSE(dm->getSnsItemTimeFlg());
    auto* close = window()->getChildByTag(kTagWindowClose);
    ASSERT_TRUE(engine::testing::tapNode(close->getChildren().front().get()));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);

    // An hour on is still within the wait between rewards, so the second share must leave the
    // stock at fruits + 1.
    engine::Clock::advance(3600);
    share(kLine);
    // Longer than a second, so the once-a-second check has had its turn and would have shown a
    // reward window.
    stepSeconds(1.5f);
    EXPECT_EQ(dm->haveItem(2), fruits + 1);
    EXPECT_EQ(hostCalls("openLineDialog").size(), 2u);  // sharing works, it only earns nothing
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ShareTest, ADialogThatNeverReportsBackLeavesTheOverlay16SecondsAndGrantsNothing) {
    startScene();
    share(kTwitter);
    ASSERT_EQ(hostCalls("openTweetDialogWithItem").size(), 1u);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(hasFrame("mani02.png"));
    // share() has already run 0.2 s since the tap, so this reaches 15.7 s, just short of the
    // limit; the next half second makes it 16.2 s.
    stepSeconds(15.5f);
    EXPECT_NE(overlay(), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(hasFrame("mani02.png"));
    // Gives the once-a-second check time to run, so a late reward would show up in the two lines
    // below.
    stepSeconds(2);
    EXPECT_EQ(dm->haveItem(2), fruits);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(ShareTest, TheDialogsReportTakesTheOverlayAwayAndGrantsTheFruit) {
    startScene();
    share(kTwitter);
    stepSeconds(3);
    // Stands in for the device's report. The overlay's removal and the grant both happen inside
    // this call, so they are checked before any frame runs; the reward window still waits for the
    // next check.
    NativeLauncher::snsCallBack();
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(dm->haveItem(2), fruits + 1);
    stepSeconds(1);
    ASSERT_NE(window(), nullptr);
}

TEST_F(ShareTest, ARewardDuringAFeverOffersOnlyOkAndKeepsTheFruit) {
    // Added and used at once, so the stock is back where it was and only the fever remains.
    dm->addItem(2);
    dm->useItem(2);  // a fever runs
    ASSERT_NE(dm->isFeverNow(), 0);
    startScene();
    dm->addItem(2);
    const int held = dm->haveItem(2);
    // Raises the flag directly, so the reward window comes without a share or a dialog.
    dm->setSnsItemTimeFlg(true);
    stepSeconds(1);
    ASSERT_NE(window(), nullptr);
    auto* buttons = window()->getChildByTag(kTagWindowPicture);
    std::vector<engine::Node*> items;
    // Collects the items of the menus under this tag; other children may carry it too, hence the
    // type check.
    for (const auto& child : window()->getChildren())
        if (dynamic_cast<engine::Menu*>(child.get()) && child->getTag() == kTagWindowPicture)
            for (const auto& item : child->getChildren()) items.push_back(item.get());
    ASSERT_NE(buttons, nullptr);
    ASSERT_EQ(items.size(), 1u);
    auto* ok = static_cast<engine::MenuItemSprite*>(items[0]);
    // The buttons have no text to compare, so the picture's frame name tells which one it is.
    EXPECT_EQ(static_cast<engine::Sprite*>(ok->getNormalImage())->getFrameName(), "b_ok.png");
    ASSERT_TRUE(engine::testing::tapNode(ok));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(dm->haveItem(2), held);
}

TEST_F(ShareTest, OfferingTheRewardTurnsTheStageToFeverAtOnce) {
    startScene();
    dm->addItem(2);  // as a share's reward would
    dm->setSnsItemTimeFlg(true);
    stepSeconds(1);
    ASSERT_NE(window(), nullptr);
    std::vector<engine::MenuItemSprite*> items;
    for (const auto& child : window()->getChildren())
        if (dynamic_cast<engine::Menu*>(child.get()) && child->getTag() == kTagWindowPicture)
            for (const auto& item : child->getChildren())
                items.push_back(static_cast<engine::MenuItemSprite*>(item.get()));
    ASSERT_EQ(items.size(), 2u);  // cancel and offer
    EXPECT_EQ(static_cast<engine::Sprite*>(items[1]->getNormalImage())->getFrameName(), "b_offer03.png");
    ASSERT_TRUE(engine::testing::tapNode(items[1]));
    // Unlike the close button, the offer removes the window on the tap itself, with no closing
    // time to wait for.
    EXPECT_EQ(window(), nullptr);
    // One fruit added above and one used by the offer: the stock is back at the baseline.
    EXPECT_EQ(dm->haveItem(2), fruits);
    EXPECT_NE(dm->isFeverNow(), 0);
    auto* back = stage()->getChildByTag<engine::Sprite>(kTagStageBack);
    EXPECT_EQ(back->getFrameName(), "scene_fever.jpg");
    // The fever changes only the picture shown; the node's name still holds the grave's own
    // background.
    EXPECT_EQ(back->getName(), "grave01_back.jpg");
    auto* shine = back->getChildByTag(kTagFeverShine);
    ASSERT_NE(shine, nullptr);
    EXPECT_FLOAT_EQ(shine->getPositionY(), stage()->getContentSize().height - 30);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
}

TEST_F(ShareTest, ACaptureThatCannotBeWrittenShowsNoWindowAndFreesTheButton) {
    // A directory where the picture would go: the capture's file cannot be written there.
    std::filesystem::create_directories(dir.file("screenshot.png") + "/taken");
    startScene();
    ASSERT_TRUE(engine::testing::tapNode(shareButton()));
    stepFrames(2);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(shareButton()->isEnabled());
    // The window must not turn up late either, once the failed capture has been reported.
    stepSeconds(2);
    EXPECT_EQ(window(), nullptr);
}

struct ScreenCase {
    int width, height;
};

// Runs the share fixture once for each screen size.
class SharePreviewTest : public ShareTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SharePreviewTest, ThePreviewIs200WideWithTheCapturesShape) {
    const auto screen = GetParam();
    auto& director = engine::Director::instance();
    // Both the renderer and the frame size have to change before startScene, so that the scene is
    // laid out and captured at this size.
    director.setRenderer(engine::createNullRenderer(screen.width, screen.height));
    director.setFrameSize(static_cast<float>(screen.width), static_cast<float>(screen.height));
    startScene();
    openShareWindow();
    auto* picture = preview();
    ASSERT_NE(picture, nullptr);
    const auto size = picture->getContentSize();
    EXPECT_NEAR(size.width * picture->getScaleX(), 200, 0.01);
    // Compares height over width, not pixels. For 640 x 1136 the ratio is 1.775, so a preview 200
    // wide is 355 high; the tolerance of 0.01 allows 2 units of height. The cast keeps the
    // division from being done in integers, which would give 1.
    EXPECT_NEAR(size.height * picture->getScaleY() / 200, static_cast<float>(screen.height) / screen.width, 0.01);
}

// The shapes run from 1.33 (768 x 1024) to 2.22 (1080 x 2400), which gives previews from about 267
// to 444 high.
INSTANTIATE_TEST_SUITE_P(Screens, SharePreviewTest,
                         ::testing::Values(ScreenCase{640, 1136}, ScreenCase{405, 720}, ScreenCase{1080, 2400},
                                           ScreenCase{768, 1024}));

}  // namespace
