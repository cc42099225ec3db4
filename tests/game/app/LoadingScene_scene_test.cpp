// The loading scene: what it loads for which player, its five-step bar and the hand-over.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/ProgressBar.h"
#include "game/app/LoadingScene.h"
#include "game/opening/OpeningScene.h"
#include "game/play/GameScene.h"
#include "tests/game/app/AppFixture.h"

namespace {

using engine::testing::stepSeconds;

class LoadingSceneTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // One tiny sheet per name the scene could load, each with a frame "<name>.probe",
        // so the frame cache shows which sheets were loaded.
        std::vector<std::string> names = {"loading", "other", "other1", "game_fever-0", "game_fever-1"};
        char name[32];
        for (int i = 1; i <= 12; ++i) {
            std::snprintf(name, sizeof name, "grave%02d", i);
            names.push_back(name);
            std::snprintf(name, sizeof name, "area%02d", i);
            names.push_back(name);
            names.push_back(std::string("shop_") + name);
        }
        engine::FileUtils::instance().createDirectory(assets.file("images"));
        engine::Image picture(4, 4);
        for (const auto& sheet : names) {
            ASSERT_TRUE(picture.savePNG(assets.file("images/" + sheet + ".png")));
            engine::ValueMap frame{{"x", 0}, {"y", 0}, {"width", 4}, {"height", 4}};
            engine::ValueMap plist{
                {"frames", engine::ValueMap{{sheet + ".probe", frame}}},
                {"metadata", engine::ValueMap{{"textureFileName", sheet + ".png"}, {"width", 4}, {"height", 4}}}};
            ASSERT_TRUE(
                engine::FileUtils::instance().writeValueMapToFile(plist, assets.file("images/" + sheet + ".plist")));
        }
    }

    // The three frames come to about 0.1 s, which the times noted in the bar case include: 1.4 s
    // more makes t = 1.5 s.
    void runLoadingScene() {
        engine::Director::instance().runWithScene(LoadingScene::createScene());
        engine::testing::stepFrames(3);  // the loading step runs 0.05 s after start
    }

    static LoadingScene* loadingLayer() {
        auto* scene = engine::Director::instance().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<LoadingScene*>(scene->getChildren().front().get())
                                                      : nullptr;
    }

    // Tells what the cache holds at this moment, so a sheet that was loaded and later removed
    // counts as not loaded.
    static bool loaded(const std::string& sheet) {
        return engine::Director::instance().spriteFrames().hasSpriteFrame(sheet + ".probe");
    }

    static long audioCalls(const std::string& call) {
        const auto& log = engine::Audio::instance().callLog();
        return std::count(log.begin(), log.end(), call);
    }
};

TEST_F(LoadingSceneTest, NewPlayerGetsTheFirstGravesAndAreaThenTheOpening) {
    runLoadingScene();
    for (const char* sheet : {"other", "other1", "grave01", "grave02", "area01", "shop_area01"}) {
        EXPECT_TRUE(loaded(sheet)) << sheet;
    }
    // These sheets exist on disk, so their absence from the cache shows that the scene did not ask
    // for them.
    for (const char* sheet : {"grave03", "area02", "shop_area02", "game_fever-0"}) {
        EXPECT_FALSE(loaded(sheet)) << sheet;
    }
    EXPECT_EQ(audioCalls("preloadMusic bgm/op.mp3"), 1);
    EXPECT_EQ(audioCalls("playMusic bgm/main.mp3"), 1);
    EXPECT_EQ(host->callsNamed("sendView"), (std::vector<testsupport::HostCall>{{"sendView", {"LoadingScene"}}}));

    stepSeconds(6.2f);
    auto* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<OpeningScene*>(scene->getChildren().front().get()), nullptr);
}

TEST_F(LoadingSceneTest, ReturningPlayerGetsOwnedGravesAndUnlockedAreasAndTheNextOnes) {
    auto* data = finishedPlayer();
    // A new player owns one grave, so three more levels make four; with the next one, grave01 to
    // grave05 are expected.
    for (int i = 0; i < 3; ++i) data->addMainLv();
    // Areas count from 0 here but their sheets from 1: unlocking 0 to 4 stands for area01 to
    // area05, and the next one is area06.
    for (int a = 0; a <= 4; ++a) data->setAreaUnlock(a);
    data->save();

    runLoadingScene();
    char name[32];
    for (int i = 1; i <= 6; ++i) {
        std::snprintf(name, sizeof name, "grave%02d", i);
        // Compares in both directions: sheets up to the limit must be there and the one after it
        // must not.
        EXPECT_EQ(loaded(name), i <= 5) << name;
    }
    for (int a = 1; a <= 7; ++a) {
        std::snprintf(name, sizeof name, "area%02d", a);
        EXPECT_EQ(loaded(name), a <= 6) << name;
        EXPECT_EQ(loaded(std::string("shop_") + name), a <= 6) << name;
    }
    EXPECT_EQ(audioCalls("preloadMusic bgm/op.mp3"), 0);
}

TEST_F(LoadingSceneTest, RunningFeverAlsoLoadsTheFeverSheets) {
    auto* data = finishedPlayer();
    data->useItem(2);  // a fever fruit: 40 s of fever
    // Empties the cache so that the fever sheets found below come from the loading scene and not
    // from using the item.
    engine::Director::instance().spriteFrames().removeAllSpriteFrames();
    runLoadingScene();
    EXPECT_TRUE(loaded("game_fever-0"));
    EXPECT_TRUE(loaded("game_fever-1"));
}

