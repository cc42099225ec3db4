// A long headless run: the real desktop session (SDL's offscreen driver, the OpenGL renderer,
// 640 x 1136) plays ten minutes of game time as fast as frames go, and the process's resident
// memory and the engine's caches are sampled at every game minute. What is allocated once
// (fonts, sheets, text textures) comes in the first minute; after it memory must stay flat.
//
// The player's routine is playbench::soakRoutine (taps, the area panel, fevers, the robber,
// the play screen built anew).
//   build/bench/soak_bench [--minutes M]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/PlaySetup.h"
#include "engine/audio/Audio.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "game/play/GameScene.h"
#include "host/Session.h"

namespace {

using playbench::kFrame;

struct Sample {
    int minute = 0;
    long residentKb = 0;
    std::size_t nodes = 0, textures = 0, audioLog = 0;
};

std::size_t countNodes(const engine::Node* node) {
    if (!node) return 0;
    std::size_t n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int minutes = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--minutes" && i + 1 < argc) minutes = std::max(2, std::atoi(argv[++i]));
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setvbuf(stdout, nullptr, _IOLBF, 0);

    const auto dir = std::filesystem::temp_directory_path() / ("tombvale-soak-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    engine::Clock::setFake(playbench::kStart);
    playbench::preparePlayer(dir.string() + "/");

    host::Session session(playbench::headlessOptions(dir.string()));
    if (!playbench::startOnPlayScreen(session)) return 2;

    std::vector<Sample> samples;
    auto& director = engine::Director::instance();
    const int total = 30 * 60 * minutes;
    for (int i = 1; i <= total; ++i) {
        playbench::soakRoutine(i);
        session.frame(kFrame);
        if (i % (30 * 60) == 0) {
            Sample s;
            s.minute = i / (30 * 60);
            s.residentKb = playbench::residentKilobytes();
            s.nodes = countNodes(director.getRunningScene());
            s.textures = director.textures().size();
            s.audioLog = engine::Audio::instance().callLog().size();
            samples.push_back(s);
            std::printf("minute %2d  resident %7.1f MB  nodes %4zu  textures %3zu  audio log %zu\n", s.minute,
                        static_cast<double>(s.residentKb) / 1024.0, s.nodes, s.textures, s.audioLog);
        }
    }
    session.shutdown();
    std::filesystem::remove_all(dir);

    // From the end of the first minute on.
    long low = samples.front().residentKb, high = low;
    for (const auto& s : samples) {
        low = std::min(low, s.residentKb);
        high = std::max(high, s.residentKb);
    }
    const double growth = static_cast<double>(samples.back().residentKb - samples.front().residentKb) / 1024.0;
    std::printf("after minute 1: resident %.1f MB at minute 1, %.1f MB at minute %d (change %+.1f MB, range %.1f MB)\n",
                static_cast<double>(samples.front().residentKb) / 1024.0,
                static_cast<double>(samples.back().residentKb) / 1024.0, samples.back().minute, growth,
                static_cast<double>(high - low) / 1024.0);
    return 0;
}
