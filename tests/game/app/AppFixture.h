#pragma once
// A fresh game for each case: its own writable and asset directories, a fixed clock, a new
// player's state, the headless director and a recording host.
#include <gtest/gtest.h>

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
#include "tests/support/TempDir.h"

class AppFixture : public ::testing::Test {
protected:
    static constexpr double kNow = 1700000000;  // 14 November 2023, 22:13:20 UTC

    void SetUp() override {
        engine::Clock::setFake(kNow);
        auto& files = engine::FileUtils::instance();
        files.setWritablePath(data.str());
        files.setSearchPaths({assets.str()});
        engine::Settings::instance().reload();
        engine::Audio::instance().clearCallLog();
        engine::clearMissingAssets();
        DataManager::resetForTesting();
        engine::testing::setUpHeadless();
        host = std::make_shared<testsupport::RecordingHost>();
        NativeLauncher::installHost(host);
    }

    void TearDown() override {
        engine::testing::tearDown();
        NativeLauncher::installHost(nullptr);
        engine::Clock::clearFake();
    }

    // A player past the tutorial (saving is on from here).
    static DataManager* finishedPlayer() {
        auto* data = DataManager::getInstance();
        data->setTutorialState(21);
        data->setOpFlg(1);
        return data;
    }

    static int now() { return static_cast<int>(engine::Clock::now()); }

    testsupport::TempDir data, assets;
    std::shared_ptr<testsupport::RecordingHost> host;
};
