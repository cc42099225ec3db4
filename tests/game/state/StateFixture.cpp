#include "tests/game/state/StateFixture.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"

namespace statetest {

void StateTest::SetUp() {
    srand48(20161027);
    dm = DataManager::getInstance();
}

void StateTest::finishTutorial() {
    dm->setTutorialState(20);
    dm->setOpFlg(1);
}

void StateTest::loadState(const engine::ValueMap& fields) {
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(fields, savePath()));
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
