// The places that show house ads, fed by a real catalogue server on the loopback address:
// the loading screen's banner, the header's icon and the play screen's one-time popup. A
// server that never answers holds up nothing.
#include "tests/game/play/PlayFixture.h"

#include "engine/core/Director.h"
#include "game/app/LoadingScene.h"
#include "game/play/HeaderLayer.h"
#include "engine/base/Utf8.h"
#include "game/housead/LumoAdCatalogue.h"
#include "game/housead/LumoAdSlots.h"
#include "tests/game/housead/HouseAdFixture.h"

namespace {

using engine::testing::stepSeconds;
using houseadtest::pngBytes;
using houseadtest::settleNetwork;

// Adds a real catalogue server to the play screen's fixture. A test first calls
// launchWithCatalogue and only then starts a scene, so the scene finds the catalogue already
// loaded.
class HouseAdScreensTest : public playtest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        host->settings.houseAdServer = server.base();
        server.route("/img/banner.png", pngBytes(640, 100));
        server.route("/img/icon.png", pngBytes(80, 80));
    }

    // The picture addresses are taken from the running server, so the text can only be built once
    // that exists. The banner and the popup name org.maker.tea and the icon org.maker.fox, which
    // lets a test tell from the opened link what was tapped. In the raw string \\n stays two
    // backslashes and an n, so the decoded popup text holds a backslash and an n, not a line
    // break.
    std::string catalogue(int popUpVersion = 1) const {
        return R"({"lumoadbanner": [{"imageurl": ")" + server.url("/img/banner.png") +
               R"(", "iosurlschemes": "org.maker.tea"}],
                   "lumoadicon": [{"imageurl": ")" +
               server.url("/img/icon.png") + R"(", "iosurlschemes": "org.maker.fox"}],
                   "popup": {"urlschemes": "org.maker.tea", "text": "云上茶屋\\n开张了", "version": )" +
               std::to_string(popUpVersion) + "}}";
    }
    // The reply is routed before the request goes out, and settleNetwork then waits for the
    // traffic to end. A server that stays silent must not be used with this helper, so that test
    // calls requestInfo by itself.
    void launchWithCatalogue(const std::string& reply) {
        server.route(LumoAdManager::kInfoPath, reply);
        LumoAdManager::getInstance()->requestInfo();
        settleNetwork();
    }
    // The screen is the first child of its scene. The call needs a running scene with at least one
    // child, as at(0) throws on an empty list.
    static engine::Node* running() { return engine::Director::instance().getRunningScene()->getChildren().at(0).get(); }

    testsupport::LoopbackHttpServer server;
};

TEST_F(HouseAdScreensTest, TheLoadingScreenShowsTheBannerAtTheTopAndItOpensTheStore) {
    launchWithCatalogue(catalogue());
    engine::Director::instance().runWithScene(LoadingScene::createScene());
    // The two steps bracket the banner's delay of one second: nothing at 0.9 s, and the banner in
    // place at 1.1 s.
    stepSeconds(0.9f);
    EXPECT_EQ(running()->getChildByTag(LoadingScene::kTagBanner), nullptr) << "the banner comes after 1 s";
    stepSeconds(0.2f);
    auto* menu = running()->getChildByTag(LoadingScene::kTagBanner);
    ASSERT_NE(menu, nullptr);
    // The tag belongs to a menu and the banner is its first child. Size, position and tap are
    // therefore checked on the child.
    auto* banner = menu->getChildren().at(0).get();
    EXPECT_EQ(banner->getContentSize().width, 640);
    EXPECT_EQ(banner->getPosition().y, 1136);
    ASSERT_TRUE(engine::testing::tapNode(banner));
    EXPECT_TRUE(host->called("openUrl market://details?id=org.maker.tea"));
}

TEST_F(HouseAdScreensTest, TheHeaderCarriesTheIconThatReportsAndOpensItsApp) {
    launchWithCatalogue(catalogue());
    auto header = HeaderLayer::create();
    auto scene = engine::Scene::create();
    scene->addChild(header);
    engine::Director::instance().runWithScene(scene);
    engine::testing::stepFrames(1);
    auto* menu = header->getChildByTag(Config::kTagHouseAdIcon);
    ASSERT_NE(menu, nullptr);
    auto* icon = menu->getChildren().at(0).get();
    EXPECT_EQ(icon->getPosition(), engine::Vec2(15, 50));
    host->calls.clear();  // the catalogue asked whether the app is installed
    ASSERT_TRUE(engine::testing::tapNode(icon));
    using testsupport::HostCall;
    // The report goes out before the store opens, and its name is "HeaderLayer" with the app's id
    // joined on without a separator. Comparing the whole list also rules out a second report or a
    // second link.
    EXPECT_EQ(host->calls, (std::vector<HostCall>{{"sendView", {"HeaderLayerorg.maker.fox"}},
                                                  {"openUrl", {"market://details?id=org.maker.fox"}}}));
}

