// The check that the play screen at rest has not grown dearer: its CPU time per frame on the
// headless path (SDL's offscreen driver, the OpenGL renderer, 640 x 1136), divided by that of
// the plain-SDL baseline (sdl_baseline_bench --headless) measured in the same run. Short rounds
// of the two alternate and the median of their ratios counts, so a busy machine slows both
// alike and a round that a burst of load spoiled does not decide. When the median is over the
// limit, as many rounds again are measured and the median of them all decides: a real
// regression stays over, a busy minute seldom twice. Fails when the ratio exceeds the one
// recorded in bench/perf-baseline.txt by more than 30 %.
//   build/bench/perf_check_bench --baseline PROGRAM --expected FILE [--rounds R] [--frames F]
// perf-baseline.txt: lines "ratio <number>"; everything after '#' is a comment (when and why
// the figure last changed, which goes with the commit that changes it).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/PlaySetup.h"
#include "host/Session.h"

namespace {

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The baseline's milliseconds per frame from its one line of output; negative on failure.
double baselineFrameMs(const std::string& program, int frames) {
    const std::string command = "'" + program + "' --headless --size 640x1136 --quads 40 --frames " +
                                std::to_string(frames) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char line[256] = {};
    double ms = -1;
    while (std::fgets(line, sizeof line, pipe)) {
        if (const char* colon = std::strchr(line, ':')) std::sscanf(colon + 1, "%lf", &ms);
    }
    return pclose(pipe) == 0 ? ms : -1;
}

double expectedRatio(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string key;
        double value = 0;
        if (words >> key >> value && key == "ratio" && value > 0) return value;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string baseline, expectedFile;
    int rounds = 15, frames = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--baseline") baseline = argv[i + 1];
        else if (arg == "--expected") expectedFile = argv[i + 1];
        else if (arg == "--rounds") rounds = std::max(1, std::atoi(argv[i + 1]));
        else if (arg == "--frames") frames = std::max(10, std::atoi(argv[i + 1]));
    }
    if (baseline.empty() || expectedFile.empty()) {
        std::fprintf(stderr, "usage: %s --baseline PROGRAM --expected FILE [--rounds R] [--frames F]\n", argv[0]);
        return 2;
    }
    const double expected = expectedRatio(expectedFile);
    if (expected <= 0) {
        std::fprintf(stderr, "no \"ratio <number>\" line in %s\n", expectedFile.c_str());
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    const auto dir = std::filesystem::temp_directory_path() / ("tombvale-perf-check-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Clock::setFake(playbench::kStart);
    playbench::preparePlayer(dir.string() + "/");
    int status = 0;
    {
        host::Session session(playbench::headlessOptions(dir.string()));
        if (!playbench::startOnPlayScreen(session)) {
            std::filesystem::remove_all(dir);
            return 2;
        }
        for (int i = 0; i < 60; ++i) session.frame(playbench::kFrame);  // warm
        std::vector<double> game, base, ratios;
        auto measure = [&](int count) {
            for (int r = 0; r < count; ++r) {
                const double c0 = processCpuSeconds();
                for (int i = 0; i < frames; ++i) session.frame(playbench::kFrame);
                const double gameMs = (processCpuSeconds() - c0) * 1000 / frames;
                const double baseMs = baselineFrameMs(baseline, frames);
                if (baseMs <= 0) {
                    std::fprintf(stderr, "the baseline program %s did not run\n", baseline.c_str());
                    return false;
                }
                game.push_back(gameMs);
                base.push_back(baseMs);
                ratios.push_back(gameMs / baseMs);
                std::printf("round %zu: play screen at rest %.3f ms CPU a frame, baseline %.3f ms: ratio %.3f\n",
                            ratios.size(), gameMs, baseMs, gameMs / baseMs);
            }
            return true;
        };
        const double limit = expected * 1.3;
        if (!measure(rounds)) status = 2;
        if (status == 0 && median(ratios) > limit) {
            std::printf("median %.3f is over the limit %.3f: %d rounds more before deciding\n", median(ratios), limit,
                        rounds);
            if (!measure(rounds)) status = 2;
        }
        session.shutdown();
        if (status == 0) {
            const double ratio = median(ratios);
            std::printf(
                "play screen at rest: median %.3f ms CPU a frame against the baseline's %.3f ms (%zu rounds of "
                "%d frames, 640 x 1136 offscreen): ratio %.3f; recorded %.3f (%s), limit %.3f\n",
                median(game), median(base), ratios.size(), frames, ratio, expected, expectedFile.c_str(), limit);
            if (ratio > limit) {
                std::printf(
                    "FAILED: the play screen at rest costs %.0f %% more than recorded, against the plain-SDL "
                    "baseline. If that is meant, record the new ratio in %s with the reason.\n",
                    (ratio / expected - 1) * 100, expectedFile.c_str());
                status = 1;
            }
        }
    }
    std::filesystem::remove_all(dir);
    return status;
}
