// The save file "data.plist": one dictionary of 99 keys in the writable directory.
// Int fields are integers; 64-bit point counters are the text of the value read as a
// signed number ("%lld"), so the counter stop 18446744073709551615 is stored as "-1"
// and read back through stoull's modulo-2^64 minus sign.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTime.h"

namespace {

const char* const kSaveFileName = "data.plist";
const char* const kEndTimeKey = "_endTime";

std::string indexedKey(const char* prefix, int index) { return prefix + std::to_string(index); }

std::string pointText(unsigned long long value) { return std::to_string(static_cast<long long>(value)); }

// Anything at all at `path`, a dangling link included.
bool entryExists(const std::string& path) {
    struct stat entry {};
    return ::lstat(path.c_str(), &entry) == 0;
}

std::string savePath() { return engine::FileUtils::instance().getWritablePath() + kSaveFileName; }

}  // namespace

// Every saved field but "_endTime", in the order the file has always listed them.
// `visit` is called as visit(key, int&), visit(key, Time&) or visit(key, unsigned long long&).
template <class Self, class Visit>
void DataManager::forEachSavedField(Self& f, Visit&& visit) {
    visit("_opFlg", f.opFlg);
    visit("_startGameDate", f.startGameDate);
    visit("_point", f.currentPoint);
    visit("_totalPoint", f.totalPoint);
    visit("_maxPoint", f.maxPoint);
    visit("_totalTaped", f.totalTaped);
    visit("_maxTaped", f.maxTaped);
    visit("_mainLv", f.mainLv);
    visit("_mainGrave", f.mainGrave);
    visit("_totalBonus", f.totalBonus);
    visit("_totalFever", f.totalFever);
    visit("_totalGuard", f.totalGuard);
    visit("_tapMaxPoint", f.tapMaxPoint);
    visit("_maxPointFlg", f.maxPointFlg);
    visit("_feverTime", f.feverTime);
    visit("_sotobaTime", f.sotobaTime);
    visit("_flowerTime", f.flowerTime);
    visit("_feverNumber", f.feverNumber);
    visit("_guardItem", f.guardItem);
    visit("_guardTimeItem", f.guardTimeItem);
    visit("_guardItemFlg", f.guardItemFlg);
    visit("_feverFruits", f.feverFruits);
    visit("_guardTimeItemFlg", f.guardTimeItemFlg);
    visit("_lastImpedimentTime", f.impedimentTime);
    visit("_stayImpedimentTime", f.stayImpedimentTime);
    visit("_reviewVersion", f.reviewVersion);
    visit("_adVisible", f.adVisible);
    visit("_popUpVersion", f.popUpVersion);
    visit("_reviewFlg", f.reviewFlg);
    visit("_snsItemTime", f.snsItemTime);
    visit("_tutorialState", f.tutorialState);
    visit("_totalAscension", f.totalAscension);
    visit("_lastLoginBonusTime", f.lastLoginBonusTime);
    visit("_sotobaNum", f.sotobaNum);
    visit("_unlockArea", f.unlockArea);
    visit("_totalLogin", f.totalLogin);
    visit("_lastHakamoriBonusTime", f.lastHakamoriBonusTime);
    visit("_adMovieTime", f.adMovieTime);
    visit("_adMovieItemFlg", f.adMovieItemFlg);
    for (int i = 0; i < 8; ++i) visit(indexedKey("_feverFlower", i), f.feverFlower[i]);
    for (int i = 0; i < 10; ++i) {
        visit(indexedKey("_areaNum", i), f.areaNum[i]);
        visit(indexedKey("_areaLv", i), f.areaLv[i]);
    }
    for (int i = 0; i < 13; ++i) visit(indexedKey("_achivment", i), f.achivement[i]);
    for (int i = 0; i < 18; ++i) visit(indexedKey("_story", i), f.story[i]);
}

