#include "game/state/SaveBackups.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/base/Clock.h"
#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveFile.h"
#include "game/state/SaveTime.h"

namespace fs = std::filesystem;

namespace SaveBackups {
namespace {

enum class Kind { Minute, Day, BeforeImport };

constexpr const char* kMinutePrefix = "minute-";
constexpr const char* kDayPrefix = "day-";
constexpr const char* kBeforeImportPrefix = "before-import-";
constexpr const char* kExtension = ".plist";
constexpr std::size_t kExtensionSize = 6;

bool startsWith(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

bool kindOf(const std::string& name, Kind& kind) {
    if (name.size() <= kExtensionSize || name.compare(name.size() - kExtensionSize, kExtensionSize, kExtension) != 0)
        return false;
    if (startsWith(name, kMinutePrefix)) kind = Kind::Minute;
    else if (startsWith(name, kDayPrefix)) kind = Kind::Day;
    else if (startsWith(name, kBeforeImportPrefix)) kind = Kind::BeforeImport;
    else return false;
    return true;
}

// A file of the backup directory with a copy's name, whole or not.
struct Entry {
    Kind kind = Kind::Minute;
    bool whole = false;
    Copy copy;
};

// A save time read from a copy's text, or nullopt when the text is no whole save of this game.
std::optional<std::int64_t> wholeSaveTime(const std::string& text) {
    const auto map = engine::FileUtils::parseValueMap(text);
    std::string why;
    if (!map || !DataManager::getInstance()->isGameSave(*map, why)) return std::nullopt;
    return engine::valueAt(*map, "_endTime").asInt64();
}

std::vector<Entry> scan(std::int64_t now) {
    std::vector<Entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(directory(), ec), end; !ec && it != end; it.increment(ec)) {
        Entry entry;
        const std::string name = it->path().filename().string();
        if (!kindOf(name, entry.kind)) continue;
        entry.copy.path = directory() + name;
        struct stat st {};
        if (::lstat(entry.copy.path.c_str(), &st) == 0) entry.copy.fileTime = st.st_mtime;
        auto read = savefile::read(entry.copy.path);
        if (read.found == savefile::Found::Text) {
            if (const auto savedAt = wholeSaveTime(read.text)) {
                entry.whole = true;
                entry.copy.savedAt = *savedAt;
                entry.copy.farAhead = savetime::isFarAhead(*savedAt, now);
                entry.copy.text = std::move(read.text);
            }
        }
        entries.push_back(std::move(entry));
    }
    // Whole copies first; among them a save time far ahead last, then the latest save,
    // then the latest file, then the name (for an order that does not depend on the disk).
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.whole != b.whole) return a.whole;
        if (a.copy.farAhead != b.copy.farAhead) return !a.copy.farAhead;
        if (a.copy.savedAt != b.copy.savedAt) return a.copy.savedAt > b.copy.savedAt;
        if (a.copy.fileTime != b.copy.fileTime) return a.copy.fileTime > b.copy.fileTime;
        return a.copy.path > b.copy.path;
    });
    return entries;
}

// The copies that rolling out must keep: the best one, the best one of each kind, and the
// ones just written.
std::set<std::string> keepers(const std::vector<Entry>& ranked, const std::vector<std::string>& justWritten) {
    std::set<std::string> keep(justWritten.begin(), justWritten.end());
    std::set<Kind> seen;
    for (const auto& entry : ranked) {
        if (!entry.whole) continue;
        if (seen.empty() || seen.insert(entry.kind).second)
            keep.insert(entry.copy.path);  // the best of all, of each kind
        seen.insert(entry.kind);
    }
    return keep;
}

void removeCopy(const std::string& path) {
    if (!engine::FileUtils::instance().removeFile(path))
        engine::logWarn("cannot remove the old backup %s", path.c_str());
}

// Each kind down to its count, best first; only whole copies count and go.
void rollOut(std::int64_t now, const std::vector<std::string>& justWritten) {
    const auto ranked = scan(now);
    const auto keep = keepers(ranked, justWritten);
    int minutes = 0, days = 0, imports = 0;
    for (const auto& entry : ranked) {
        if (!entry.whole) continue;
        int& count = entry.kind == Kind::Minute ? minutes : entry.kind == Kind::Day ? days : imports;
        const int limit = entry.kind == Kind::Minute ? kMinuteCopies
                          : entry.kind == Kind::Day  ? kDayCopies
                                                     : kBeforeImportCopies;
        ++count;
        if (count > limit && !keep.count(entry.copy.path)) removeCopy(entry.copy.path);
    }
}

