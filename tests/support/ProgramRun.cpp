/*
 * Runs a program through the shell on a script file, with each output stream redirected to its own
 * file, and hands back its exit code and what it wrote. ScriptedGame makes the temporary
 * directories and adds the asset argument, then goes through runScripted. That call blocks until
 * the program ends, so the output files are complete when they are read.
 */
#include "tests/support/ProgramRun.h"

#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/TempDir.h"

namespace testsupport {

namespace {
std::string quoted(const std::string& s) { return "'" + s + "'"; }
}  // namespace

ProgramRun runScripted(const ScriptedRunOptions& o, const std::string& script) {
    static int runs = 0;
    // The counter lasts for the whole process, so repeated runs in one work directory keep
    // separate files: script1.txt, out1 and err1, then script2.txt and so on.
    const std::string tag = std::to_string(++runs);
    const std::string scriptFile = o.workDir + "/script" + tag + ".txt";
    const std::string out = o.workDir + "/out" + tag, err = o.workDir + "/err" + tag;
    writeFile(scriptFile, script);
    const std::string command = quoted(o.binary) + " --headless --data-dir " + quoted(o.dataDir) + " --script " +
                                quoted(scriptFile) + " --screenshot-dir " + quoted(o.screenshotDir) + " --clock " +
                                std::to_string(o.clock) + " " + o.extra + " > " + quoted(out) + " 2> " + quoted(err);
    const int status = std::system(command.c_str());
    ProgramRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

ScriptedGame::ScriptedGame() {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(shots);
}

ProgramRun ScriptedGame::run(const std::string& binary, long long clock, const std::string& script,
                             const std::string& extra) const {
    return runScripted({binary, dir.path().string(), data.string(), shots.string(), clock,
                        "--assets " + quoted(TOMBVALE_ASSET_DIR) + " " + extra},
                       script);
}

}  // namespace testsupport