TEST_F(HouseAdScreensTest, ThePopupShowsOnceAcrossLaunchesAndAgainForANewVersion) {
    finishTutorial();
    launchWithCatalogue(catalogue(4));
    startScene();
    ASSERT_NE(game()->getChildByTag(Config::kTagWindow), nullptr);
    // The shown version is what keeps the popup from coming back. The test never saves by itself,
    // so the reload below finds version 4 only if showing the popup has also written it to the
    // save.
    EXPECT_EQ(dm->getPopUpVersion(), 4);

    // The next launch: the same catalogue again, the save read back.
    LumoAdManager::getInstance()->resetForTesting();
    // The state in memory is dropped before the save is read, so a version known after this can
    // only have come from the file.
    DataManager::resetForTesting();
    DataManager::getInstance()->load();
    launchWithCatalogue(catalogue(4));
    engine::Director::instance().replaceScene(GameScene::createScene());
    engine::testing::stepFrames(1);
    EXPECT_EQ(game()->getChildByTag(Config::kTagWindow), nullptr);

    // Neither manager is reset this time: a newer catalogue fetched in the same run replaces the
    // old one, and 5 against the stored 4 brings the window back.
    launchWithCatalogue(catalogue(5));
    engine::Director::instance().replaceScene(GameScene::createScene());
    engine::testing::stepFrames(1);
    EXPECT_NE(game()->getChildByTag(Config::kTagWindow), nullptr);
}

TEST_F(HouseAdScreensTest, AServerThatNeverAnswersHoldsUpNeitherTheLoadingScreenNorThePlayer) {
    server.route(LumoAdManager::kInfoPath, testsupport::LoopbackHttpServer::Route::silence());
    finishTutorial();
    LumoAdManager::getInstance()->requestInfo();
    engine::Director::instance().runWithScene(LoadingScene::createScene());
    // Long enough for the loading screen to finish and hand over to the play screen.
    stepSeconds(6.1f);
    // Without this the test could pass for the wrong reason, with the request already given up and
    // nothing left to hold up the game.
    EXPECT_TRUE(engine::HttpClient::instance().isBusy()) << "the request is still waiting";
    // The cast gives null while the loading screen is still the running one, so it tells the two
    // screens apart.
    EXPECT_NE(dynamic_cast<GameScene*>(running()), nullptr) << "the play screen came on time";
    EXPECT_EQ(game()->getChildByTag(Config::kTagWindow), nullptr);
    EXPECT_EQ(game()->getChildByTag(Config::kTagHeader)->getChildByTag(Config::kTagHouseAdIcon), nullptr);
}

}  // namespace

