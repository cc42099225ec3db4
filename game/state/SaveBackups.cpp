/*
 * Keeps copies of the save as files whose names carry their kind and local time, and lists them
 * again from the directory itself, so no index or state is held in memory. A save goes through
 * keep(), which writes the minute copy, sometimes the day copy, and then prunes each kind by
 * count. Listing and pruning share copiesOf(), so both rest on the stamps in the names sorting as
 * text. Copies made before an import carry another prefix, which neither of them looks for.
 */
#include "game/state/SaveBackups.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace SaveBackups {
namespace {

constexpr const char* kMinutePrefix = "minute-";
constexpr const char* kDayPrefix = "day-";
constexpr const char* kExtension = ".plist";

// The copies of one kind, newest first. The stamps in the names sort as their times do.
std::vector<std::string> copiesOf(const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(directory(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The 6 is the length of ".plist". The size test comes before the compare so that
        // name.size() - 6 cannot wrap, and it demands a stamp: "minute-.plist" is passed over.
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() + 6 &&
            name.compare(name.size() - 6, 6, kExtension) == 0 && it->is_regular_file(ec)) {
            names.push_back(name);
        }
    }
    // Sorting through reverse iterators leaves the largest name, the latest stamp, in front.
    std::sort(names.rbegin(), names.rend());
    for (auto& name : names) name = directory() + name;
    return names;
}

void pruneTo(const std::string& prefix, int count) {
    const auto copies = copiesOf(prefix);
    // The list is newest first, so the surplus is its tail: with a count of 3 and five copies,
    // indexes 3 and 4 go.
    for (std::size_t i = static_cast<std::size_t>(count); i < copies.size(); ++i) {
        if (!engine::FileUtils::instance().removeFile(copies[i])) {
            engine::logWarn("cannot remove the old backup %s", copies[i].c_str());
        }
    }
}

bool writeCopy(const std::string& saveText, const std::string& name) {
    auto& files = engine::FileUtils::instance();
    return files.createDirectory(directory()) && files.writeStringToFile(saveText, directory() + name);
}

}  // namespace

std::string directory() { return engine::FileUtils::instance().getWritablePath() + "backups/"; }

bool keep(const std::string& saveText, std::int64_t now) {
    auto& files = engine::FileUtils::instance();
    const std::string minute = kMinutePrefix + engine::localTimeText(now, "%Y%m%d-%H%M") + kExtension;
    const std::string day = kDayPrefix + engine::localTimeText(now, "%Y%m%d") + kExtension;
    // Each copy costs a flushed write; the day's copy is renewed once a minute, not with every
    // save of a burst of collections.
    const bool newMinute = !files.isFileExist(directory() + minute);
    // newMinute has to be read before this write, which creates the very file it asks about.
    bool kept = writeCopy(saveText, minute);
    // Saves at 10:05:10 and 10:05:40 both write minute copy 1005, but only the first renews the
    // day's copy, unless that file is missing. After a failed minute copy the day's is not tried.
    if (kept && (newMinute || !files.isFileExist(directory() + day))) kept = writeCopy(saveText, day);
    if (!kept) engine::logWarn("cannot keep a backup of the save in %s", directory().c_str());
    // Pruning goes by number and not by age, so after a long break the old copies stay until newer
    // ones push them out.
    pruneTo(kMinutePrefix, MINUTE_COPIES);
    pruneTo(kDayPrefix, DAY_COPIES);
    return kept;
}

std::vector<std::string> newestFirst() {
    auto copies = copiesOf(kMinutePrefix);
    const auto days = copiesOf(kDayPrefix);
    copies.insert(copies.end(), days.begin(), days.end());
    return copies;
}

std::string keepBeforeImport(const std::string& saveText, std::int64_t now) {
    const std::string stem = "before-import-" + engine::localTimeText(now, "%Y%m%d-%H%M%S");
    std::string name = stem + kExtension;
    // A second import within the same second gets "-2", the next "-3", so no earlier copy is
    // overwritten.
    for (int n = 2; engine::FileUtils::instance().isFileExist(directory() + name); ++n) {
        name = stem + "-" + std::to_string(n) + kExtension;
    }
    return writeCopy(saveText, name) ? directory() + name : "";
}

}  // namespace SaveBackups
