#pragma once
// Rolling copies of the save in "backups/" under the writable directory, so that one bad
// write or a damaged disk block never costs the player their progress: the last save of
// each of the three latest minutes ("minute-YYYYMMDD-HHMM.plist"), one of each of the
// seven latest days ("day-YYYYMMDD.plist", at most a minute older than that day's last
// save), in local time, and the saves that the three latest imports replaced
// ("before-import-YYYYMMDD-HHMMSS.plist"). Every copy is written atomically.
//
// Copies are ranked by the save they hold, not by their names: by its save time, then by
// the file's time, with a save time far ahead of the clock last. Rolling out removes only
// whole saves of this game, never the best one, nor the best one of its kind: a copy that
// cannot be read as a save is left where it is for the player.
#include <cstdint>
#include <string>
#include <vector>

namespace SaveBackups {

constexpr int kMinuteCopies = 3;
constexpr int kDayCopies = 7;
constexpr int kBeforeImportCopies = 3;

// The backup directory, ending in "/".
std::string directory();

// A whole copy of the save, as found in the backup directory.
struct Copy {
    std::string path;
    std::string text;
    std::int64_t savedAt = 0;   // the "_endTime" it holds
    std::int64_t fileTime = 0;  // its modification time
    bool farAhead = false;      // its save time lies far ahead of the clock
};

// Every whole copy (of all kinds), the best first.
std::vector<Copy> bestFirst(std::int64_t now);

// Keeps `saveText`, the save just written with the save time `savedAt`, as the copy of the
// minute of `now` and, with the first save of each minute, as the copy of its day; then drops
// the copies that rolled out. A copy of that name holding a later save is not replaced, and
// no copy is written that would leave too little room on the disk for the save itself.
// Returns false when a copy could not be written (the save itself stands).
bool keep(const std::string& saveText, std::int64_t savedAt, std::int64_t now);

// Paths of the minute copies, then the day copies, each kind best first (whole copies
// before the others).
std::vector<std::string> newestFirst();

// Keeps `saveText` under "before-import-YYYYMMDD-HHMMSS.plist", rolls out the older ones,
// and returns its path, or "" when it could not be written.
std::string keepBeforeImport(const std::string& saveText, std::int64_t now);

// Makes room for the save on a full disk: removes every whole copy but the best one.
// Returns true when anything was removed.
bool makeRoom(std::int64_t now);

// True for the name of a copy this game writes (minute, day or before-import).
bool isCopyName(const std::string& name);

}  // namespace SaveBackups