// Room on the disk for a copy of `bytes`, with enough left over for the save itself to be
// written beside its old file (twice its size) and a little more for the settings.
bool roomFor(std::size_t bytes) {
    struct statvfs disk {};
    if (::statvfs(directory().c_str(), &disk) != 0) return true;  // nothing known: try
    const unsigned long long block = disk.f_frsize != 0 ? disk.f_frsize : 4096;
    const auto onDisk = [block](unsigned long long n) { return (n + block - 1) / block * block; };
    constexpr unsigned long long kSpare = 16u << 10;
    const unsigned long long needed = onDisk(bytes) + 2 * onDisk(bytes) + kSpare;
    return static_cast<unsigned long long>(disk.f_bavail) * block >= needed;
}

// Frees room by removing the worst copies that rolling out may remove, until `bytes` fit.
bool makeRoomFor(std::size_t bytes, std::int64_t now) {
    if (roomFor(bytes)) return true;
    const auto ranked = scan(now);
    const auto keep = keepers(ranked, {});
    for (auto it = ranked.rbegin(); it != ranked.rend(); ++it) {
        if (!it->whole || keep.count(it->copy.path)) continue;
        removeCopy(it->copy.path);
        if (roomFor(bytes)) return true;
    }
    return false;
}

// Writes the copy at `path` unless the copy already there holds a later save, or there is
// no room for it beside the save. Returns false when it should have been written and was not.
bool writeCopy(const std::string& saveText, std::int64_t savedAt, const std::string& path, std::int64_t now) {
    auto& files = engine::FileUtils::instance();
    if (!files.createDirectory(directory())) return false;
    const auto there = savefile::read(path);
    if (there.found == savefile::Found::Text) {
        const auto theirs = wholeSaveTime(there.text);
        if (theirs && *theirs > savedAt && !savetime::isFarAhead(*theirs, now)) {
            engine::logWarn("the backup %s holds a later save; kept", path.c_str());
            return true;
        }
    }
    if (!makeRoomFor(saveText.size(), now)) {
        engine::logWarn("no room on the disk for a backup of the save beside it; none written");
        return false;
    }
    return files.writeStringToFile(saveText, path);
}

}  // namespace

std::string directory() { return engine::FileUtils::instance().getWritablePath() + "backups/"; }

std::vector<Copy> bestFirst(std::int64_t now) {
    std::vector<Copy> copies;
    for (auto& entry : scan(now)) {
        if (entry.whole) copies.push_back(std::move(entry.copy));
    }
    return copies;
}

bool keep(const std::string& saveText, std::int64_t savedAt, std::int64_t now) {
    auto& files = engine::FileUtils::instance();
    const std::string minute = directory() + kMinutePrefix + engine::localTimeText(now, "%Y%m%d-%H%M") + kExtension;
    const std::string day = directory() + kDayPrefix + engine::localTimeText(now, "%Y%m%d") + kExtension;
    // Each copy costs a flushed write; the day's copy is renewed once a minute, not with every
    // save of a burst of collections.
    const bool newMinute = !files.isFileExist(minute);
    bool kept = writeCopy(saveText, savedAt, minute, now);
    if (kept && (newMinute || !files.isFileExist(day))) kept = writeCopy(saveText, savedAt, day, now);
    if (!kept) engine::logWarn("cannot keep a backup of the save in %s", directory().c_str());
    if (newMinute) rollOut(now, {minute, day});
    return kept;
}

std::vector<std::string> newestFirst() {
    std::vector<std::string> minutes, days;
    for (const auto& entry : scan(engine::Clock::now())) {
        if (entry.kind == Kind::Minute) minutes.push_back(entry.copy.path);
        if (entry.kind == Kind::Day) days.push_back(entry.copy.path);
    }
    minutes.insert(minutes.end(), days.begin(), days.end());
    return minutes;
}

std::string keepBeforeImport(const std::string& saveText, std::int64_t now) {
    auto& files = engine::FileUtils::instance();
    const std::string stem = directory() + kBeforeImportPrefix + engine::localTimeText(now, "%Y%m%d-%H%M%S");
    std::string path = stem + kExtension;
    for (int n = 2; files.isFileExist(path); ++n) path = stem + "-" + std::to_string(n) + kExtension;
    if (!files.createDirectory(directory()) || !makeRoomFor(saveText.size(), now) ||
        !files.writeStringToFile(saveText, path)) {
        return "";
    }
    rollOut(now, {path});
    return path;
}

bool makeRoom(std::int64_t now) {
    const auto ranked = scan(now);
    bool removed = false;
    bool bestSeen = false;
    for (const auto& entry : ranked) {
        if (!entry.whole) continue;
        if (!bestSeen) {
            bestSeen = true;
            continue;
        }
        removeCopy(entry.copy.path);
        removed = true;
    }
    return removed;
}

bool isCopyName(const std::string& name) {
    Kind kind;
    return kindOf(name, kind);
}

}  // namespace SaveBackups
