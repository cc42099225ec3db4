#pragma once
// Plays the game from a save file as a launch would: the loading scene reads the save and
// hands over, then the play screen runs with taps on the wooden fish, a fever and a grave
// robber, driven off by a tap. Shared by the hostile-save tests and the save fuzzer; header-only so
// that the fuzz targets need no test library.
#include <cstdlib>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "game/app/Screens.h"
#include "game/state/DataManager.h"

namespace testsupport {

// The grave robber's tag on the stage.
constexpr int kRobberTag = 100069;
// A window's OK button.
constexpr int kWindowOkTag = 100229;

struct PlayFromSaveOptions {
    std::string writableDir;  // ends in "/"; the save is written there as "data.plist"
    std::string assetDir;     // "" plays with every asset missing
    double clock = 1700000000;
    double playSeconds = 60;
    long seed = 1;
};

// The raw text of a save (anything at all) is played; returns false if the loading scene
// did not hand over (it must, whatever the file holds).
inline bool playFromSaveText(const std::string& saveText, const PlayFromSaveOptions& o) {
    using namespace engine::testing;
    setUpHeadless();
    engine::Clock::setFake(o.clock);
    engine::Random::seed(o.seed);
    auto& files = engine::FileUtils::instance();
    if (!o.assetDir.empty()) files.setSearchPaths({o.assetDir});
    files.setWritablePath(o.writableDir);
    engine::Settings::instance().reload();
    DataManager::resetForTesting();
    files.writeStringToFile(saveText, o.writableDir + "data.plist");

    auto& director = engine::Director::instance();
    director.runWithScene(Screens::create(ScreenId::Loading));
    auto* loading = director.getRunningScene();
    stepSeconds(6.5f);
    const bool handedOver = director.getRunningScene() != loading;
    // The player answers the windows that greet a return (the welcome back, the login
    // bonus) with their OK button before playing.
    for (int window = 0; window < 3; ++window) {
        stepSeconds(1.1f);
        bool answered = false;
        for (auto* ok : findAllByTag(director.getRunningScene(), kWindowOkTag))
            if (dynamic_cast<engine::MenuItem*>(ok) && !answered) answered = tapNode(ok);
        if (!answered) break;
    }

    auto* dm = DataManager::getInstance();
    const int steps = static_cast<int>(o.playSeconds * 3);  // a third of a second each
    for (int i = 0; i < steps; ++i) {
        tapPoint({320, 150});                // the wooden fish
        if (i == steps / 4) dm->useItem(2);  // a fever fruit
        if (i == steps / 2) {
            // A robber due now; its stay runs out a little later.
            const auto now = engine::Clock::now();
            dm->setImpedimentTime(now - 1);
            dm->setStayImpedimentTime(now - 1);
        }
        if (i == steps * 3 / 4) {
            for (auto* robber : findAllByTag(director.getRunningScene(), kRobberTag)) tapNode(robber);
        }
        stepFrames(10);
    }
    tearDown();
    return handedOver;
}

inline bool playFromSave(const engine::ValueMap& save, const PlayFromSaveOptions& o) {
    return playFromSaveText(engine::FileUtils::serialize(engine::Value(save)), o);
}

}  // namespace testsupport
