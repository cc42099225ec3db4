// The program and its data directory: one copy per directory, leftovers of a killed write
// cleared at start, and option paths that mean what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/DataDirLock.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr long long kClock = 1700000000;
const std::string kAssets = std::string("--allow-missing --assets ") + TOMBVALE_ASSET_DIR;

testsupport::ProgramRun run(const testsupport::TempDir& work, const std::string& dataDir, const std::string& extra) {
    return testsupport::runScripted(
        {TOMBVALE_BINARY, work.path().string(), dataDir, work.path().string(), kClock, extra}, "wait 0.2\n");
}

std::vector<std::string> listing(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A second copy on the same directory says so, exits non-zero and changes no file there.
TEST(DataDirectory, SecondCopyRefusesToStartAndTouchesNothing) {
    testsupport::TempDir work, data;
    testsupport::writeFile(data.file("data.plist"), "<plist><dict/></plist>");
    testsupport::writeFile(data.file("data.plist.tmp-abc123"), "half a save of the running copy");
    std::string error;
    host::DataDirLock running;  // stands for the copy already playing there
    ASSERT_TRUE(running.acquire(data.str(), error)) << error;
    const auto before = listing(data.path());
    const auto savedAt = std::filesystem::last_write_time(data.file("data.plist"));

    const auto second = run(work, data.str(), kAssets);
    EXPECT_EQ(second.exitCode, 2) << second.output();
    EXPECT_NE(second.err.find("already running"), std::string::npos) << second.err;
    EXPECT_EQ(listing(data.path()), before);
    EXPECT_EQ(std::filesystem::last_write_time(data.file("data.plist")), savedAt);
}

TEST(DataDirectory, TemporaryFilesOfAKilledWriteGoAtStart) {
    testsupport::TempDir work, data;
    testsupport::writeFile(data.file("data.plist.tmp-abc123"), "half a save");
    testsupport::writeFile(data.file("keep.tmp-notes"), "not ours");
    const auto first = run(work, data.str(), kAssets);
    EXPECT_EQ(first.exitCode, 0) << first.output();
    EXPECT_FALSE(std::filesystem::exists(data.file("data.plist.tmp-abc123")));
    EXPECT_TRUE(std::filesystem::exists(data.file("keep.tmp-notes")));
}

TEST(DataDirectory, OptionPathsMeanWhatTheySay) {
    testsupport::TempDir work, data;
    // --data-dir "" would otherwise play on the player's real save.
    const auto empty = testsupport::runScripted(
        {TOMBVALE_BINARY, work.path().string(), "", work.path().string(), kClock, kAssets}, "wait 0.2\n");
    EXPECT_EQ(empty.exitCode, 2) << empty.output();
    EXPECT_NE(empty.err.find("--data-dir"), std::string::npos) << empty.err;

    // A relative --config is the player's file, found from the working directory.
    testsupport::writeFile(work.file("mine.json"), R"({"store_package_id": "org.tombvale.mine"})");
    const auto relative = std::filesystem::relative(work.file("mine.json"), std::filesystem::current_path());
    ASSERT_TRUE(relative.is_relative());
    const auto configured = run(work, data.str(), kAssets + " --config '" + relative.string() + "'");
    EXPECT_EQ(configured.exitCode, 0) << configured.output();
}

}  // namespace
