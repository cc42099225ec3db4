// The real program in scripted mode, from a save past the tutorial: twenty taps on the
// wooden fish, followers bought through the area panel, a robber driven off, the back key
// twice. The save file afterwards holds all of it, and no asset was missing.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/e2e/FinishedTutorialSave.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using e2e::kStart;

const char* kScript = R"(# the loading screen hands over to the play screen
wait 7
expect-tag kTagMain
screenshot play
# twenty taps on the wooden fish: the twentieth collects
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
tap 320 150
wait 0.3
screenshot collection
wait 1
# the area panel: open it, area 0's window, two followers
tap 90 329
wait 0.5
tap-tag 100009/100011/100012/100066
wait 0.5
expect-tag kTagWindow
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 0.3
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 0.3
screenshot area-window
tap 585 848
wait 0.5
# the risen panel's tab, under the header
tap 90 1006
wait 0.5
# an hour later the robber comes; drive it off
clock +3600
wait 2
expect-tag kTagMain/kTagMobChara
wait 6
screenshot robber
tap-tag kTagMain/kTagMobChara
wait 1.3
expect-tag kTagCutIn
screenshot driven-off
wait 3
key back
expect-tag kTagExitWindow
key back
)";

TEST(PlayE2E, TapsFollowersAndRobberEndUpInTheSaveFile) {
    const testsupport::ScriptedGame game;
    const auto& data = game.data;
    const auto& shots = game.shots;
    ASSERT_TRUE(e2e::writeFinishedTutorialSave((data / "data.plist").string()));
    // The seed of a run whose robber, once driven off, brings no interstitial (one time in three
    // it would, and the first back key would close that instead of asking to quit).
    const auto run = game.run(TOMBVALE_BINARY, kStart, kScript, "--seed 5");
    const std::string output = run.output();
    ASSERT_NE(run.exitCode, -1) << output;
    EXPECT_EQ(run.exitCode, 0) << output;  // 3 would mean missing assets
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;

    for (const char* shot : {"play", "collection", "area-window", "robber", "driven-off"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;

    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    EXPECT_EQ(engine::valueAt(save, "_totalTaped").asString(), "20");
    EXPECT_EQ(engine::valueAt(save, "_totalBonus").asString(), "1");
    EXPECT_EQ(engine::valueAt(save, "_tapMaxPoint").asString(), "20");
    EXPECT_EQ(engine::valueAt(save, "_areaNum0").asInt(), 3);
    EXPECT_EQ(engine::valueAt(save, "_totalGuard").asString(), "1");
    const int impediment = engine::valueAt(save, "_lastImpedimentTime").asInt();
    EXPECT_GT(impediment, kStart + 3600 + 3600);  // the next robber an hour after this one left
    // 1000 + 20 from the collection - 17 - 20 for the followers + the idle income + the
    // robber's reward (a stay of three hours at 0.3 per second).
    const auto point = std::stoull(engine::valueAt(save, "_point").asString());
    EXPECT_GT(point, 1000u + 20 - 37 + 50);
}

}  // namespace
