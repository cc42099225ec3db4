#include "game/state/SaveImport.h"

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveBackups.h"

namespace SaveImport {
namespace {

constexpr const char* kSaveFileName = "data.plist";
constexpr std::size_t kLargestSave = 1 << 20;

}  // namespace

Result install(const std::string& saveText, std::int64_t now) {
    auto map = engine::FileUtils::parseValueMap(saveText);
    if (!map) return {Outcome::NotAPropertyList, "is not a property list with a dictionary at its root", ""};
    std::string why;
    auto* data = DataManager::getInstance();
    if (!data->isGameSave(*map, why)) return {Outcome::NotAGameSave, "is not a save of Tombvale (" + why + ")", ""};

    auto& files = engine::FileUtils::instance();
    const std::string savePath = files.getWritablePath() + kSaveFileName;
    // Taken in as a launch would load it, so what gets installed is what the game would play.
    const std::string installed = engine::FileUtils::serialize(engine::Value(data->importSaveMap(*map)));

    std::string kept;
    if (files.isFileExist(savePath)) {
        const auto current = files.getStringFromFile(savePath, kLargestSave);
        kept = current ? SaveBackups::keepBeforeImport(*current, now) : "";
        if (kept.empty()) return {Outcome::BackupFailed, "the current save " + savePath + " could not be backed up", ""};
    }
    if (!files.writeStringToFile(installed, savePath)) return {Outcome::WriteFailed, "cannot write " + savePath, kept};
    SaveBackups::keep(installed, now);
    return {Outcome::Installed, "", kept};
}

std::string currentSave(std::string& why) {
    auto& files = engine::FileUtils::instance();
    const std::string savePath = files.getWritablePath() + kSaveFileName;
    const auto text = files.getStringFromFile(savePath, kLargestSave);
    if (!text) {
        why = files.isFileExist(savePath) ? "cannot be read" : "does not exist";
        return "";
    }
    auto map = engine::FileUtils::parseValueMap(*text);
    if (!map) {
        why = "is not a property list with a dictionary at its root";
        return "";
    }
    std::string reason;
    if (!DataManager::getInstance()->isGameSave(*map, reason)) {
        why = "is not a save of Tombvale (" + reason + ")";
        return "";
    }
    return *text;
}

}  // namespace SaveImport
