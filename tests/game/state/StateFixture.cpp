#include "tests/game/state/StateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"

namespace statetest {

void StateTest::SetUp() {
    engine::Random::seed(20161027);
    dm = DataManager::getInstance();
}

void StateTest::finishTutorial() {
    dm->setTutorialState(20);
    dm->setOpFlg(1);
}

void StateTest::loadState(const engine::ValueMap& fields) {
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(fields, savePath()));
    // The file alone, as a launch with no backups reads it: a whole backup would win.
    std::filesystem::remove_all(dir.path() / "backups");
    dm->load();
    std::filesystem::remove(savePath());
}

// The file once the saves queued so far are written.
bool StateTest::saveFileExists() const {
    dm->waitForSaves();
    return std::filesystem::exists(savePath());
}

engine::ValueMap StateTest::savedMap() const {
    dm->waitForSaves();
    return engine::FileUtils::instance().getValueMapFromFile(savePath());
}

}  // namespace statetest
