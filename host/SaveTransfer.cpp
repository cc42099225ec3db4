#include "host/SaveTransfer.h"

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveImport.h"

namespace fs = std::filesystem;

namespace host {
namespace {

// A save is a few kilobytes; anything much larger is not one of ours.
constexpr std::uintmax_t kLargestSave = 1 << 20;
constexpr const char* kSaveFileName = "data.plist";

TransferResult failed(std::string message) { return {1, std::move(message)}; }

// The text of a regular file of at most kLargestSave bytes, or nullopt with the reason.
std::optional<std::string> readSaveSized(const std::string& path, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        why = fs::exists(path, ec) ? "is not a regular file" : "does not exist";
        return std::nullopt;
    }
    if (fs::file_size(path, ec) > kLargestSave || ec) {
        why = "is too large to be a save";
        return std::nullopt;
    }
    auto text = engine::FileUtils::instance().getStringFromFile(path);
    if (!text) why = "cannot be read";
    return text;
}

// Checks `text` as a save of this game; fills `why` when it is not one.
std::optional<engine::ValueMap> parseGameSave(const std::string& text, std::string& why) {
    auto map = engine::FileUtils::parseValueMap(text);
    if (!map) {
        why = "is not a property list with a dictionary at its root";
        return std::nullopt;
    }
    std::string reason;
    if (!DataManager::getInstance()->isGameSave(*map, reason)) {
        why = "is not a save of Tombvale (" + reason + ")";
        return std::nullopt;
    }
    return map;
}

std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

}  // namespace

TransferResult exportSave(const std::string& dataDir, const std::string& file) {
    const std::string savePath = (fs::path(dataDir) / kSaveFileName).string();
    std::string why;
    const auto text = readSaveSized(savePath, why);
    if (!text) return failed("no save to export: " + savePath + " " + why);
    if (!parseGameSave(*text, why)) {
        return failed("the save " + savePath + " " + why +
                      "; start the game once to restore it from its backups, then export again");
    }
    const std::string target = absolutePath(file);
    if (!engine::FileUtils::instance().writeStringToFile(*text, target)) return failed("cannot write " + target);
    return {0, "save exported to " + target};
}

TransferResult importSave(const std::string& dataDir, const std::string& file) {
    const std::string source = absolutePath(file);
    std::string why;
    const auto text = readSaveSized(source, why);
    if (!text) return failed("nothing imported: " + source + " " + why);
    engine::FileUtils::instance().setWritablePath(dataDir);
    const auto result = SaveImport::install(*text, engine::Clock::now());
    if (result.outcome == SaveImport::Outcome::NotAPropertyList || result.outcome == SaveImport::Outcome::NotAGameSave) {
        return failed("nothing imported: " + source + " " + result.detail);
    }
    if (!result.installed()) return failed("nothing imported: " + result.detail);
    return {0, "save imported from " + source + (result.keptAs.empty() ? "" : "; the previous save is kept as " + result.keptAs)};
}

}  // namespace host
