#include "game/state/SaveImport.h"

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveFile.h"

namespace SaveImport {
namespace {

constexpr const char* kSaveFileName = "data.plist";

}  // namespace

Result install(const std::string& saveText, std::int64_t now) {
    auto map = engine::FileUtils::parseValueMap(saveText);
    if (!map) return {Outcome::NotAPropertyList, "is not a property list with a dictionary at its root", ""};
    std::string why;
    auto* data = DataManager::getInstance();
    // A write of the state being replaced must not land over the installed save.
    data->waitForSaves();
    if (!data->isGameSave(*map, why)) return {Outcome::NotAGameSave, "is not a save of Tombvale (" + why + ")", ""};

    auto& files = engine::FileUtils::instance();
    const std::string savePath = files.getWritablePath() + kSaveFileName;
    // Taken in as a launch would load it, so what gets installed is what the game would play.
    const engine::ValueMap installedMap = data->importSaveMap(*map);
    const std::string installed = engine::FileUtils::serialize(engine::Value(installedMap));

    std::string kept;
    const auto current = savefile::read(savePath);
    if (current.found != savefile::Found::Nothing) {
        kept = current.found == savefile::Found::Text ? SaveBackups::keepBeforeImport(current.text, now) : "";
        if (kept.empty())
            return {Outcome::BackupFailed, "the current save " + savePath + " could not be backed up", ""};
    }
    if (!files.writeStringToFile(installed, savePath)) {
        // The current save stands as it was: its copy is not needed.
        if (!kept.empty()) files.removeFile(kept);
        return {Outcome::WriteFailed, "cannot write " + savePath, ""};
    }
    SaveBackups::keep(installed, engine::valueAt(installedMap, "_endTime").asInt64(), now);
    return {Outcome::Installed, "", kept};
}

std::string currentSave(std::string& why) {
    DataManager::getInstance()->waitForSaves();  // the file holds every save asked for so far
    const std::string savePath = engine::FileUtils::instance().getWritablePath() + kSaveFileName;
    auto read = savefile::read(savePath);
    if (read.found != savefile::Found::Text) {
        why = savefile::describe(read.found);
        return "";
    }
    auto map = engine::FileUtils::parseValueMap(read.text);
    if (!map) {
        why = "is not a property list with a dictionary at its root";
        return "";
    }
    std::string reason;
    if (!DataManager::getInstance()->isGameSave(*map, reason)) {
        why = "is not a save of Tombvale (" + reason + ")";
        return "";
    }
    return std::move(read.text);
}

}  // namespace SaveImport