namespace {

// A hostile catalogue: pictures of the largest accepted size in every place, and a popup
// text of 250 kB (inside the catalogue's cap). The play screen keeps its taps, each picture
// stays in its slot, and the popup's text is cut to what its window can show.
class HostileHouseAdTest : public HouseAdScreensTest {};

// Goes through the places in the order a player meets them: the popup's text, the header's icon,
// the popup window, and then the settings with their two ads. The window is removed before the
// settings button is tapped.
TEST_F(HostileHouseAdTest, HugePicturesStayInTheirSlotsAndTheScreenKeepsItsTaps) {
    const std::string huge = pngBytes(2048, 2048);
    for (const char* name : {"/img/banner.png", "/img/icon.png", "/img/ad1.png", "/img/ad2.png"})
        server.route(name, huge);
    // The character takes three bytes in UTF-8, so the loop stops at 250002 bytes, which is 83334
    // characters.
    std::string longText;
    while (longText.size() < 250 * 1000) longText += "长";
    launchWithCatalogue(R"({"lumoadbanner": [{"imageurl": ")" + server.url("/img/banner.png") +
                        R"(", "iosurlschemes": "org.maker.tea"}],
        "lumoadicon": [{"imageurl": ")" +
                        server.url("/img/icon.png") + R"(", "iosurlschemes": "org.maker.fox"}],
        "lumoad": [{"imageurl1": ")" +
                        server.url("/img/ad1.png") + R"(", "iosurlschemes": "org.maker.one"},
                   {"imageurl1": ")" +
                        server.url("/img/ad2.png") + R"(", "iosurlschemes": "org.maker.two"}],
        "popup": {"urlschemes": "org.maker.tea", "text": ")" +
                        longText + R"(", "version": 1}})");
    settleNetwork();

    const auto popUp = LumoAdManager::getInstance()->getPopUp();
    // The text is cut by characters and not by bytes, and two ellipsis characters are added after
    // the cut, hence the + 2. Each of them takes three bytes, so the next line compares the last
    // six.
    EXPECT_EQ(engine::utf8::length(popUp.text), LumoAdCatalogue::kMaxPopupChars + 2);
    EXPECT_EQ(popUp.text.substr(popUp.text.size() - 6), "……");

    finishTutorial();
    startScene();
    auto* header = reinterpret_cast<engine::Node*>(game()->getHeader());
    ASSERT_NE(header, nullptr);
    auto* iconMenu = header->getChildByTag(Config::kTagHouseAdIcon);
    ASSERT_NE(iconMenu, nullptr) << "the huge icon is still shown, at its slot's size";
    const auto* icon = iconMenu->getChildren().at(0).get();
    // The content size is that of the picture before scaling, so only its product with the scale
    // is the size on screen. For a slot 80 wide that is 2048 * (80 / 2048) = 80.
    EXPECT_LE(icon->getContentSize().width * icon->getScaleX(), LumoAdSlots::ICON.width);
    EXPECT_LE(icon->getContentSize().height * icon->getScaleY(), LumoAdSlots::ICON.height);

    // The popup fits the screen, then goes.
    auto* popUpWindow = game()->getChildByTag(Config::kTagWindow);
    ASSERT_NE(popUpWindow, nullptr);
    auto* frame = popUpWindow->getChildByTag(Config::kTagWindowFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_LT(frame->getContentSize().height, 1136);
    game()->removeChildByTag(Config::kTagWindow);

    // The settings button opens the settings, not the ad's store page.
    host->calls.clear();
    auto* settingMenu = stage()->getChildByTag(Config::kTagSettingMenu);
    // An icon whose touch area kept the picture's full size would reach over this button and take
    // the tap. The missing fox link and the open settings layer below show that it does not.
    ASSERT_TRUE(engine::testing::tapNode(settingMenu->getChildren().front().get()));
    stepSeconds(0.3f);
    EXPECT_FALSE(host->called("openUrl market://details?id=org.maker.fox"));
    auto* settings = game()->getChildByTag(Config::kTagSettingLayer);
    ASSERT_NE(settings, nullptr);
    // Counted because the loop skips children with other tags and would pass without having
    // checked a single ad. The catalogue lists two.
    int ads = 0;
    for (const auto& child : settings->getChildByTag(Config::kTagWindow)->getChildren()) {
        if (child->getTag() != Config::kTagHouseAdButton) continue;
        const auto* ad = child->getChildren().front().get();
        EXPECT_LE(ad->getContentSize().width * ad->getScaleX(), LumoAdSlots::SETTING_AD.width);
        EXPECT_LE(ad->getContentSize().height * ad->getScaleY(), LumoAdSlots::SETTING_AD.height);
        ++ads;
    }
    EXPECT_EQ(ads, 2);
}

TEST(HouseAdSlotsTest, PicturesShrinkToTheirSlotAndGrowAtMostTwiceTheirShapeKept) {
    // The scale is the smaller of the two side ratios and at most 2. A picture of 250 x 1500 in a
    // slot of 250 x 150 has the ratios 1 and 0.1 and gets 0.1, while 20 x 20 in 80 x 80 would need
    // 4 and stops at 2, filling 40 x 40. An empty picture has no ratio and keeps the scale 1.
    const struct {
        engine::Size picture, slot;
        float scale;
    } cases[] = {
        {{2048, 2048}, {80, 80}, 80.0f / 2048},
        {{640, 100}, {640, 100}, 1},
        {{20, 20}, {80, 80}, 2},          // never more than twice
        {{250, 1500}, {250, 150}, 0.1f},  // the taller side decides
        {{0, 0}, {80, 80}, 1},
    };
    for (const auto& each : cases) {
        EXPECT_FLOAT_EQ(LumoAdSlots::fitScale(each.picture, each.slot), each.scale)
            << each.picture.width << " x " << each.picture.height;
    }
}

}  // namespace
