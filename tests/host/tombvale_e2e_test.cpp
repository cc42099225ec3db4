// The real program in scripted mode: a first launch, a returning player, and its failures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

// Where the program's clock starts in every run, in seconds. Because it is fixed, the tests can
// work out the expected save and reminder times, such as kClock + 3000 = 1700003000.
constexpr long long kClock = 1700000000;

using testsupport::ProgramRun;

// Runs tombvale headless with `script` on the data directory `dataDir`.
ProgramRun runTombvale(const testsupport::TempDir& work, const std::string& dataDir, const std::string& script,
                       const std::string& extra = "--allow-missing --assets " TOMBVALE_ASSET_DIR) {
    // Screenshots go to "shots" under the work folder. A caller's `extra` replaces the default
    // options entirely, so it has to name the asset folder again, and --allow-missing too if it
    // wants that.
    return testsupport::runScripted({TOMBVALE_BINARY, work.path().string(), dataDir, work.file("shots"), kClock, extra},
                                    script);
}

engine::ValueMap readSave(const testsupport::TempDir& data) {
    return engine::FileUtils::instance().getValueMapFromFile(data.file("data.plist"));
}

long long savedPoints(const testsupport::TempDir& data) {
    // The points are stored as text, so they are parsed here; std::stoll throws if the text does
    // not start with a number.
    return std::stoll(engine::valueAt(readSave(data), "_point").asString());
}

TEST(TombvaleProgram, FirstLaunchLoadsThenOpensThenPlays) {
    testsupport::TempDir work, data;
    // The script walks through the opening with the name left empty. Its last line looks for a tag
    // that must not be reached: if quit did not stop the script, that check would fail and the
    // exit code would not be 0.
    ProgramRun run = runTombvale(
        work, data.str(),
        "wait 1\n"
        "expect-tag LoadingTags::kTagBar   # the loading bar\n"
        "wait 5.5\n"
        "# the opening asks for a name\n"
        "expect-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow\n"
        "screenshot opening\n"
        "# no name typed\n"
        "tap-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow/OpeningTags::kTagEnterMenu/"
        "OpeningTags::kTagEnterMenu\n"
        "wait 0.5\n"
        "tap-tag OpeningTags::kTagSkip/OpeningTags::kTagSkipItem   # skip the voices\n"
        "wait 0.5\n"
        "tap-tag OpeningTags::kTagSkip/OpeningTags::kTagSkipItem   # skip the rest\n"
        "wait 2.5\n"
        "expect-tag kTagMain   # the play scene's stage\n" +
            ("dump " + work.file("tree.txt")) +
            "\n"
            "quit\n"
            "expect-tag 999999   # never reached\n");
    // A failed expect-tag makes the program exit with 1, so this one check covers each expectation
    // in the script.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(work.file("shots/opening.png")));
    EXPECT_NE(run.err.find("first frame"), std::string::npos);
    EXPECT_NE(testsupport::readFile(work.file("tree.txt")).find("MainLayer tag=26"), std::string::npos);

    const std::string analytics = testsupport::readFile(data.file("analytics.log"));
    const auto loading = analytics.find("LoadingScene"), opening = analytics.find("OpeningScene"),
               play = analytics.find("GameScene");
    // Checking `play` alone is enough. npos is the largest value, so if either of the other names
    // were missing, one of the two comparisons below would fail.
    ASSERT_NE(play, std::string::npos) << analytics;
    EXPECT_LT(loading, opening);
    EXPECT_LT(opening, play);

    auto settings = engine::FileUtils::instance().getValueMapFromFile(data.file("settings.plist"));
    // The name window was confirmed with nothing typed, and this is the name stored in that case.
    EXPECT_EQ(engine::valueAt(settings, "formNameKey").asString(), "无名");
    // A new player's game is not saved, and nothing is scheduled, before the tutorial ends.
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(data.file("data.plist")));
    EXPECT_FALSE(engine::FileUtils::instance().isFileExist(data.file("notifications.json")));
}

