#pragma once
// A fresh game for each case: a sandbox (fixed clock, a new player's state, the headless
// director, a recording host, the sounds played) with its own writable and asset directories.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Driver.h"
#include "game/app/NativeLauncher.h"
#include "game/state/DataManager.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

class AppFixture : public ::testing::Test {
protected:
    static constexpr double kNow = testsupport::Sandbox::kStart;  // 14 November 2023, 22:13:20 UTC

    // The asset directory starts with the built strings table and nothing else.
    void SetUp() override {
        std::filesystem::copy(TOMBVALE_ASSET_DIR "/strings", assets.file("strings"));
        engine::FileUtils::instance().setSearchPaths({assets.str()});
    }
    // The scene goes while the fixture's own members, which its nodes may point at, still exist.
    void TearDown() override { engine::testing::tearDown(); }

    // A player past the tutorial (saving is on from here), at the first state past it.
    static DataManager* finishedPlayer() {
        auto* data = DataManager::getInstance();
        data->setTutorialState(20);
        data->setOpFlg(1);
        return data;
    }

    static int now() { return static_cast<int>(engine::Clock::now()); }

    testsupport::TempDir data, assets;
    testsupport::Sandbox sandbox{data, {.recordAudio = true}};
    std::shared_ptr<testsupport::RecordingHost> host = sandbox.host;
};
