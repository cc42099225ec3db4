#pragma once
// What the play benchmarks (and the soak test) share: a player well into the game, the
// running play screen, a long run's routine and the process's resident memory.
#include <cstdio>
#include <string>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/state/DataManager.h"
#include "host/Session.h"

namespace playbench {

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kStart = 1700000000;

inline GameScene* playScene() {
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* game = dynamic_cast<GameScene*>(child.get())) return game;
    return nullptr;
}

// A player well into the game: six areas with followers, grave level 3, the tutorial done.
inline void preparePlayer(const std::string& dataDir) {
    // First, so that the saves the purchases below make land in the bench's own directory.
    engine::FileUtils::instance().setWritablePath(dataDir);
    DataManager::resetForTesting();
    auto* dm = DataManager::getInstance();
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    for (int area = 0; area < 6; ++area) {
        dm->setAreaUnlock(area);
        for (int i = 0; i < 30; ++i) dm->addAreaNum(area);
    }
    for (int i = 0; i < 3; ++i) dm->addMainLv();
    dm->addCurrentPoint(123456789);
    dm->setImpedimentTime(kStart + 86400);
    dm->setStayImpedimentTime(kStart);
    dm->setLastLoginBonusTime(DataManager::today());
    dm->setFeverFruits(9);
    dm->save();
}

// What the player does on frame i of a long run. The routine repeats every two minutes, so
// every kind of work has come round by the end of the third: taps in bursts, the area panel
// opened and closed each minute, and every two minutes a fever fruit and the grave robber
// called (it stays, untouched, for its three hours). The play screen is built anew once, at
// 1:50; from then on one screen runs, so what it leaks would pile up.
inline void soakRoutine(int i) {
    auto* dm = DataManager::getInstance();
    auto* game = playScene();
    if (!game) return;
    constexpr int kMinute = 30 * 60;
    if (i % 90 < 20 && i % 3 == 0) game->getFooter()->tapCollectCallback(nullptr, false);
    if (i % kMinute == 30 * 20 || i % kMinute == 30 * 25) game->areaOpenCloseCallback(nullptr);
    if (i % (2 * kMinute) == 30 * 40) dm->useItem(2);
    if (i % (2 * kMinute) == 30 * 100) dm->setImpedimentTime(static_cast<int>(engine::Clock::now()));
    if (i == 30 * 110) engine::Director::instance().replaceScene(GameScene::createScene());
}

// The desktop session as the scripted mode runs it: headless, GL on SDL's offscreen driver,
// 640 x 1136, the fake clock at kStart.
inline host::Options headlessOptions(const std::string& dataDir) {
    host::Options options;
    options.headless = true;
    options.dataDir = dataDir;
    options.assetDir = TOMBVALE_ASSET_DIR;
    options.clock = kStart;
    options.width = 640;
    options.height = 1136;
    options.allowMissing = true;
    return options;
}

// Starts the session and runs frames until the loading screen has handed over to the play
// screen (about six seconds); false, with the reason on stderr, if either does not happen.
inline bool startOnPlayScreen(host::Session& session) {
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "cannot start: %s\n", error.c_str());
        return false;
    }
    for (int i = 0; i < 30 * 10 && !playScene(); ++i) session.frame(kFrame);
    if (!playScene()) std::fprintf(stderr, "the play screen never came\n");
    return playScene() != nullptr;
}

inline long residentKilobytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmRSS: %ld", &kb) == 1) break;
    std::fclose(f);
    return kb;
}

}  // namespace playbench