TEST(TombvaleProgram, ReturningPlayerIsSavedRemindedAndCreditedForTheTimeAway) {
    testsupport::TempDir work, data;
    // A player past the tutorial with ten followers in the first area: 1 point a second.
    engine::ValueMap save{{"_opFlg", 1},
                          {"_tutorialState", 21},
                          {"_unlockArea", 0},
                          {"_areaNum0", 10},
                          {"_areaLv0", 1},
                          {"_point", "100"},
                          {"_endTime", static_cast<long long>(kClock)},
                          {"_lastImpedimentTime", static_cast<long long>(kClock + 3000)},
                          {"_stayImpedimentTime", static_cast<long long>(kClock)}};
    // The save must be in place before the program starts. Its _endTime equals the starting clock,
    // so the first run has no time away to credit.
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(save, data.file("data.plist")));

    ProgramRun first = runTombvale(work, data.str(), "wait 6.5\nexpect-tag kTagMain\nbackground\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto saved = readSave(data);
    const long long endTime = engine::valueAt(saved, "_endTime").asInt64();
    // The run waits 6.5 seconds before going to the background, and the save counts whole seconds,
    // hence at least 6.
    EXPECT_GE(endTime, kClock + 6);
    EXPECT_EQ(engine::valueAt(saved, "_opFlg").asInt(), 1);
    auto notifications = nlohmann::json::parse(testsupport::readFile(data.file("notifications.json")));
    // This stops the test on a wrong count, since the lines below index the entries 0 to 2.
    ASSERT_EQ(notifications.size(), 3u) << notifications.dump();
    EXPECT_EQ(notifications[0]["id"], 1);
    // The first two reminders count from the moment of the save: 43200 s is 12 hours and 172800 s
    // is two days. The third is tied to the robber's time in the save instead.
    EXPECT_EQ(notifications[0]["due"], endTime + 43200);
    EXPECT_EQ(notifications[1]["id"], 2);
    EXPECT_EQ(notifications[1]["due"], endTime + 172800);
    EXPECT_EQ(notifications[2]["id"], 3);
    EXPECT_EQ(notifications[2]["due"], kClock + 3000);  // when the robber comes
    EXPECT_EQ(notifications[2]["text"], "盗墓者来了，正在偷你的德！");
    // Read after the first run, so the points earned there do not count towards the second run's
    // gain.
    const long long before = savedPoints(data);

    // The same clock again: the loading scene sees no time away; then ten hours pass. The run
    // ends in the foreground, so the end itself saves, as closing the window does.
    ProgramRun second = runTombvale(work, data.str(),
                                    "wait 6.5\ntap 320 100\nbackground\nclock +36000\nforeground\nwait 1\nquit\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // The script plays for about 6.5 + 1 seconds at 1 point a second, plus one tap, so the margin
    // of 30 leaves room above the 14400 for the time away.
    const long long gained = savedPoints(data) - before;
    EXPECT_GE(gained, 14400);       // 1 point a second, 36000 s, at 40 %
    EXPECT_LE(gained, 14400 + 30);  // plus a few seconds of play
    // The jump of 36000 s passes the robber's reminder, due 3000 s after the starting clock, but
    // not the other two, due 43200 s and 172800 s after the save.
    EXPECT_NE(second.out.find("notification 3 was delivered"), std::string::npos) << second.out;

    // The back key asks, a second back key ends the game; the lines after it never run.
    ProgramRun third = runTombvale(work, data.str(),
                                   "wait 6.5\nkey back\nwait 0.5\nexpect-tag kTagExitWindow\nkey back\nwait 1\n"
                                   "expect-tag 424242\n",
                                   "--stand-in-ads --allow-missing --assets " TOMBVALE_ASSET_DIR);
    // Had the second back key not ended the game, the script would have gone on to look for tag
    // 424242 and failed with exit code 1.
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_NE(third.out.find("banner shown"), std::string::npos) << third.out;
}

TEST(TombvaleProgram, FailuresExitNonZeroAndSayWhy) {
    // noAssets stays an empty folder and is passed as the asset folder in the last two runs.
    testsupport::TempDir work, data, noAssets;
    ProgramRun failing = runTombvale(work, data.str(), "wait 0.5\n\nexpect-tag 424242\nwait 1\n");
    EXPECT_EQ(failing.exitCode, 1);
    EXPECT_NE(failing.err.find("script line 3"), std::string::npos) << failing.err;

    ProgramRun typo = runTombvale(work, data.str(), "wait 1\njump\n");
    // An unknown command gives the same exit code as a failed expectation, and the message again
    // names the line.
    EXPECT_EQ(typo.exitCode, 1);
    EXPECT_NE(typo.err.find("line 2"), std::string::npos) << typo.err;

    ProgramRun missing = runTombvale(work, data.str(), "wait 0.5\n", "--assets " + noAssets.str());
    // Missing assets have an exit code of their own, apart from the 1 of script errors, and the
    // message names a missing file.
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.err.find("main640_1136.png"), std::string::npos) << missing.err;

    // The same script and empty folder as the run before, so --allow-missing alone turns the
    // failure into a normal exit.
    ProgramRun allowed = runTombvale(work, data.str(), "wait 0.5\n", "--allow-missing --assets " + noAssets.str());
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
}

}  // namespace
