#pragma once
// A player some way into the game (past the tutorial, two areas open with followers, a story
// read), saved in a directory of its own: the save the transfer-code tests carry about.
#include <string>

#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "tests/support/TempDir.h"

namespace testsupport {

// Plays into the running DataManager, saves in `dir` and returns the save file's text.
inline std::string playAndSave(const TempDir& dir) {
    engine::FileUtils::instance().setWritablePath(dir.str());
    auto* dm = DataManager::getInstance();
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    dm->setStartGameDate(20231101);
    dm->addCurrentPoint(9876543210ULL);
    dm->setAreaUnlock(0);
    dm->setAreaUnlock(1);
    for (int i = 0; i < 7; ++i) dm->addAreaNum(1);
    dm->setStoryDate(4);
    dm->save();
    dm->waitForSaves();
    return readFile(dir.file("data.plist"));
}

}  // namespace testsupport
