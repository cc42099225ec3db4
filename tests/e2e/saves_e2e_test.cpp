// The real program keeps the player's progress: a save damaged by hand between two launches
// comes back from its backup with a notice, and a save moves to another data directory
// through --export-save and --import-save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/FinishedTutorialSave.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "host/DataDirLock.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Drives the game binary as a separate process and judges it by its exit code, its output and the
// files it leaves. Each test writes a prepared save into its own temporary directory and plays a
// scripted session on it. One test then corrupts the save and launches again on the same data
// folder; the other passes the save through the command-line options. The save's timestamps and
// the scripted clock both count from this constant, so they have to move together.
constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

// A player past the tutorial with area 0 open, no robber due and today's login bonus taken.
void writeSave(const std::string& path) {
    // No robber due and no present from the keeper for a day.
    auto save = e2e::finishedTutorialFields();
    // A day ahead also covers the restore test's second launch, which runs at kStart + 7200, well
    // short of kStart + 86400.
    save["_lastImpedimentTime"] = kStart + 86400;
    save["_lastHakamoriBonusTime"] = kStart + 86400;
    ASSERT_TRUE(e2e::writeWholeSave(save, path));
}

std::string twentyTaps() {
    std::string taps;
    for (int i = 0; i < 20; ++i) taps += "tap 320 150\n";
    return taps;
}

engine::ValueMap readSave(const fs::path& dir) {
    return engine::FileUtils::instance().getValueMapFromFile((dir / "data.plist").string());
}

// std::system returns a wait status, not the exit code, so it has to be unpacked. A process that
// did not exit normally gives -1, which matches neither the 0 nor the 1 the tests expect.
int run(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class SavesE2E : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data);
        fs::create_directories(shots);
    }
    // Calls within one test share the data folder, so a later launch finds the files the earlier
    // one left.
    testsupport::ProgramRun play(const std::string& script, long long clock) {
        return testsupport::runScripted({TOMBVALE_BINARY, dir.path().string(), data.string(), shots.string(), clock,
                                         std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"},
                                        script);
    }
    // Must stay declared before data and shots: members are initialised in declaration order, and
    // both paths are built from dir.
    testsupport::TempDir dir;
    const fs::path data = dir.path() / "data";
    const fs::path shots = dir.path() / "shots";
};

TEST_F(SavesE2E, ASaveDamagedByHandComesBackFromItsBackup) {
    writeSave((data / "data.plist").string());
    auto first = play("wait 7\nexpect-tag kTagMain\n" + twentyTaps() + "wait 1\nquit\n", kStart);
    ASSERT_EQ(first.exitCode, 0) << first.output();
    const auto played = readSave(data);
    ASSERT_EQ(engine::valueAt(played, "_totalTaped").asString(), "20");

    // The text breaks off inside a key, so it cannot be parsed as XML. Only data.plist is
    // overwritten; whatever else the first launch wrote stays in place.
    testsupport::writeFile((data / "data.plist").string(), "<?xml version=\"1.0\"?>\n<plist><dict><key>_po");
    auto second = play(
        "wait 7\nexpect-tag kTagMain\nexpect-tag kTagRestoredSaveWindow\nwait 0.5\nscreenshot restored\n"
        "tap-tag kTagRestoredSaveWindow/kTagWindowOk/kTagWindowOk\n"
        "wait 0.5\nscreenshot after-restore\nquit\n",
        kStart + 7200);
    ASSERT_EQ(second.exitCode, 0) << second.output();
    EXPECT_NE(second.err.find("restored the backup"), std::string::npos) << second.err;
    EXPECT_GT(fs::file_size(shots / "restored.png"), 10000u);

    const auto restored = readSave(data);
    EXPECT_EQ(engine::valueAt(restored, "_totalTaped").asString(), "20");
    EXPECT_EQ(engine::valueAt(restored, "_totalBonus").asString(), "1");
    bool keptAside = false;
    // The name is matched by prefix only: rfind with position 0 can match nowhere but at the
    // start.
    for (const auto& entry : fs::directory_iterator(data))
        keptAside |= entry.path().filename().string().rfind("data.unreadable-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(SavesE2E, ExportAndImportThroughTheCommandLine) {
    writeSave((data / "data.plist").string());
    ASSERT_EQ(play("wait 7\n" + twentyTaps() + "wait 1\nquit\n", kStart).exitCode, 0);
    const std::string binary = std::string("'") + TOMBVALE_BINARY + "'";
    // Nothing here creates the other directory, so the first import also covers a data folder that
    // does not exist yet.
    const fs::path exported = dir.path() / "moved.plist", other = dir.path() / "other";
    const std::string quiet = " > /dev/null 2>&1";

    EXPECT_EQ(run(binary + " --data-dir '" + data.string() + "' --export-save '" + exported.string() + "'" + quiet), 0);
    EXPECT_EQ(run(binary + " --data-dir '" + other.string() + "' --import-save '" + exported.string() + "'" + quiet),
              0);
    // Compares the parsed values, so a difference in file layout alone would not fail.
    EXPECT_EQ(readSave(other), readSave(data));

    testsupport::writeFile((dir.path() / "junk.plist").string(), "junk");
    // Raw text this time: both refused imports below must leave the file exactly as it was.
    const std::string before = testsupport::readFile((other / "data.plist").string());
    const std::string err = (dir.path() / "err.txt").string();
    EXPECT_EQ(run(binary + " --data-dir '" + other.string() + "' --import-save '" +
                  (dir.path() / "junk.plist").string() + "' 2> '" + err + "'"),
              1);
    EXPECT_NE(testsupport::readFile(err).find("nothing imported"), std::string::npos);
    EXPECT_EQ(testsupport::readFile((other / "data.plist").string()), before);

    // A game playing on the folder: the import waits for it to close, and touches nothing.
    std::string lockError;
    // Held by the test process itself until the test ends, so the import has to give up with exit
    // code 1 instead of blocking.
    host::DataDirLock playing;
    ASSERT_TRUE(playing.acquire(other.string() + "/", lockError)) << lockError;
    EXPECT_EQ(run(binary + " --data-dir '" + other.string() + "' --import-save '" + exported.string() + "' 2> '" + err +
                  "'"),
              1);
    EXPECT_NE(testsupport::readFile(err).find("already running"), std::string::npos) << testsupport::readFile(err);
    EXPECT_EQ(testsupport::readFile((other / "data.plist").string()), before);
}

}  // namespace