engine::ValueMap DataManager::makeSaveMap(Time savedAt) const {
    engine::ValueMap map;
    struct Writer {
        engine::ValueMap& map;
        void operator()(const std::string& key, const int& field) const { map[key] = engine::Value(field); }
        void operator()(const std::string& key, const Time& field) const {
            map[key] = engine::Value(static_cast<long long>(field));
        }
        void operator()(const std::string& key, const unsigned long long& field) const {
            map[key] = engine::Value(pointText(field));
        }
    };
    forEachSavedField(*this, Writer{map});
    if (!pendingRewards.empty()) map[PENDING_REWARDS_KEY] = pendingRewardsValue();
    map[kEndTimeKey] = engine::Value(static_cast<long long>(savedAt));
    return map;
}

bool DataManager::holdsOnlySaveKeys(const engine::ValueMap& map) const {
    const engine::ValueMap ours = makeSaveMap(0);
    return std::all_of(map.begin(), map.end(), [&ours](const auto& entry) {
        return ours.count(entry.first) != 0 || isOptionalSaveKey(entry.first);
    });
}

void DataManager::applySaveMap(const engine::ValueMap& map) {
    auto reader = [this, &map](const std::string& key, auto& field) { valueMapSet(map, key, field); };
    forEachSavedField(*this, reader);
    readPendingRewards(map);
    // The save time only as the integer the game writes: text, a date or a truth value there
    // would otherwise read as some year near the epoch and pay for decades away.
    if (const auto it = map.find(kEndTimeKey); it != map.end()) {
        const bool isInteger = it->second.getType() == engine::Value::Type::Integer;
        endTime = savetime::readSaveTime(isInteger ? it->second.asInt64() : 0, isInteger, engine::Clock::now());
    }
    // Only a finished tutorial writes a file: whatever a file says of it, play goes on from there.
    if (map.count("_opFlg") != 0 || map.count("_tutorialState") != 0) {
        opFlg = 1;
        if (tutorialState < tutorial::kStepGift || tutorialState > tutorial::kStepLast)
            tutorialState = tutorial::kStepLast;
    }
    clampLoadedState();
}

bool DataManager::writeSave(const std::string& text, const std::string& path, Time now, int& error) {
    auto& files = engine::FileUtils::instance();
    if (files.writeStringToFile(text, path, &error)) return true;
    // The data folder was removed while we played: make it again.
    if ((error == ENOENT || error == ENOTDIR) && files.createDirectory(files.getWritablePath())) {
        if (files.writeStringToFile(text, path, &error)) return true;
    }
    // A full disk: our own older backups give way to the save.
    if ((error == ENOSPC || error == EDQUOT) && SaveBackups::makeRoom(now)) {
        if (files.writeStringToFile(text, path, &error)) return true;
    }
    return false;
}

namespace {

DataManager::SaveFailure failureOf(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT: return DataManager::SaveFailure::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return DataManager::SaveFailure::ReadOnly;
        case ENOENT:
        case ENOTDIR: return DataManager::SaveFailure::FolderGone;
        default: return DataManager::SaveFailure::Other;
    }
}

}  // namespace

void DataManager::save() { save(false); }

void DataManager::saveSoon() { save(true); }

void DataManager::save(bool mayWait) {
    // Nothing is kept until the first-play tutorial is through.
    if (!isTutorialDone() || opFlg == 0) return;
    const std::string path = savePath();
    const Time now = engine::Clock::now();
    // The save time never moves back: a clock turned back earns nothing when it is turned
    // forward again.
    const Time savedAt = std::max(endTime, now);
    std::string text = engine::FileUtils::serialize(engine::Value(makeSaveMap(savedAt)));
    // Written or not, the time away counts from this moment: a failed save keeps the state
    // in memory, which is newer than the file.
    endTime = savedAt;
    // A file not known to be ours is looked at before it is replaced: once the writes under
    // way are done, which may have made it ours.
    if (!saveFileTrusted) waitForSaves();
    if (!saveFileTrusted && !setAsideUnreadableSave(path)) {
        saveWritten(false, 0);
        return;
    }
    queueSaveWrite(path, std::move(text), savedAt, now, mayWait);
}

