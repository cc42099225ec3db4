// The real program killed (SIGKILL) at random moments while it saves again and again. Every
// kill leaves a whole, readable save with all its keys, never older than the last save seen
// complete while the program ran; the next run starts from it (the data directory's lock
// goes with the killed process). Bounded: 100 runs or four minutes, whichever comes first.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

constexpr int kRuns = 100;
constexpr auto kTimeLimit = std::chrono::minutes(4);
constexpr std::size_t kSaveKeys = 99;
constexpr std::size_t kStartKeys = 8;  // the save the test starts from

// After the loading screen: twenty taps (a collection saves), then a trip to the
// background and back (saves again), over and over.
std::string saveLoop() {
    std::string script = "wait 6.5\n";
    for (int round = 0; round < 400; ++round) {
        for (int tap = 0; tap < 20; ++tap) script += "tap 320 150\n";
        script += "background\nforeground\n";
    }
    return script;
}

pid_t start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&io);
    return pid;
}

// The save's taps, or -1 when there is no save; fails the test when the file is not whole.
long long savedTaps(const std::string& path, const std::string& when) {
    auto& files = engine::FileUtils::instance();
    if (!std::filesystem::exists(path)) return -1;
    const auto text = files.getStringFromFile(path);
    EXPECT_TRUE(text) << when;
    if (!text) return -1;
    const auto map = engine::FileUtils::parseValueMap(*text);
    EXPECT_TRUE(map) << when << ": not a whole property list:\n" << *text;
    if (!map) return -1;
    EXPECT_TRUE(map->size() == kSaveKeys || map->size() == kStartKeys) << when << ": " << map->size() << " keys";
    return std::stoll(engine::valueAt(*map, "_totalTaped").asString());
}

TEST(KilledWhileSaving, EveryKillLeavesAWholeSaveNoOlderThanTheLastOneSeen) {
    testsupport::TempDir work, data;
    const std::string save = data.file("data.plist");
    // A player past the tutorial, so that every collection and every background saves.
    engine::ValueMap player{{"_opFlg", 1},    {"_tutorialState", 21}, {"_unlockArea", 0},
                            {"_areaNum0", 1}, {"_areaLv0", 1},        {"_lastLoginBonusTime", 20231114},
                            {"_totalTaped", "0"}, {"_endTime", 1700000000LL}};
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(player, save));
    testsupport::writeFile(work.file("loop.txt"), saveLoop());
    const std::vector<std::string> args = {TOMBVALE_BINARY, "--headless", "--script", work.file("loop.txt"),
                                           "--data-dir", data.str(), "--clock", "1700000000", "--allow-missing",
                                           "--assets", TOMBVALE_ASSET_DIR, "--screenshot-dir", work.str(),
                                           // a small surface: the frames come faster, the saves the same
                                           "--size", "160x284"};

    // The first run shows how long this build takes to its first save (the loading screen
    // and twenty taps); the kills then fall before, during and after that moment.
    std::mt19937 random(20231114);
    std::chrono::milliseconds firstSave{0};
    const auto began = std::chrono::steady_clock::now();
    long long lastSeen = savedTaps(save, "before the first run");
    int runs = 0;
    for (; runs < kRuns && std::chrono::steady_clock::now() - began < kTimeLimit; ++runs) {
        const std::string when = "run " + std::to_string(runs + 1);
        const auto started = std::chrono::steady_clock::now();
        const pid_t pid = start(args);
        ASSERT_GT(pid, 0);
        auto killAt = started + std::chrono::seconds(60);
        if (firstSave.count() > 0) {
            // As long again after it as it took: most kills land in the save loop, at this
            // build's pace rather than after a fixed second and a half.
            std::uniform_int_distribution<long> after(firstSave.count() / 3, firstSave.count() * 2 + 300);
            killAt = started + std::chrono::milliseconds(after(random));
        }
        // While it runs, every save seen must be whole, and the saves only move forward.
        while (std::chrono::steady_clock::now() < killAt) {
            const long long seen = savedTaps(save, when + ", while running");
            EXPECT_GE(seen, lastSeen) << when;
            if (firstSave.count() == 0 && seen > lastSeen) {
                firstSave = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                  started);
                killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            }
            lastSeen = std::max(lastSeen, seen);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        EXPECT_TRUE(killed) << when << " ended by itself with status " << status;
        const long long after = savedTaps(save, when + ", after the kill");
        EXPECT_GE(after, lastSeen) << when << ": the save went back";
        lastSeen = std::max(lastSeen, after);
        if (::testing::Test::HasFailure()) break;
    }
    std::printf("killed %d runs in %.0f s (first save after %ld ms); the save holds %lld taps\n", runs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(),
                static_cast<long>(firstSave.count()), lastSeen);
    EXPECT_GE(runs, 20);          // enough kills to mean something, even on a slow machine
    EXPECT_GT(lastSeen, 20);      // and the runs did save
}

}  // namespace
