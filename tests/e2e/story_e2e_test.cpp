// The real program in scripted mode: a player who can afford the second area opens it and
// sees its episode, answers its question, goes to the records screen, opens an achievement,
// replays the episode from the list and skips it, and replays a grave's episode with the
// name written down the grave. The save keeps the episode's date; nothing is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/FinishedTutorialSave.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

// Past the tutorial with area 0 open, enough virtue for area 1, the first grave's episode
// seen two days ago, no robber or bonus due; the player is called 阿福.
void writeSave(const std::filesystem::path& data) {
    engine::ValueMap save = {
        {"_opFlg", 1},
        {"_tutorialState", 21},
        {"_startGameDate", 20231110},
        {"_unlockArea", 0},
        {"_areaNum0", 1},
        {"_areaLv0", 1},
        {"_point", "100000"},
        {"_totalPoint", "100000"},
        {"_story9", 20231112},
        {"_lastImpedimentTime", kStart + 3600},
        {"_stayImpedimentTime", kStart},
        {"_lastLoginBonusTime", 20231114},
        {"_totalLogin", 3},
        {"_lastHakamoriBonusTime", kStart + 21600},
    };
    ASSERT_TRUE(e2e::writeWholeSave(save, (data / "data.plist").string()));
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile({{"formNameKey", "阿福"}},
                                                                  (data / "settings.plist").string()));
}

std::string script() {
    std::string s = R"(wait 7
# the area panel; area 1's "+" and its first follower
tap 90 329
wait 0.5
tap-tag 100009/100011/100012/100065
wait 0.5
expect-tag kTagWindow
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 1.5
expect-tag kTagScenario
screenshot story-start
)";
    // Five lines to the question; each line has had time to type out.
    for (int i = 0; i < 5; ++i) s += "tap 320 1000\nwait 1.5\n";
    s += "screenshot story-choice\n";
    s += "tap 320 612\nwait 1.5\nscreenshot story-answer\n";  // the second choice
    for (int i = 0; i < 9; ++i) s += "tap 320 1000\nwait 1.5\n";
    s += R"(# the records screen; the achievement reward of the virtue held is waiting
tap 512 150
wait 1.5
expect-tag kTagWindow
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 0.5
screenshot records
tap 88 543
wait 0.5
expect-tag kTagWindow/kTagWindowFrame
screenshot achievement
tap-tag kTagWindow/kTagWindowClose/kTagWindowClose
wait 0.5
# down to the story list: episode 0 again, skipped
drag 320 300 320 900
wait 2
screenshot records-story
tap 170 782
wait 1.5
expect-tag kTagScenario
screenshot replay
tap 590 224
wait 1
# the first grave's episode, with the name down the grave
tap 170 334
wait 1.5
expect-tag kTagScenario
screenshot story-grave
tap 590 224
wait 1
key back
wait 1
expect-tag kTagMain
)";
    return s;
}

TEST(StoryE2E, UnlockedAreaTellsItsEpisodeAndTheRecordsReplayIt) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(shots);
    writeSave(data);

    const auto run = testsupport::runScripted({TOMBVALE_BINARY, dir.path().string(), data.string(), shots.string(),
                                               kStart, std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"},
                                              script());
    const std::string output = run.output();
    ASSERT_NE(run.exitCode, -1) << output;
    EXPECT_EQ(run.exitCode, 0) << output;  // 3 would mean missing assets
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;
    for (const char* shot : {"story-start", "story-choice", "story-answer", "records", "achievement", "records-story",
                             "replay", "story-grave"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;

    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    EXPECT_EQ(engine::valueAt(save, "_unlockArea").asInt(), 1);
    EXPECT_EQ(engine::valueAt(save, "_story0").asInt(), 20231114);
    EXPECT_EQ(engine::valueAt(save, "_story9").asInt(), 20231112) << "a replay changed the date";
}

}  // namespace