void DataManager::saveWritten(bool written, int error) {
    const std::string path = savePath();
    if (written && lastSaveFailed) engine::log("the save can be written again: %s", path.c_str());
    lastSaveFailed = !written;
    saveFailure = written ? SaveFailure::None : failureOf(error);
    if (written) {
        saveFileTrusted = true;
        engine::logDebug("data file path: %s", path.c_str());
    }
}

// A save file that is there but is not a whole save of this game is the player's only copy
// of that progress: move it aside under a telling name rather than writing over it. Returns
// false when it had to stay where it is, in which case the caller must not replace it.
bool DataManager::setAsideUnreadableSave(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    const auto read = savefile::read(path);
    if (read.found == savefile::Found::Nothing) return true;
    if (read.found == savefile::Found::Text) {
        const auto map = engine::FileUtils::parseValueMap(read.text);
        std::string why;
        if (map && isGameSave(*map, why)) return true;
    }

    const std::string stem = files.getWritablePath() + "data.unreadable-" + std::to_string(engine::Clock::now());
    std::string aside = stem + ".plist";
    for (int n = 2; entryExists(aside); ++n) aside = stem + "-" + std::to_string(n) + ".plist";
    if (!files.renameFile(path, aside)) {
        engine::log("save file %s is not a whole save and cannot be moved aside; leaving it untouched", path.c_str());
        return false;
    }
    engine::log("save file %s is not a whole save; kept it as %s", path.c_str(), aside.c_str());
    return true;
}

void DataManager::load() {
    waitForSaves();  // what is read back is what was saved last
    const std::string path = savePath();
    const auto read = savefile::read(path);
    if (read.found == savefile::Found::Nothing) {
        saveFileTrusted = true;  // a new game, or one that was never saved
        return;
    }
    std::optional<engine::ValueMap> map;
    std::string why = savefile::describe(read.found);
    if (read.found == savefile::Found::Text) {
        map = engine::FileUtils::parseValueMap(read.text);
        if (!map) why = "is not a property list with a dictionary at its root";
    }
    if (map && isGameSave(*map, why)) {
        saveFileTrusted = true;
        applySaveMap(*map);
        engine::logDebug("data file path: %s", path.c_str());
        return;
    }
    saveFileTrusted = false;
    engine::log("save file %s is not a whole save (%s)", path.c_str(), why.c_str());
    if (restoreFromBackup(path)) return;
    // No whole copy anywhere. What this file holds of ours is taken as it is; the file itself
    // is kept aside at the next save.
    if (map && holdsOnlySaveKeys(*map)) applySaveMap(*map);
    engine::log("no backup holds a whole save; the file is kept aside at the next save");
}

void DataManager::valueMapSet(const engine::ValueMap& map, const std::string& key, int& field) {
    const auto it = map.find(key);
    if (it != map.end()) field = it->second.asInt();
}

void DataManager::valueMapSet(const engine::ValueMap& map, const std::string& key, Time& field) {
    // Files written before times had 64 bits hold the same <integer>: they read as before.
    const auto it = map.find(key);
    if (it != map.end()) field = it->second.asInt64();
}

void DataManager::valueMapSet(const engine::ValueMap& map, const std::string& key, unsigned long long& field) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    const std::string text = it->second.asString();
    try {
        field = stoull(text, nullptr, 10);
    } catch (const std::logic_error&) {
        // Not a number we wrote: keep what we have rather than lose it to a zero.
        engine::log("save key %s holds \"%s\", not a point value; keeping %llu", key.c_str(), text.c_str(), field);
    }
}

unsigned long long DataManager::stoull(const std::string& text, unsigned* endPos, int base) {
    const char* begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(begin, &end, base);
    if (end == begin) throw std::invalid_argument("stoull");
    if (errno == ERANGE) throw std::out_of_range("stoull");
    if (endPos != nullptr) *endPos = static_cast<unsigned>(end - begin);
    return value;
}