TEST_F(LoadingSceneTest, SaveAndOfflineGainAreInPlaceBeforeTheHandOver) {
    auto* data = finishedPlayer();
    data->setAreaUnlock(0);  // 0.1 points a second
    data->setImpedimentTime(now() + 100000);
    data->setAdMovieItemFlg(1);
    data->save();
    // The clock moves on after the save, so the saved time lies 36000 s back when the scene loads
    // it.
    engine::Clock::advance(36000);
    // The pointer in data is used again below, so this case counts on the manager staying at the
    // same address through the reset.
    DataManager::resetForTesting();  // a new process: only the file remembers

    runLoadingScene();
    EXPECT_EQ(data->getOpFlg(), 1);
    // 0.1 points x 36000 s = 3600, of which 40 % is credited: 1440.
    EXPECT_EQ(data->getCurrentPoint(), 1440u);
    // The flag was saved as 1, so a 0 here shows that loading clears it rather than restoring it.
    EXPECT_EQ(data->getAdMovieItemFlg(), 0);
}

// A screen of another shape crops the design's sides or top (the page's first frames are
// such): the splash stays on the screen's centre, as the loading picture under it does.
TEST_F(LoadingSceneTest, TheSplashIsOnTheScreensCentreWhateverItsShape) {
    auto& director = engine::Director::instance();
    for (const auto& [width, height] : {std::pair{640, 1136}, std::pair{1170, 2532}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
        runLoadingScene();
        auto* layer = loadingLayer();
        ASSERT_NE(layer, nullptr);
        auto* splash = layer->getChildByTag(LoadingScene::kTagSplash);
        ASSERT_NE(splash, nullptr);
        const auto centre = director.getVisibleOrigin() +
                            engine::Vec2(director.getVisibleSize().width / 2, director.getVisibleSize().height / 2);
        EXPECT_NEAR(splash->getPositionX(), centre.x, 0.01f);
        EXPECT_NEAR(splash->getPositionY(), centre.y, 0.01f);
        EXPECT_NEAR(splash->getPositionX(), 320, 0.01f);  // the design's centre: the screen's
    }
}

TEST_F(LoadingSceneTest, BarFillsInFiveStepsAndTheSceneMovesOnAtTheSixth) {
    runLoadingScene();
    auto* layer = loadingLayer();
    ASSERT_NE(layer, nullptr);
    auto* bar = layer->getChildByTag<engine::ProgressBar>(LoadingScene::kTagBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
    EXPECT_NE(layer->getChildByTag(LoadingScene::kTagSplash), nullptr);

    stepSeconds(1.4f);  // t = 1.5 s: the first step has run, the splash starts to fade
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20);
    stepSeconds(0.6f);  // t = 2.1 s
    EXPECT_EQ(layer->getChildByTag(LoadingScene::kTagSplash), nullptr);
    EXPECT_EQ(layer->getChildByTag(LoadingScene::kTagBanner), nullptr);  // no house ads to show
    stepSeconds(2.4f);                                                   // t = 4.5 s
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80);
    stepSeconds(0.9f);  // t = 5.4 s
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    stepSeconds(0.5f);  // t = 5.9 s
    EXPECT_EQ(loadingLayer(), layer);

    stepSeconds(0.3f);  // t = 6.2 s
    EXPECT_EQ(loadingLayer(), nullptr);
}

// The last grave and the last area have no "next one" to load.
TEST_F(LoadingSceneTest, SheetsStopAtTheLastGraveAndArea) {
    auto* data = finishedPlayer();
    // One grave to start with and nine levels make ten, and areas 0 to 9 are area01 to area10.
    for (int i = 0; i < 9; ++i) data->addMainLv();
    for (int a = 0; a <= 9; ++a) data->setAreaUnlock(a);
    data->save();

    runLoadingScene();
    EXPECT_TRUE(loaded("grave10"));
    EXPECT_TRUE(loaded("area10"));
    EXPECT_TRUE(loaded("shop_area10"));
    for (const char* sheet : {"grave11", "area11", "shop_area11"}) EXPECT_FALSE(loaded(sheet)) << sheet;
}

// A returning player's first launch: nothing in memory yet, only the save says the
// opening is over, so its music is not loaded.
TEST_F(LoadingSceneTest, ColdStartOfAReturningPlayerLeavesTheOpeningMusicOut) {
    finishedPlayer()->save();
    DataManager::resetForTesting();  // a new process
    // Drops what was logged before this launch, so the counts below belong to the loading scene
    // alone.
    engine::Audio::instance().clearCallLog();
    runLoadingScene();
    EXPECT_EQ(DataManager::getInstance()->getOpFlg(), 1);
    EXPECT_EQ(audioCalls("preloadMusic bgm/op.mp3"), 0);
    // Shows that preloading did run, without which the zero for the opening track would prove
    // nothing.
    EXPECT_EQ(audioCalls("preloadMusic bgm/main.mp3"), 1);
}

TEST_F(LoadingSceneTest, FinishedTutorialHandsOverToThePlayScene) {
    finishedPlayer()->save();
    runLoadingScene();
    // Checked before the hand-over so that its absence afterwards means it was removed, not that
    // it was never loaded.
    EXPECT_TRUE(loaded("loading"));
    stepSeconds(6.2f);
    EXPECT_FALSE(loaded("loading"));  // the loading sheet goes with the loading scene
    auto* scene = engine::Director::instance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<GameScene*>(scene->getChildren().front().get()), nullptr);
}

}  // namespace
