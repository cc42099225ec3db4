#pragma once
// The save the end-to-end runs start from: a player past the tutorial with area 0 open (one
// follower), 1000 points, the next robber an hour away and today's login bonus taken.
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"

namespace e2e {

constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC, the runs' fake clock

// The game loads only whole saves: the fields a run cares about, with every other key as a new
// game of this build would write it.
inline bool writeWholeSave(const engine::ValueMap& fields, const std::string& path) {
    DataManager::resetForTesting();
    const auto whole = DataManager::getInstance()->importSaveMap(fields);
    DataManager::resetForTesting();
    return engine::FileUtils::instance().writeValueMapToFile(whole, path);
}

// The fields of a player past the tutorial with area 0 open (one follower), 1000 points, the next
// robber an hour away, today's login bonus and the keeper's present just taken.
inline engine::ValueMap finishedTutorialFields() {
    return {
        {"_opFlg", 1},
        {"_tutorialState", 21},
        {"_startGameDate", 20231110},
        {"_unlockArea", 0},
        {"_areaNum0", 1},
        {"_areaLv0", 1},
        {"_point", "1000"},
        {"_totalPoint", "1000"},
        {"_lastImpedimentTime", kStart + 3600},
        {"_stayImpedimentTime", kStart},
        {"_lastLoginBonusTime", 20231114},
        {"_totalLogin", 3},
        {"_lastHakamoriBonusTime", kStart + 21600},  // the keeper's bonus was just taken
    };
}

inline bool writeFinishedTutorialSave(const std::string& path) {
    return writeWholeSave(finishedTutorialFields(), path);
}

}  // namespace e2e
