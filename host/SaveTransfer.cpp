#include "host/SaveTransfer.h"

#include <sys/stat.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveImport.h"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr const char* kSaveFileName = "data.plist";

TransferResult failed(std::string message) { return {1, std::move(message)}; }

// The text of a regular file that can be a save (never through a link, never a device or a
// FIFO, never larger than a save), or nullopt with the reason.
std::optional<std::string> readSaveSized(const std::string& path, std::string& why) {
    auto read = savefile::read(path);
    if (read.found != savefile::Found::Text) {
        why = savefile::describe(read.found);
        return std::nullopt;
    }
    return std::move(read.text);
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

// Normalising works on the text alone: "/a/b/../c" becomes "/a/c" without a look at the disk. If
// no absolute form can be made, the path is returned as given.
std::string absolutePath(const std::string& path) {
    std::error_code ec;
    auto absolute = fs::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

// An export replaces a regular file or makes a new one; anything else at the path (a link,
// a device, a FIFO, a folder) is left alone: the rename would put the save in its place.
bool isReplaceable(const std::string& path, std::string& why) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return errno == ENOENT;
    if (S_ISREG(entry.st_mode)) return true;
    why = S_ISLNK(entry.st_mode)   ? "is a symbolic link"
          : S_ISDIR(entry.st_mode) ? "is a folder"
                                   : "is not a regular file";
    return false;
}

}  // namespace

TransferResult exportSave(const std::string& dataDir, const std::string& file) {
    if (file.empty()) return failed("no file to export to");
    const std::string savePath = (fs::path(dataDir) / kSaveFileName).string();
    std::string why;
    const auto text = readSaveSized(savePath, why);
    if (!text) return failed("no save to export: " + savePath + " " + why);
    if (!parseGameSave(*text, why)) {
        return failed("the save " + savePath + " " + why +
                      "; start the game once to restore it from its backups, then export again");
    }
    const std::string target = absolutePath(file);
    why = "cannot be checked";
    if (!isReplaceable(target, why)) return failed("nothing exported: " + target + " " + why);
    // What an export killed half-way left beside this target goes now.
    const fs::path where(target);
    const std::string name = where.filename().string();
    auto& files = engine::FileUtils::instance();
    files.removeStaleTemporaryFiles(where.parent_path().string(),
                                    [&name](const std::string& of) { return of == name; });
    if (!files.writeStringToFile(*text, target)) return failed("cannot write " + target);
    return {0, "save exported to " + target};
}

TransferResult importSave(const std::string& dataDir, const std::string& file) {
    if (file.empty()) return failed("nothing imported: no file named");
    const std::string source = absolutePath(file);
    std::string why;
    const auto text = readSaveSized(source, why);
    if (!text) return failed("nothing imported: " + source + " " + why);
    engine::FileUtils::instance().setWritablePath(dataDir);
    const auto result = SaveImport::install(*text, engine::Clock::now());
    if (result.outcome == SaveImport::Outcome::NotAPropertyList ||
        result.outcome == SaveImport::Outcome::NotAGameSave) {
        return failed("nothing imported: " + source + " " + result.detail);
    }
    if (!result.installed()) return failed("nothing imported: " + result.detail);
    return {0, "save imported from " + source +
                   (result.keptAs.empty() ? "" : "; the previous save is kept as " + result.keptAs)};
}

}  // namespace host
