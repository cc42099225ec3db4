// Start-up time of the real program (process start to the loading scene's first frame) and
// its peak memory, in scripted runs: one that quits at once and one that loads and plays.
//   build/bench/startup_bench [--benchmark_repetitions=N]
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// firstFrameSeconds stays negative when the awaited line never arrives, and report() takes that as
// a failed run.
struct Measured {
    double firstFrameSeconds = -1;  // spawn to the "first frame" line
    double totalSeconds = 0;
    long peakKilobytes = 0;
    int status = -1;
};

// mkdtemp replaces the X's in place, so the same string comes back as the path of the new
// directory. The caller has to remove it.
std::string tempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tombvale-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return pattern;
}

// Both times count from one clock reading taken just before the spawn. The pipe is read to its end
// before the child is waited for: a child blocked on a full pipe would never exit.
Measured runOnce(const std::string& script) {
    const std::string dir = tempDir();
    const std::string scriptFile = dir + "/script.txt";
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {TOMBVALE_BINARY, "--headless",       "--data-dir",     dir + "/data",
                                     "--script",      scriptFile,         "--clock",        "1700000000",
                                     "--assets",      TOMBVALE_ASSET_DIR, "--allow-missing"};
    // These are pointers into the strings of args, so args must stay alive and unchanged until the
    // spawn. The null entry marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The awaited line is looked for on the child's stderr, so that goes into the pipe, while
    // stdout is discarded.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    Measured m;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    // Without this close the parent itself would hold the pipe open for writing, and the read loop
    // below would never see its end.
    close(pipeFds[1]);
    posix_spawn_file_actions_destroy(&actions);

    std::string seen;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        // Text is gathered across reads because the phrase may be split between two of them. The
        // negative check keeps the time of its first appearance.
        seen.append(buffer, static_cast<std::size_t>(n));
        if (m.firstFrameSeconds < 0 && seen.find("first frame") != std::string::npos) {
            m.firstFrameSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    }
    close(pipeFds[0]);
    rusage usage{};
    // wait4 reaps this child and gives its own resource usage, where Linux counts ru_maxrss in
    // kilobytes.
    wait4(pid, &m.status, 0, &usage);
    m.totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    m.peakKilobytes = usage.ru_maxrss;
    std::filesystem::remove_all(dir);
    return m;
}

void report(benchmark::State& state, const std::string& script, bool timeFirstFrame) {
    long peak = 0;
    for (auto _ : state) {
        Measured m = runOnce(script);
        // A clean exit is not enough: a run that never reported its first frame is also an error,
        // even when the total time is what is measured.
        if (!WIFEXITED(m.status) || WEXITSTATUS(m.status) != 0 || m.firstFrameSeconds < 0) {
            state.SkipWithError("tombvale did not run to its end");
            break;
        }
        // With manual timing this figure replaces the library's own, so making and removing the
        // directory is not counted.
        state.SetIterationTime(timeFirstFrame ? m.firstFrameSeconds : m.totalSeconds);
        peak = std::max(peak, m.peakKilobytes);
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}

// Process start to the first frame of the loading scene.
void BM_StartToFirstFrame(benchmark::State& state) { report(state, "quit\n", true); }
// The count is fixed because each iteration launches a whole process; otherwise the library would
// pick the number itself.
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// A first launch through the loading scene into the opening and the play scene (wall time).
void BM_LoadAndPlay(benchmark::State& state) { report(state, "wait 6.5\ntap 320 568\nwait 5\nquit\n", false); }
BENCHMARK(BM_LoadAndPlay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
