// The save file "data.plist": one dictionary of 99 keys in the writable directory.
// Int fields are integers; 64-bit point counters are the text of the value read as a
// signed number ("%lld"), so the counter stop 18446744073709551615 is stored as "-1"
// and read back through stoull's modulo-2^64 minus sign.
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"

namespace {

const char* const kSaveFileName = "data.plist";
const char* const kEndTimeKey = "_endTime";
// Our save is a few kilobytes; a file far larger is not one of ours and is kept aside
// unread rather than taking the memory it likes.
constexpr std::size_t kSaveFileLimit = 4u << 20;

std::string indexedKey(const char* prefix, int index) { return prefix + std::to_string(index); }

std::string pointText(unsigned long long value) { return std::to_string(static_cast<long long>(value)); }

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

engine::ValueMap DataManager::makeSaveMap() const {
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
    map[kEndTimeKey] = engine::Value(static_cast<long long>(engine::Clock::now()));
    return map;
}

void DataManager::applySaveMap(const engine::ValueMap& map) {
    auto reader = [this, &map](const std::string& key, auto& field) { valueMapSet(map, key, field); };
    forEachSavedField(*this, reader);
    valueMapSet(map, kEndTimeKey, endTime);
    clampLoadedState();
}

void DataManager::save() { save(false); }

void DataManager::saveSoon() { save(true); }

void DataManager::save(bool mayWait) {
    // Nothing is kept until the first-play tutorial is through.
    if (tutorialState <= 19 || opFlg == 0) return;
    const std::string path = savePath();
    // A file not known to be ours is looked at before it is replaced: once the writes under
    // way are done, which may have made it ours.
    if (!saveFileTrusted) waitForSaves();
    if (!saveFileTrusted && !setAsideUnreadableSave(path)) {
        saveWritten(false, engine::Clock::now());
        return;
    }
    queueSaveWrite(path, engine::FileUtils::serialize(engine::Value(makeSaveMap())), mayWait);
}

void DataManager::saveWritten(bool written, Time savedAt) {
    lastSaveFailed = !written;
    if (written) {
        saveFileTrusted = true;
        engine::logDebug("data file path: %s", savePath().c_str());
    } else {
        // The file is older than what we hold now; time away is counted from this moment.
        endTime = savedAt;
    }
}

// A save file that is there but cannot be read is the player's only copy of their
// progress: move it aside under a telling name rather than writing over it. Returns
// false when it had to stay where it is, in which case the caller must not replace it.
bool DataManager::setAsideUnreadableSave(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    if (!files.isFileExist(path)) return true;
    const auto text = files.getStringFromFile(path, kSaveFileLimit);
    if (text && engine::FileUtils::parseValueMap(*text)) return true;

    const std::string stem = files.getWritablePath() + "data.unreadable-" + std::to_string(engine::Clock::now());
    std::string aside = stem + ".plist";
    for (int n = 2; files.isFileExist(aside); ++n) aside = stem + "-" + std::to_string(n) + ".plist";
    if (!files.renameFile(path, aside)) {
        engine::log("save file %s cannot be read and cannot be moved aside; leaving it untouched", path.c_str());
        return false;
    }
    engine::log("save file %s could not be read; kept it as %s", path.c_str(), aside.c_str());
    return true;
}

void DataManager::load() {
    waitForSaves();  // what is read back is what was saved last
    auto& files = engine::FileUtils::instance();
    const std::string path = savePath();
    engine::ValueMap map;
    if (const auto text = files.getStringFromFile(path, kSaveFileLimit)) {
        if (auto parsed = engine::FileUtils::parseValueMap(*text)) {
            map = std::move(*parsed);
            saveFileTrusted = true;
        } else {
            saveFileTrusted = false;
            if (restoreFromBackup(path)) return;
            engine::log("save file %s cannot be read; it will be kept aside at the next save", path.c_str());
        }
    } else {
        saveFileTrusted = !files.isFileExist(path);
        if (!saveFileTrusted) {
            if (restoreFromBackup(path)) return;
            engine::log("save file %s cannot be opened; it will be kept aside at the next save", path.c_str());
        }
    }
    if (map.empty()) return;
    applySaveMap(map);
    engine::logDebug("data file path: %s", path.c_str());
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
