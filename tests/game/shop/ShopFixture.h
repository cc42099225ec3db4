#pragma once
// A shop screen per test: a sandbox (fixed clock, its own writable directory, a fresh game
// state, a host that records what the game asks of the device, the sounds played), the built
// assets with the sheets the loading screen keeps loaded, and a game state read from a save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Driver.h"
#include "game/Tags.h"
#include "game/app/NativeLauncher.h"
#include "game/shop/ShopScene.h"
#include "game/state/DataManager.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace shoptest {

// 2023-11-14 22:13:20 UTC.
constexpr int kStart = static_cast<int>(testsupport::Sandbox::kStart);
constexpr const char* kPackageId = "org.tombvale.test";

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(7);
        engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
        host->settings.storePackageId = kPackageId;
        dm = DataManager::getInstance();
        // The sheets the loading screen keeps loaded: windows, every grave and every area's stamps.
        auto& frames = engine::Director::instance().spriteFrames();
        for (const char* sheet : {"images/other", "images/other1"})
            frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
        for (int n = 1; n <= 10; ++n) {
            for (const char* pattern : {"images/grave%02d.", "images/shop_area%02d."}) {
                char sheet[32];
                std::snprintf(sheet, sizeof sheet, pattern, n);
                frames.addSpriteFramesWithFile(std::string(sheet) + "plist", std::string(sheet) + "png");
            }
        }
    }

    void TearDown() override {
        // Every picture, sound and file the shop asked for exists.
        EXPECT_TRUE(engine::missingAssets().empty()) << *engine::missingAssets().begin();
        // The scene goes while the fixture's members, which its nodes may point at, still exist.
        engine::testing::tearDown();
    }

    // The state a launch would read from `fields` (a player past the tutorial), as a save file.
    void loadState(engine::ValueMap fields) {
        fields.emplace("_opFlg", engine::Value(1));
        fields.emplace("_tutorialState", engine::Value(21));
        fields.emplace("_lastLoginBonusTime", engine::Value(DataManager::today()));
        const std::string path = dir.file("data.plist");
        ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(fields, path));
        // The file alone, as a launch with no backups reads it: a whole backup would win.
        std::filesystem::remove_all(dir.path() / "backups");
        dm->load();
        std::filesystem::remove(path);
    }

    ShopScene* startShop() {
        engine::Director::instance().runWithScene(ShopScene::createScene());
        engine::testing::stepFrames(1);
        return shop();
    }
    ShopScene* shop() const {
        auto* scene = engine::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<ShopScene*>(child.get())) return layer;
        return nullptr;
    }
    engine::ScrollView* page() const { return shop()->getChildByTag<engine::ScrollView>(Config::kTagShopScroll); }
    engine::Node* content() const { return shop()->getContent(); }
    template <class T = engine::Node>
    T* cell(int tag) const {
        return content()->getChildByTag<T>(tag);
    }
    std::string frameOf(int tag) const {
        auto* sprite = cell<engine::Sprite>(tag);
        return sprite ? sprite->getFrameName() : std::string("(none)");
    }

    // Scrolls the page so that `node` (on the content layer) sits in the middle of the screen.
    void scrollToShow(const engine::Node* node) {
        auto* view = page();
        const float viewBottom = view->getPositionY() - view->getViewSize().height;
        const float lowest = view->getViewSize().height - view->getInnerContainerSize().height;
        float y = 568 - viewBottom - node->getPositionY();
        y = std::max(lowest, std::min(0.0f, y));
        view->setInnerContainerPosition({0, y});
    }
    // Taps a cell's touch button where the player would see it; false if it is not there.
    bool tapCell(int buttonTag) {
        auto* button = cell(buttonTag);
        if (!button) return false;
        scrollToShow(button);
        const bool tapped = engine::testing::tapNode(button);
        engine::testing::stepFrames(1);
        return tapped;
    }
    // The window open on the shop (the last one added), or nullptr.
    engine::Node* window() const {
        engine::Node* found = nullptr;
        for (const auto& child : shop()->getChildren())
            if (child->getTag() == Config::kTagWindow) found = child.get();
        return found;
    }
    std::vector<std::string> texts(const engine::Node* parent) const {
        std::vector<std::string> all;
        for (const auto& child : parent->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) all.push_back(label->getString());
        return all;
    }
    bool hasText(const engine::Node* parent, const std::string& text) const {
        for (const auto& t : texts(parent))
            if (t == text) return true;
        return false;
    }
    // The window's action menu item (buy, change or use), or nullptr.
    engine::MenuItem* actionButton() const {
        auto* menu = window() ? window()->getChildByTag(Config::kTagWindowOk) : nullptr;
        return menu ? menu->getChildByTag<engine::MenuItem>(Config::kTagWindowOk) : nullptr;
    }
    // Presses a menu item as a finger would, then lets a frame pass.
    void press(engine::Node* item) {
        ASSERT_TRUE(engine::testing::tapNode(item));
        engine::testing::stepFrames(1);
    }
    bool played(const std::string& line) const {
        for (const auto& l : engine::Audio::instance().callLog())
            if (l == line) return true;
        return false;
    }
    // The file once the saves queued so far are written.
    engine::ValueMap savedMap() const {
        DataManager::getInstance()->waitForSaves();
        return engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist"));
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir, {.recordAudio = true}};
    std::shared_ptr<testsupport::RecordingHost> host = sandbox.host;
    DataManager* dm = nullptr;
};

}  // namespace shoptest
