#pragma once
// Runs the real tombvale program in its scripted mode, for end-to-end tests.
#include <string>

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

}  // namespace testsupport
