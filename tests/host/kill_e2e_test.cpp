// The real program killed (SIGKILL) at random moments while it plays and saves again and
// again (with the clock rolling the minute and hourly copies of the backups), while it exports
// the save and while it imports one. Every kill leaves a whole save that holds every tap seen
// saved before it (no save is ever lost), every backup whole, and once the game has started
// again no temporary file anywhere in the data folder (nor beside an export's target after the
// next export to it).
//
// Bounded in time: 30 seconds by default, for the test suite. TOMBVALE_KILL_SECONDS and
// TOMBVALE_KILL_RUNS set a longer run by hand (e.g. 900 and 600).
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

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kSaveKeys = 99;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// After the loading screen: twenty taps (a collection saves), the clock on by 50 seconds (a
// new minute's copy) or now and then an hour, a trip to the background and back, over and over.
std::string saveLoop() {
    std::string script = "wait 6.5\n";
    for (int round = 0; round < 400; ++round) {
        for (int tap = 0; tap < 20; ++tap) script += "tap 320 150\n";
        script += round % 6 == 5 ? "clock +3600\n" : "clock +50\n";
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

// Killed at `killAt` unless it ended before; true when the kill is what ended it.
bool killAt(pid_t pid, Clock::time_point when) {
    int status = 0;
    while (Clock::now() < when) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGKILL);
    if (::waitpid(pid, &status, 0) != pid) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct SaveSeen {
    long long taps = -1;  // -1: no save there
    long long savedAt = 0;
};

// What a save file holds; fails the test when it is there and not whole.
SaveSeen readSave(const std::string& path, const std::string& when) {
    SaveSeen seen;
    if (!fs::exists(path)) return seen;
    const auto text = engine::FileUtils::instance().getStringFromFile(path);
    EXPECT_TRUE(text) << when << ": " << path;
    if (!text) return seen;
    const auto map = engine::FileUtils::parseValueMap(*text);
    EXPECT_TRUE(map) << when << ": not a whole property list: " << path;
    if (!map) return seen;
    EXPECT_GE(map->size(), kSaveKeys) << when << ": " << path;
    seen.taps = std::stoll(engine::valueAt(*map, "_totalTaped").asString());
    seen.savedAt = engine::valueAt(*map, "_endTime").asInt64();
    return seen;
}

// Every backup is whole.
void checkBackups(const fs::path& folder, const std::string& when) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "backups", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp-") != std::string::npos) continue;  // a killed write's, gone at the next start
        readSave(entry.path().string(), when + ", backup " + name);
    }
}

std::vector<std::string> temporaryFiles(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().find(".tmp-") != std::string::npos) found.push_back(it->path().string());
    }
    return found;
}

// A player past the tutorial, saved by the game itself, so that every collection saves.
void writeStartingSave(const testsupport::TempDir& data) {
    testsupport::TempDir scratch;
    testsupport::Sandbox sandbox{scratch};
    engine::FileUtils::instance().setWritablePath(data.str());
    auto* dm = DataManager::getInstance();
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    dm->setAreaUnlock(0);
    dm->setLastLoginBonusTime(DataManager::today());
    dm->setImpedimentTime(engine::Clock::now() + 86400);
    dm->save();
}

enum class Mode { Play, Export, Import };
const char* nameOf(Mode mode) { return mode == Mode::Play ? "play" : mode == Mode::Export ? "export" : "import"; }

