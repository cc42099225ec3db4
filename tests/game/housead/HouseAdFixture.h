#pragma once
// A house-ad case: the sandbox (its own writable directory, a fresh game state and catalogue)
// and a recording host whose house-ad server is a real one on the loopback address. The
// server is declared before the sandbox, so the sandbox drops the requests still in flight
// while the server is still there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/testing/Driver.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdManager.h"
#include "game/state/DataManager.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace houseadtest {

using engine::testing::settleNetwork;

// The bytes of a small PNG picture of w x h pixels.
inline std::string pngBytes(int w = 8, int h = 8) {
    testsupport::TempDir scratch;
    engine::Image picture(w, h);
    picture.data()[3] = 255;
    EXPECT_TRUE(picture.savePNG(scratch.file("p.png")));
    return testsupport::readFile(scratch.file("p.png"));
}

// The files in a directory, by name (temporary files included: none may stay).
inline std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (!std::filesystem::is_directory(dir)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class HouseAdTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::seed(7);
        host->settings.houseAdServer = server.base();
    }

    // Serves `catalogue` as the info page and fetches it as the game does at launch.
    void fetchCatalogue(const std::string& catalogue) {
        server.route(LumoAdManager::kInfoPath, catalogue);
        LumoAdManager::getInstance()->requestInfo();
        settleNetwork();
    }
    std::string pictureDir() const { return data.str() + "housead/"; }

    testsupport::TempDir data;
    testsupport::LoopbackHttpServer server;
    testsupport::Sandbox sandbox{data};
    std::shared_ptr<testsupport::RecordingHost> host = sandbox.host;
};

}  // namespace houseadtest
