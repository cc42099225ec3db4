#pragma once
// A play screen per test: a sandbox (fixed clock, its own writable directory, a fresh game
// state, a host that records what the game asks of the device, the sounds played), the
// built assets and a fixed seed.
// Header-only, so the stage tests can share it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Menu.h"
#include "engine/testing/Driver.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/HostServices.h"
#include "game/app/NativeLauncher.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace playtest {

// 2023-11-14 22:13:20 UTC.
constexpr int kStart = static_cast<int>(testsupport::Sandbox::kStart);

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(7);
        host->settings.movieRewardAppId = "0123456789abcdef01234567";
        engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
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

    // The scene goes while the fixture's own members, which its nodes may point at, still exist.
    void TearDown() override { engine::testing::tearDown(); }

    // A player past the tutorial, with area 0 open (one follower), no robber due for a
    // day and today's login bonus already taken. State 20 is the first past the tutorial
    // (a game closed on its last line keeps it), so every check of "finished" meets its edge.
    void finishTutorial() {
        dm->setTutorialState(20);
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
        for (int tag = Config::kTagSoulFirst; tag <= Config::kTagSoulLast; ++tag)
            n += stage()->getChildByTag(tag) != nullptr;
        return n;
    }
    bool played(const std::string& line) const {
        for (const auto& l : engine::Audio::instance().callLog())
            if (l == line) return true;
        return false;
    }
    // The file as it stands once the saves queued so far are written.
    bool saved() const {
        DataManager::getInstance()->waitForSaves();
        return engine::FileUtils::instance().isFileExist(dir.file("data.plist"));
    }
    engine::ValueMap savedMap() const {
        DataManager::getInstance()->waitForSaves();
        return engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist"));
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir, {.recordAudio = true}};
    std::shared_ptr<testsupport::RecordingHost> host = sandbox.host;
    DataManager* dm = nullptr;
};

}  // namespace playtest
