// The scripts that make the README's screenshots still play through on today's game, so
// scripts/screenshots.sh keeps working.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Each test hands playsThrough a script from this folder, which runs the real binary on it in a
// fresh temporary directory and then checks the exit code and the pictures written.
const std::string kShots = std::string(TOMBVALE_SOURCE_DIR) + "/docs/screenshots/";

// An empty save name starts the game with an empty data directory; otherwise the named file is
// copied in as data.plist before the launch.
void playsThrough(const std::string& script, const std::string& save, const std::vector<std::string>& pictures) {
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data", shots = dir.path() / "shots";
    fs::create_directories(data);
    fs::create_directories(shots);
    if (!save.empty()) fs::copy_file(kShots + save, data / "data.plist");
    const auto run = testsupport::runScripted({TOMBVALE_BINARY, dir.path().string(), data.string(), shots.string(),
                                               1700000000, std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"},
                                              testsupport::readFile(kShots + script));
    // Stops here on a failed run, because file_size below throws when a picture does not exist.
    ASSERT_EQ(run.exitCode, 0) << run.output();
    for (const auto& picture : pictures) EXPECT_GT(fs::file_size(shots / (picture + ".png")), 10000u) << picture;
}

TEST(ScreenshotScriptsE2E, FirstRunPlaysThrough) {
    playsThrough("first-run.script", "", {"loading", "opening", "tutorial"});
}

TEST(ScreenshotScriptsE2E, ReturningPlayerPlaysThrough) {
    playsThrough("returning.script", "returning-save.plist", {"fever", "area-panel", "records", "shop"});
}

}  // namespace
