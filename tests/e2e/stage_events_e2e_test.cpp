// The real program in scripted mode, from a save past the tutorial: a worry event struck to
// its end, one left to run out, a reward video closed early, one watched and its offering
// used, a flower offered from the flower window and the keeper's present. Each window is
// captured, and the save file afterwards holds what they gave.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/FinishedTutorialSave.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

// Three areas open (9.5 a second), two flowers of kind 2 chosen, the keeper's present due,
// the robber an hour away and today's login bonus taken.
void writeSave(const std::string& path) {
    engine::ValueMap save = {
        {"_opFlg", 1},
        {"_tutorialState", 21},
        {"_startGameDate", 20231110},
        {"_unlockArea", 2},
        {"_areaNum0", 10},
        {"_areaLv0", 1},
        {"_areaNum1", 5},
        {"_areaLv1", 1},
        {"_areaNum2", 3},
        {"_areaLv2", 1},
        {"_point", "100000"},
        {"_totalPoint", "100000"},
        {"_lastImpedimentTime", kStart + 3600},  // as far off as a robber can be
        {"_stayImpedimentTime", kStart},
        {"_lastLoginBonusTime", 20231114},
        {"_totalLogin", 3},
        {"_lastHakamoriBonusTime", 0},
        {"_feverFlower2", 2},
        {"_feverNumber", 2},
    };
    ASSERT_TRUE(e2e::writeWholeSave(save, path));
}

// The wooden fish of the worry event, struck `times` times.
std::string strikes(int times) {
    std::string lines;
    for (int i = 0; i < times; ++i) lines += "tap 320 150\n";
    return lines;
}

const std::string kScript =
    std::string(R"(# the first worry event comes on the first second past two minutes: strike it 30 times
wait 7
expect-tag kTagMain
wait 121
expect-tag kTagShutter
wait 1.5
screenshot worry-talk
wait 2.7
screenshot worry-countdown
)") +
    strikes(30) + R"(wait 0.3
screenshot worry-sky
wait 1.2
screenshot worry-success
wait 4
# the second event, two minutes of free play after the first ended, is left to run out
wait 122
expect-tag kTagShutter
wait 14
screenshot worry-failure
wait 5
# the reward video (ready since the start): closed early it gives nothing
tap-tag kTagMain/kTagMovieAdMenu/kTagMovieAdButton
wait 0.5
tap 430 362
wait 1
key back
wait 0.5
screenshot video-closed
# the next one loads in a few seconds: watch it to the end and offer what it brings
wait 3
tap-tag kTagMain/kTagMovieAdMenu/kTagMovieAdButton
wait 0.5
expect-tag kTagWindow
screenshot video-invitation
tap 430 362
wait 1
screenshot video-playing
wait 3.5
expect-tag kTagWindow
screenshot video-reward
tap 430 372
wait 0.5
screenshot video-offered
# the flower window: offer the chosen kind
tap 592 808
wait 0.5
expect-tag kTagWindow
screenshot flower-window
tap 320 396
wait 0.5
screenshot flower-offered
# the keeper's present, once the fever is over
wait 40
tap-tag kTagMain/kTagHakamori
wait 2.5
expect-tag kTagWindow
screenshot keeper-present
tap 320 387
wait 0.5
screenshot keeper-done
key back
expect-tag kTagExitWindow
key back
)";

int intIn(const engine::ValueMap& save, const char* key) { return engine::valueAt(save, key).asInt(); }

TEST(StageEventsE2E, WorryEventsVideoFlowerAndKeeperEndUpInTheSaveFile) {
    const testsupport::ScriptedGame game;
    const auto& data = game.data;
    const auto& shots = game.shots;
    writeSave((data / "data.plist").string());
    // Five minutes of play: a half-size window draws them in half the time. The seed is one whose
    // draws give an achievement's reward and the keeper's present that the checks below count.
    const auto run = game.run(TOMBVALE_BINARY, kStart, kScript, "--size 320x568 --seed 5");
    const std::string output = run.output();
    ASSERT_NE(run.exitCode, -1) << output;
    EXPECT_EQ(run.exitCode, 0) << output;  // 3 would mean missing assets
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;
    EXPECT_NE(output.find("reward video: closed before its end"), std::string::npos) << output;
    EXPECT_NE(output.find("reward video: finished"), std::string::npos) << output;

    for (const char* shot : {"worry-talk", "worry-countdown", "worry-sky", "worry-success", "worry-failure",
                             "video-closed", "video-invitation", "video-playing", "video-reward", "video-offered",
                             "flower-window", "flower-offered", "keeper-present", "keeper-done"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;

    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    // One of the two flowers of kind 2 stands on the grave for a day.
    EXPECT_EQ(intIn(save, "_feverFlower2"), 1);
    EXPECT_EQ(intIn(save, "_feverNumber"), 2);
    EXPECT_GT(intIn(save, "_flowerTime"), kStart + 86000);
    // The video's offering was used at once (a fever fruit, or one time in ten a sotoba),
    // and the next video waits 40 minutes.
    EXPECT_TRUE(intIn(save, "_feverTime") > kStart || intIn(save, "_sotobaTime") > kStart);
    EXPECT_GT(intIn(save, "_adMovieTime"), kStart + 2000);
    EXPECT_EQ(intIn(save, "_adMovieItemFlg"), 0);
    // The keeper gave incense or a candle with its flower, and waits again.
    EXPECT_EQ(intIn(save, "_guardItem") + intIn(save, "_guardTimeItem"), 1);
    EXPECT_GT(intIn(save, "_lastHakamoriBonusTime"), kStart);

    std::ifstream analytics(data / "analytics.log");
    std::stringstream screens;
    screens << analytics.rdbuf();
    EXPECT_NE(screens.str().find("PlayMoveAdEnd"), std::string::npos) << screens.str();
}

}  // namespace