TEST(KilledWhileSaving, NoKillLosesASaveOrLeavesATemporaryFile) {
    const auto budget = std::chrono::seconds(envNumber("TOMBVALE_KILL_SECONDS", 30));
    const long maxRuns = envNumber("TOMBVALE_KILL_RUNS", 100000);
    testsupport::TempDir work, data, out;
    const std::string save = data.file("data.plist");
    writeStartingSave(data);
    testsupport::writeFile(work.file("loop.txt"), saveLoop());
    const std::string exported = out.file("exported.plist");  // exports that are killed
    const std::string toImport = out.file("to-import.plist");

    auto playArgs = [&](long long clock) {
        return std::vector<std::string>{TOMBVALE_BINARY, "--headless", "--script", work.file("loop.txt"), "--data-dir",
                                        data.str(), "--clock", std::to_string(clock), "--allow-missing", "--assets",
                                        TOMBVALE_ASSET_DIR, "--screenshot-dir", work.str(),
                                        // a small surface: the frames come faster, the saves the same
                                        "--size", "160x284"};
    };
    auto transfer = [&](const char* option, const std::string& file) {
        return std::vector<std::string>{TOMBVALE_BINARY, option, file, "--data-dir", data.str()};
    };
    // Runs to its end; its exit status.
    auto runToEnd = [](const std::vector<std::string>& args) {
        const pid_t pid = start(args);
        int status = -1;
        if (pid > 0) ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // How long each kind of run takes to its first save (or to its end), measured once: the
    // kills then fall before, during and after that moment.
    std::mt19937 random(20231114);
    std::chrono::microseconds firstSave{0}, exportTime{0}, importTime{0};
    for (auto* measured : {&exportTime, &importTime}) {
        const auto began = Clock::now();
        const int status = measured == &exportTime ? runToEnd(transfer("--export-save", exported))
                                                   : runToEnd(transfer("--import-save", exported));
        ASSERT_EQ(status, 0);
        *measured = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - began);
    }
    SaveSeen last = readSave(save, "at the start");
    ASSERT_GE(last.taps, 0);

    const auto began = Clock::now();
    int runs = 0, kills[3] = {0, 0, 0};
    for (; runs < maxRuns && Clock::now() - began < budget; ++runs) {
        const Mode mode = runs % 4 == 2 ? Mode::Export : runs % 4 == 3 ? Mode::Import : Mode::Play;
        const std::string when = "run " + std::to_string(runs + 1) + " (" + nameOf(mode) + ")";
        bool killed = false;
        if (mode == Mode::Play) {
            // The clock goes on from the last save, as a player's would.
            const auto started = Clock::now();
            const pid_t pid = start(playArgs(std::max<long long>(last.savedAt, testsupport::Sandbox::kStart)));
            ASSERT_GT(pid, 0);
            auto until = started + std::chrono::seconds(60);
            if (firstSave.count() > 0) {
                std::uniform_int_distribution<long> after(firstSave.count() / 3, firstSave.count() + 1500000);
                until = started + std::chrono::microseconds(after(random));
            }
            // While it runs, every save seen must be whole, and the saves only move forward.
            while (Clock::now() < until) {
                const SaveSeen seen = readSave(save, when + ", while running");
                EXPECT_GE(seen.taps, last.taps) << when;
                if (firstSave.count() == 0 && seen.taps > last.taps) {
                    firstSave = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
                    until = Clock::now() + std::chrono::milliseconds(500);
                }
                if (seen.taps >= last.taps) last = seen;
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            killed = killAt(pid, Clock::now());
            EXPECT_TRUE(killed) << when << " ended by itself";
        } else {
            const auto& took = mode == Mode::Export ? exportTime : importTime;
            if (mode == Mode::Import) {
                // The file to import is the save as it is now, so that a whole import loses nothing.
                ASSERT_EQ(runToEnd(transfer("--export-save", toImport)), 0) << when;
            }
            const auto started = Clock::now();
            const pid_t pid = start(mode == Mode::Export ? transfer("--export-save", exported)
                                                         : transfer("--import-save", toImport));
            ASSERT_GT(pid, 0);
            std::uniform_int_distribution<long> after(0, took.count() * 5 / 4);
            killed = killAt(pid, started + std::chrono::microseconds(after(random)));
            if (mode == Mode::Export) readSave(exported, when + ", the export's target");
        }
        kills[static_cast<int>(mode)] += killed ? 1 : 0;
        const SaveSeen after = readSave(save, when + ", after the kill");
        EXPECT_GE(after.taps, last.taps) << when << ": the save went back";
        if (after.taps >= last.taps) last = after;
        checkBackups(data.path(), when);
        if (::testing::Test::HasFailure()) break;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();

    // The next start and the next export clean up after the killed writes.
    testsupport::writeFile(work.file("quit.txt"), "wait 7\nquit\n");
    auto quitArgs = playArgs(std::max<long long>(last.savedAt, testsupport::Sandbox::kStart));
    quitArgs[3] = work.file("quit.txt");
    EXPECT_EQ(runToEnd(quitArgs), 0);
    EXPECT_EQ(runToEnd(transfer("--export-save", exported)), 0);
    EXPECT_EQ(temporaryFiles(data.path()), std::vector<std::string>{});
    EXPECT_EQ(temporaryFiles(out.path()), std::vector<std::string>{});
    EXPECT_GE(readSave(save, "at the end").taps, last.taps);

    std::printf(
        "%d runs in %.0f s: %d kills while playing (first save after %ld ms), %d while exporting (%ld ms "
        "a run), %d while importing (%ld ms); the save holds %lld taps; 0 saves lost, 0 temporary files left\n",
        runs, seconds, kills[0], static_cast<long>(firstSave.count() / 1000), kills[1],
        static_cast<long>(exportTime.count() / 1000), kills[2], static_cast<long>(importTime.count() / 1000),
        last.taps);
    EXPECT_GE(kills[0] + kills[1] + kills[2], 10);  // enough kills to mean something, even on a slow machine
    EXPECT_GT(kills[0], 0);
    EXPECT_GT(last.taps, 20);  // and the runs did save
}

}  // namespace
