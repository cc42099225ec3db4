// Frame times of the play screen, run the way the scripted mode runs the game: the desktop
// session headless (SDL's offscreen driver, the OpenGL renderer, 640 x 1136), frames of 1/30 s
// stepped as fast as they go. Five scenes: at rest, a fever with 60 souls and its particles,
// the area panel open while the list is dragged, and the shop at rest and while its page is
// dragged. For each: median and worst frame time,
// quads drawn per frame, and heap allocations per frame. Then one hour of play on the null
// renderer, timed.
//   build/bench/play_bench [--frames N] [--minutes M] [--no-gl] [--size WxH]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "bench/PlaySetup.h"
#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ScrollView.h"
#include "engine/testing/Driver.h"
#include "game/Tags.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "host/Session.h"

// Every heap allocation of the program is counted, to see what a frame costs.
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using playbench::kFrame;
using playbench::kStart;
using playbench::playScene;
using playbench::preparePlayer;
using playbench::residentKilobytes;

struct Stats {
    double median = 0, p99 = 0, worst = 0;
    double quads = 0;
    double allocations = 0;
};

template <class Step>
Stats measure(int frames, Step&& step) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(frames));
    long quads = 0, allocated = 0;
    auto* renderer = engine::Director::instance().getRenderer();
    for (int i = 0; i < frames; ++i) {
        const long before = allocations.load();
        const auto t0 = std::chrono::steady_clock::now();
        step(i);
        const auto t1 = std::chrono::steady_clock::now();
        allocated += allocations.load() - before;
        times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (renderer) quads += renderer->quadsLastFrame();
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    Stats s;
    s.median = sorted[sorted.size() / 2];
    s.p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    s.worst = sorted.back();
    s.quads = static_cast<double>(quads) / frames;
    s.allocations = static_cast<double>(allocated) / frames;
    return s;
}

void report(const char* name, const Stats& s, const char* note = "") {
    std::printf(
        "%-28s median %6.2f ms  p99 %6.2f ms  worst %6.2f ms  quads/frame %6.1f  allocations/frame %6.1f  "
        "resident %ld MB %s\n",
        name, s.median, s.p99, s.worst, s.quads, s.allocations, residentKilobytes() / 1024, note);
    std::fflush(stdout);
}

// The pixels the screen holds decoded: everything the renderer made that is alive (pictures,
// labels, off-screen targets), the part of it that is cached pictures, and the largest of those.
void reportTextures(const char* screen) {
    auto& director = engine::Director::instance();
    const auto held = director.textures().held();
    std::size_t pictures = 0;
    for (const auto& h : held) pictures += h.bytes;
    const auto* renderer = director.getRenderer();
    std::printf("textures %-22s %6.1f MB live, %6.1f MB in %2zu cached pictures:", screen,
                renderer ? static_cast<double>(renderer->textureBytes()) / 1e6 : 0.0,
                static_cast<double>(pictures) / 1e6, held.size());
    for (std::size_t i = 0; i < held.size() && i < 6; ++i) {
        const auto& key = held[i].key;
        std::printf(" %s %.1f", key.substr(key.find_last_of('/') + 1).c_str(),
                    static_cast<double>(held[i].bytes) / 1e6);
    }
    std::printf("\n");
}

int souls(MainLayer* stage) {
    int n = 0;
    for (int tag = Config::kTagSoulFirst; tag <= Config::kTagSoulLast; ++tag) n += stage->getChildByTag(tag) != nullptr;
    return n;
}

// One frame, drawing included: without a real window the renderer finishes the frame's GL
// commands on present, so the time is that of a frame actually drawn.
void glFrame(host::Session& session) { session.frame(kFrame); }

