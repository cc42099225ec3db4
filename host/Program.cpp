/*
 * Runs the program from its arguments to its exit code. Save transfers are handled first and
 * return without creating a Session. Otherwise a script, if one is named, is read and parsed
 * before the session starts; the first frame is then run, and the script or the window loop takes
 * over. Both ways shut the session down before asking whether the last save was written, since
 * that shutdown makes the save.
 */
#include "host/Program.h"

#include "host/DataDirLock.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <thread>

#include "engine/base/Frame.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveCode.h"
#include "host/CommandLine.h"
#include "host/DataDirLock.h"
#include "host/SaveCodeTransfer.h"
#include "host/SaveTransfer.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"

namespace host {
namespace {

constexpr float kFrame = engine::kFrameSeconds;
constexpr int kLastSaveFailed = 4;

}  // namespace

int lastSaveStatus() {
    if (!DataManager::getInstance()->isLastSaveFailed()) return 0;
    std::fprintf(stderr, "tombvale: the last save could not be written; the progress since the last one is lost\n");
    return kLastSaveFailed;
}

namespace {

void playInWindow(Session& session) {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (session.pollEvents() && !session.quitRequested()) {
        auto now = clock::now();
        // A long stall (a dragged window, a debugger) counts as one short frame, not a jump.
        float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        // The next frame is measured from here, so what the limit cut off is dropped: after a
        // stall of 3 s the game advances 0.25 s and never catches up on the rest.
        last = now;
        session.frame(dt);
        // Asked for on each turn, so a changed interval applies from the same frame on.
        auto interval = std::chrono::duration<double>(engine::Director::instance().getAnimationInterval());
        if (session.inBackground()) interval = std::chrono::milliseconds(100);  // minimised: idle
        // The wait counts from the start of the frame, so the frame's own work is part of it: with
        // a 33 ms interval and 10 ms of work it sleeps about 23 ms, and after work longer than the
        // interval it does not sleep at all.
        std::this_thread::sleep_until(now + std::chrono::duration_cast<clock::duration>(interval));
    }
}

int playScript(Session& session, const std::vector<ScriptCommand>& commands) {
    ScriptResult result = runScript(session, commands);
    // Shut down before the result is looked at, so a failed script ends the session properly too.
    session.shutdown();
    if (!result.ok) {
        std::fprintf(stderr, "tombvale: script line %d: %s\n", result.line, result.message.c_str());
        return 1;
    }
    auto missing = engine::missingAssets();
    if (!missing.empty()) {
        std::fprintf(stderr, "tombvale: %zu asset(s) were asked for and missing:\n", missing.size());
        for (const auto& m : missing) std::fprintf(stderr, "  %s\n", m.c_str());
        // The list is printed even when missing assets are allowed; only the exit code depends on
        // the option. Code 3 comes before the save check, so it hides a failed save's code 4.
        if (!session.options().allowMissing) return 3;
    }
    return lastSaveStatus();
}

// A code piped in: read no more than any code can be, so a stray file does not fill memory.
std::string readCodeFromStdin() {
    std::string code;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        code.append(chunk, got);
        // Tested after the append, so the text may end up to one chunk (4096 bytes) over the
        // limit. Being longer than any code, it is still recognisable as too long, not cut to a
        // length that could pass.
        if (code.size() > SaveCode::kMaxCodeLength) break;
    }
    return code;
}

}  // namespace

int runProgram(const std::vector<std::string>& args) {
    // Taken before the options are parsed, so the time logged for the first frame includes all of
    // the start-up done here.
    const auto mainStarted = std::chrono::steady_clock::now();
    std::string error;
    auto options = parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "tombvale: %s\n%s", error.c_str(), usageText());
        return 2;
    }
    if (options->help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (!options->exportSave.empty() || !options->importSave.empty() || options->exportCode || options->importCode) {
        const std::string dataDir = options->dataDir.empty() ? Session::defaultDataDir() : options->dataDir;
        const bool imports = !options->importSave.empty() || options->importCode;
        // An import replaces the save: never while a game runs on the same folder.
        DataDirLock lock;
        std::error_code ec;
        // Exports only read and take no lock. A directory that does not exist yet is skipped, as
        // acquire() does not create it and would fail. The lock is declared outside this block so
        // that it is held until the import has returned.
        if (imports && std::filesystem::is_directory(dataDir, ec)) {
            std::string lockError;
            // is_directory() is false for an empty path, so back() has a character to look at.
            // acquire() appends the lock file's name directly, so "/games/tomb" must become
            // "/games/tomb/".
            const std::string dir = dataDir.back() == '/' ? dataDir : dataDir + "/";
            if (!lock.acquire(dir, lockError)) {
                std::fprintf(stderr, "tombvale: %s\n", lockError.c_str());
                return 1;
            }
        }
        if (options->exportCode) {
            const auto result = exportCode(dataDir);
            // The code goes to standard output alone, without the program's name, so it can be
            // piped straight into an import; errors go to standard error.
            if (result.exitCode == 0) std::printf("%s\n", result.message.c_str());
            else std::fprintf(stderr, "tombvale: %s\n", result.message.c_str());
            return result.exitCode;
        }
        TransferResult result;
        if (options->importCode) {
            std::string code = *options->importCode;
            if (code == "-") code = readCodeFromStdin();
            result = importCode(dataDir, code);
        } else {
            result = options->exportSave.empty() ? importSave(dataDir, options->importSave)
                                                 : exportSave(dataDir, options->exportSave);
        }
        std::fprintf(result.exitCode == 0 ? stdout : stderr, "tombvale: %s\n", result.message.c_str());
        return result.exitCode;
    }

    std::vector<ScriptCommand> commands;
    // Done before the session exists, so an unreadable or malformed script ends the program
    // without starting the game.
    if (!options->script.empty()) {
        std::error_code ec;  // a script path is relative to the working directory, not the assets
        auto source = engine::FileUtils::instance().getStringFromFile(std::filesystem::absolute(options->script, ec));
        if (!source) {
            std::fprintf(stderr, "tombvale: cannot read the script %s\n", options->script.c_str());
            return 2;
        }
        auto parsed = parseScript(*source, error);
        if (!parsed) {
            std::fprintf(stderr, "tombvale: %s: %s\n", options->script.c_str(), error.c_str());
            return 1;
        }
        commands = std::move(*parsed);
    }

    Session session(*options);
    if (!session.start(error)) {
        std::fprintf(stderr, "tombvale: %s\n", error.c_str());
        return 2;
    }
    session.frame(kFrame);  // the loading scene's first frame
    engine::log("first frame after %.1f ms",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mainStarted).count());

    // The option is tested, not the command list: a script that parses to no commands still runs
    // as a script and opens no window loop.
    if (!options->script.empty()) return playScript(session, commands);
    playInWindow(session);
    session.shutdown();
    return lastSaveStatus();
}

}  // namespace host
