#pragma once
// A play screen per test: fixed clock and seed, its own writable directory, the built
// assets, a fresh game state, and a host that records what the game asks of the device.
// Header-only, so the stage tests can share it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Menu.h"
#include "engine/testing/Driver.h"
#include "game/app/AudioManager.h"
#include "game/app/HostServices.h"
#include "game/app/NativeLauncher.h"
#include "game/play/Config.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/TempDir.h"

namespace playtest {

// 2023-11-14 22:13:20 UTC.
constexpr int kStart = 1700000000;

// Records every call as "name arguments"; the reward video is ready only when told.
class RecordingHost : public HostServices {
public:
    RecordingHost() { settings.movieRewardAppId = "0123456789abcdef01234567"; }
    const ServiceSettings& serviceSettings() const override { return settings; }
    void setLocalNotification(const std::string& text, int delay, int id) override {
        calls.push_back("setLocalNotification " + text + " " + std::to_string(delay) + " " + std::to_string(id));
    }
    void cancelLocalNotification(int id) override { calls.push_back("cancelLocalNotification " + std::to_string(id)); }
    void openTweetDialogWithItem(const std::string& text, const std::string&) override {
        calls.push_back("openTweetDialogWithItem " + text);
    }
    void openFacebookDialogWithItem(const std::string& text, const std::string&) override {
        calls.push_back("openFacebookDialogWithItem " + text);
    }
    void openLineDialog(const std::string& text) override { calls.push_back("openLineDialog " + text); }
    void openReview(const std::string& id) override { calls.push_back("openReview " + id); }
    bool isInstalled(const std::string&) override { return false; }
    void openUrl(const std::string& url) override { calls.push_back("openUrl " + url); }
    void adMobShowInter() override { calls.push_back("adMobShowInter"); }
    void sendView(const std::string& name) override { calls.push_back("sendView " + name); }
    void createNADView(const std::string&, const std::string&, engine::Vec2) override { calls.push_back("createNADView"); }
    void showNADView() override { calls.push_back("showNADView"); }
    void hideNADView() override { calls.push_back("hideNADView"); }
    void initializeMovieReward(const std::string&) override {}
    bool isMovieRewardPrepared(const std::string&) override { return movieReady; }
    void playMovieReward(const std::string&) override { calls.push_back("playMovieReward"); }

    bool called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }

    ServiceSettings settings;
    std::vector<std::string> calls;
    bool movieReady = false;
};

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::setUpHeadless();
        engine::Clock::setFake(kStart);
        srand48(7);
        auto& files = engine::FileUtils::instance();
        files.setSearchPaths({TOMBVALE_ASSET_DIR});
        files.setWritablePath(dir.str());
        engine::Settings::instance().reload();
        engine::Audio::instance().clearCallLog();
        host = std::make_shared<RecordingHost>();
        NativeLauncher::installHost(host);
        DataManager::resetForTesting();
        dm = DataManager::getInstance();
        // The sheets the loading screen keeps loaded for the play screen.
        auto& frames = engine::Director::instance().spriteFrames();
        frames.addSpriteFramesWithFile("images/other.plist", "images/other.png");
        frames.addSpriteFramesWithFile("images/other1.plist", "images/other1.png");
        frames.addSpriteFramesWithFile("images/grave01.plist", "images/grave01.png");
        frames.addSpriteFramesWithFile("images/grave02.plist", "images/grave02.png");
        for (const char* sheet : {"images/area01", "images/shop_area01", "images/area02", "images/area03"})
            frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    }

    void TearDown() override {
        engine::testing::tearDown();
        NativeLauncher::installHost(nullptr);
        engine::Clock::clearFake();
    }

    // A player past the tutorial, with area 0 open (one follower), no robber due for a
    // day and today's login bonus already taken.
    void finishTutorial() {
        dm->setTutorialState(21);
        dm->setOpFlg(1);
        dm->setAreaUnlock(0);
        dm->setImpedimentTime(kStart + 86400);
        dm->setStayImpedimentTime(kStart);
        dm->setLastLoginBonusTime(DataManager::today());
    }

    // Builds the play screen and runs its first frame.
    GameScene* startScene() {
        auto scene = GameScene::createScene();
        engine::Director::instance().runWithScene(scene);
        engine::testing::stepFrames(1);
        return game();
    }
    GameScene* game() const {
        auto* scene = engine::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<GameScene*>(child.get())) return layer;
        return nullptr;
    }
    MainLayer* stage() const { return game()->getMainLayer(); }
    FooterLayer* footer() const { return game()->getFooter(); }
    // The wooden fish: the middle item of the footer's menu.
    engine::Node* fish() const {
        auto* menu = footer()->getChildByTag(Config::kTagFooterMenu);
        return menu ? menu->getChildren().at(1).get() : nullptr;
    }
    void tapFish() { ASSERT_TRUE(engine::testing::tapNode(fish())); }

    int souls() const {
        int n = 0;
        for (int tag = Config::kTagSoulFirst; tag <= Config::kTagSoulLast; ++tag) n += stage()->getChildByTag(tag) != nullptr;
        return n;
    }
    bool played(const std::string& line) const {
        for (const auto& l : engine::Audio::instance().callLog())
            if (l == line) return true;
        return false;
    }
    bool saved() const { return engine::FileUtils::instance().isFileExist(dir.file("data.plist")); }
    engine::ValueMap savedMap() const { return engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist")); }

    testsupport::TempDir dir;
    std::shared_ptr<RecordingHost> host;
    DataManager* dm = nullptr;
};

}  // namespace playtest