void runGlScenes(int frames, const std::string& dataDir, int width, int height) {
    auto options = playbench::headlessOptions(dataDir);
    options.width = width;
    options.height = height;
    host::Session session(options);
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        std::exit(2);
    }
    for (int i = 0; i < 20; ++i) glFrame(session);
    reportTextures("loading");
    for (int i = 0; i < 30 * 10 && !playScene(); ++i) glFrame(session);
    if (!playScene()) {
        std::fprintf(stderr, "the play screen never came\n");
        std::exit(2);
    }
    for (int i = 0; i < 60; ++i) glFrame(session);  // warm the caches
    reportTextures("play");

    report("at rest", measure(frames, [&](int) { glFrame(session); }));

    auto* dm = DataManager::getInstance();
    dm->useItem(2);
    dm->setFeverArea(1);
    auto* game = playScene();
    for (int tag = Config::kTagSoulFirst; tag <= Config::kTagSoulLast; ++tag) game->getMainLayer()->charaMove(tag);
    long soulFrames = 0;
    const auto fever = measure(frames, [&](int) {
        glFrame(session);
        soulFrames += souls(playScene()->getMainLayer());
    });
    char note[64];
    std::snprintf(note, sizeof note, "(%.0f souls on average)", static_cast<double>(soulFrames) / frames);
    report("fever", fever, note);
    reportTextures("play, fever");
    for (int i = 0; i < 30 * 45; ++i) glFrame(session);  // the fever ends

    game = playScene();
    game->areaOpenCloseCallback(nullptr);
    for (int i = 0; i < 15; ++i) glFrame(session);
    auto& events = engine::Director::instance().events();
    // A finger on x 320 from `low`, up `step` a frame for `half` frames, then down again.
    auto dragUpAndDown = [&](int half, float low, float step) {
        return [&, half, low, step](int i) {
            const int phase = i % (2 * half);
            const float y = low + static_cast<float>(phase < half ? phase : 2 * half - phase) * step;
            if (phase == 0) events.touchBegan(0, {320, y});
            else if (phase == 2 * half - 1) events.touchEnded(0, {320, y});
            else events.touchMoved(0, {320, y});
            glFrame(session);
        };
    };
    report("area panel, dragging", measure(frames, dragUpAndDown(20, 200, 12)));
    reportTextures("play, area panel");
    // The shop: its long page at rest, then dragged up and down through the graves and stamps.
    FooterLayer::replaceSelectScene(Config::kTagExercises, 0);
    for (int i = 0; i < 60; ++i) glFrame(session);
    report("shop at rest", measure(frames, [&](int) { glFrame(session); }));
    reportTextures("shop");
    report("shop, dragging", measure(frames, dragUpAndDown(30, 300, 20)));
    FooterLayer::replaceSelectScene(Config::kTagSutra, 0);
    for (int i = 0; i < 60; ++i) glFrame(session);
    reportTextures("records");
    // The floor: the same frame with nothing in the scene (present and read-back only).
    engine::Director::instance().replaceScene(engine::Scene::create());
    for (int i = 0; i < 5; ++i) glFrame(session);
    report("empty scene", measure(frames, [&](int) { glFrame(session); }));
    session.shutdown();
}

void runNullHour(const std::string& dataDir, int minutes) {
    engine::Director::instance().setRenderer(engine::createNullRenderer(640, 1136));
    engine::testing::setUpHeadless();
    engine::Clock::setFake(kStart);
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({TOMBVALE_ASSET_DIR});
    preparePlayer(dataDir);
    auto& frames = engine::Director::instance().spriteFrames();
    for (const char* sheet : {"images/other", "images/other1", "images/grave01", "images/grave02", "images/grave03",
                              "images/grave04", "images/area01", "images/area02", "images/area03", "images/area04",
                              "images/area05", "images/area06", "images/area07"})
        frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
    // What a frame costs in allocations with nothing to draw: an empty scene (the engine's
    // own share), then the play screen at rest.
    engine::Director::instance().runWithScene(engine::Scene::create());
    engine::testing::stepFrames(30);
    report("empty scene, null renderer", measure(300, [](int) { engine::testing::stepFrames(1); }));
    engine::Director::instance().replaceScene(GameScene::createScene());
    engine::testing::stepFrames(60);
    report("at rest, null renderer", measure(300, [](int) { engine::testing::stepFrames(1); }));
    // A frame where nothing changes: no income, no souls (a player with no area open).
    {
        auto* data = DataManager::getInstance();
        const auto saved = *data;
        DataManager::resetForTesting();
        data->setTutorialState(21);
        data->setImpedimentTime(kStart + 86400);
        data->setLastHakamoriBonusTime(kStart + 86400);
        data->setLastLoginBonusTime(DataManager::today());
        engine::Director::instance().replaceScene(GameScene::createScene());
        engine::testing::stepFrames(60);
        report("unchanging, null renderer", measure(300, [](int) { engine::testing::stepFrames(1); }));
        *data = saved;
        engine::Director::instance().replaceScene(GameScene::createScene());
        engine::testing::stepFrames(2);
    }
    auto* dm = DataManager::getInstance();
    const auto t0 = std::chrono::steady_clock::now();
    const int total = 30 * 60 * minutes;
    for (int i = 0; i < total; ++i) {
        // A player taps in bursts and eats a fever fruit now and then.
        if (i % 90 < 20 && i % 3 == 0) {
            if (auto* game = playScene()) game->getFooter()->tapCollectCallback(nullptr, false);
        }
        if (i % (30 * 600) == 0) dm->useItem(2);
        engine::testing::stepFrames(1);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-28s %.1f s for %d minutes of play, %d frames (goal: an hour under 30 s); %llu points, %llu taps\n",
                "null renderer", seconds, minutes, total, static_cast<unsigned long long>(dm->getCurrentPoint()),
                static_cast<unsigned long long>(dm->getTotalTaped()));
    engine::testing::tearDown();
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, minutes = 60, width = 640, height = 1136;
    bool gl = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc) frames = std::max(30, std::atoi(argv[++i]));
        else if (arg == "--minutes" && i + 1 < argc) minutes = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--no-gl") gl = false;
        else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("cores: %u\n", std::thread::hardware_concurrency());

    const auto dir = std::filesystem::temp_directory_path() / ("tombvale-play-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "gl");
    std::filesystem::create_directories(dir / "null");
    engine::Clock::setFake(kStart);
    if (gl) {
        preparePlayer((dir / "gl").string() + "/");
        runGlScenes(frames, (dir / "gl").string(), width, height);
    }
    runNullHour((dir / "null").string() + "/", minutes);
    std::filesystem::remove_all(dir);
    return 0;
}
