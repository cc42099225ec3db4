// The real program in scripted mode from an empty data directory: the loading screen, the
// name entry, every step of the opening, every step of the tutorial done the way a player
// would, and normal play at the end, with the finished tutorial in the save file.
#include <gtest/gtest.h>


#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

std::string times(int n, const std::string& lines) {
    std::string out;
    for (int i = 0; i < n; ++i) out += lines;
    return out;
}

// One of the keeper's lines in the tutorial: wait for the whole line and the marker, touch.
const std::string kTalk = "wait 2\ntap 450 330\n";
const std::string kFish = "tap 320 150\n";

std::string script() {
    return std::string(R"(# loading, then the opening asks for a name
wait 6.5
expect-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow
tap-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow/OpeningTags::kTagNameBox
type 阿福
wait 0.5
screenshot name-entry
tap-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow/OpeningTags::kTagEnterMenu/OpeningTags::kTagEnterMenu
# the voices in the dark
wait 8.5
tap 320 600
# the keeper walks in, speaks and offers two answers
wait 7.5
expect-tag OpeningTags::kTagContent/OpeningTags::kTagChoices/OpeningTags::kTagChoiceFirst
screenshot opening-talk
tap-tag OpeningTags::kTagContent/OpeningTags::kTagChoices/OpeningTags::kTagChoiceFirst
)") +
           // Steps 3 to 19: each waits for its line or picture, then a touch.
           times(17, "wait 3.5\ntap 320 600\n") +
           R"(# the fade into the play screen and the tutorial's first line
wait 3.5
expect-tag kTagTutorial/kTagTalkBox
wait 1
screenshot tutorial-talk
tap 450 330
)" + kTalk +
           kTalk +
           R"(# the spotlight on the area panel's tab: open it, buy the first follower
wait 1
expect-tag kTagTutorial/kTagSpotlight
tap 90 329
wait 0.5
tap 270 534
wait 0.5
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
)" + times(3, kTalk) +
           R"(wait 2
screenshot spotlight-fish
tap 450 330
)" + kTalk +
           "wait 0.5\n" + times(5, kFish) + kTalk + "wait 0.5\n" + times(15, kFish) + times(3, kTalk) +
           R"(# the robber
wait 6
tap-tag kTagMain/kTagMobChara
wait 4
)" + times(3, kTalk) +
           R"(wait 1.5
screenshot gift
tap 450 330
# normal play: the keeper walks the stage, and today's login bonus is shown
wait 1
expect-tag kTagMain/kTagHakamori
expect-tag kTagWindow
)";
}

TEST(FirstRunE2E, NewPlayerIsLedThroughTheOpeningAndTheTutorialIntoNormalPlay) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const auto shots = dir.path() / "shots";
    std::filesystem::create_directories(data);

    const auto run = testsupport::runScripted({TOMBVALE_BINARY, dir.path().string(), data.string(), shots.string(),
                                               kStart, std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"},
                                              script());
    const std::string output = run.output();
    ASSERT_NE(run.exitCode, -1) << output;
    ASSERT_EQ(run.exitCode, 0) << output;  // 1: a script line failed, 3: missing assets
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;

    for (const char* shot : {"name-entry", "opening-talk", "tutorial-talk", "spotlight-fish", "gift"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;

    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    EXPECT_EQ(engine::valueAt(save, "_opFlg").asInt(), 1);
    EXPECT_EQ(engine::valueAt(save, "_tutorialState").asInt(), 21);
    EXPECT_EQ(engine::valueAt(save, "_startGameDate").asInt(), 20231114);
    EXPECT_EQ(engine::valueAt(save, "_areaNum0").asInt(), 1);
    EXPECT_EQ(engine::valueAt(save, "_totalTaped").asString(), "20");
    EXPECT_EQ(engine::valueAt(save, "_totalLogin").asInt(), 1);  // the first login bonus, right after

    const auto settings = engine::FileUtils::instance().getValueMapFromFile((data / "settings.plist").string());
    EXPECT_EQ(engine::valueAt(settings, "formNameKey").asString(), "阿福");
    const std::string analytics = testsupport::readFile((data / "analytics.log").string());
    const auto opening = analytics.find("OpeningScene"), end = analytics.find("TutorialEnd");
    ASSERT_NE(end, std::string::npos) << analytics;
    EXPECT_LT(opening, end);
}

}  // namespace
