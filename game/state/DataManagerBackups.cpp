// What the save file's backups and imported saves need of DataManager: telling a save of
// ours from anything else, restoring the newest readable backup in place of an unreadable
// save, and taking an imported save in through the same path as load().
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveBackups.h"

namespace {

bool isWholeNumberText(const std::string& text) {
    try {
        unsigned consumed = 0;
        DataManager::stoull(text, &consumed, 10);
        return consumed == text.size();
    } catch (const std::logic_error&) {
        return false;
    }
}

// A value from an unknown file, fit to be quoted in one line of a message.
std::string quotable(std::string text) {
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

}  // namespace

bool DataManager::isGameSave(const engine::ValueMap& map, std::string& why) const {
    // A save we write holds every key, ints as integers and point counters as decimal text;
    // the state in memory writes exactly that set.
    for (const auto& [key, written] : makeSaveMap(0)) {
        const auto it = map.find(key);
        if (it == map.end() && isOptionalSaveKey(key)) continue;
        if (it == map.end()) {
            why = "the key " + key + " is missing";
            return false;
        }
        if (it->second.getType() != written.getType()) {
            why = "the key " + key + " holds a value of the wrong kind";
            return false;
        }
        if (written.getType() == engine::Value::Type::String && !isWholeNumberText(it->second.asString())) {
            why = "the key " + key + " holds \"" + quotable(it->second.asString()) + "\", not a point value";
            return false;
        }
    }
    // The game writes nothing before the first-play tutorial is through.
    if (engine::valueAt(map, "_opFlg").asInt64() != 1 || engine::valueAt(map, "_tutorialState").asInt64() < 20) {
        why = "it was not written after the tutorial, as every save of the game is";
        return false;
    }
    return true;
}

engine::ValueMap DataManager::importSaveMap(const engine::ValueMap& map) {
    applySaveMap(map);
    // The imported save was made at its own time: the time away counts from there.
    return makeSaveMap(std::min<Time>(endTime, engine::Clock::now()));
}

bool DataManager::takeRestoredFromBackup() { return std::exchange(restoredFromBackup, false); }

bool DataManager::restoreFromBackup(const std::string& path) {
    auto& files = engine::FileUtils::instance();
    for (const auto& backup : SaveBackups::bestFirst(engine::Clock::now())) {
        const auto map = engine::FileUtils::parseValueMap(backup.text);
        if (!map) continue;
        // The file that is not a save stays aside under its own name; the backup takes its place.
        saveFileTrusted = setAsideUnreadableSave(path) && files.writeStringToFile(backup.text, path);
        applySaveMap(*map);
        restoredFromBackup = true;
        engine::logWarn("save file %s is not a whole save; restored the backup %s", path.c_str(), backup.path.c_str());
        return true;
    }
    return false;
}
