#pragma once
// Runs the real tombvale program in its scripted mode, for end-to-end tests.
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;  // -1 if it did not exit normally (a crash)
    std::string out, err;
    std::string output() const { return out + err; }
};

struct ScriptedRunOptions {
    std::string binary;         // the tombvale program
    std::string workDir;        // where the script and the output are kept
    std::string dataDir;        // --data-dir
    std::string screenshotDir;  // --screenshot-dir
    long long clock = 0;        // --clock
    std::string extra;          // further arguments, as they are (e.g. "--assets DIR")
};

// Writes `script` to a file in the work directory and runs the program headless on it.
ProgramRun runScripted(const ScriptedRunOptions& options, const std::string& script);

// One scripted run of the game in a temporary home: a data directory (put a save there
// first) and a screenshot directory, and the built assets.
struct ScriptedGame {
    TempDir dir;
    std::filesystem::path data = dir.path() / "data";
    std::filesystem::path shots = dir.path() / "shots";
    ScriptedGame();
    // `extra`: further arguments, e.g. a smaller "--size" where the pictures need not be full size.
    ProgramRun run(const std::string& binary, long long clock, const std::string& script,
                   const std::string& extra = "") const;
};

}  // namespace testsupport
