#pragma once
// Rolling copies of the save in "backups/" under the writable directory, so that one bad
// write or a damaged disk block never costs the player their progress: the last save of
// each of the three latest minutes ("minute-YYYYMMDD-HHMM.plist") and one of each of the
// seven latest days ("day-YYYYMMDD.plist", at most a minute older than that day's last
// save), in local time. Every copy is written atomically.
#include <cstdint>
#include <string>
#include <vector>

namespace SaveBackups {

constexpr int MINUTE_COPIES = 3;
constexpr int DAY_COPIES = 7;

// The backup directory, ending in "/".
std::string directory();

// Keeps `saveText`, the save just written at `now`, as the copy of its minute (replacing an
// older copy of the same minute) and, with the first save of each minute, as the copy of its
// day; then drops the copies that rolled out. Returns false when a copy could not be written
// (the save itself stands).
bool keep(const std::string& saveText, std::int64_t now);

// Full paths of the rolling copies, newest first: the minute copies, then the day copies.
std::vector<std::string> newestFirst();

// Keeps `saveText` under "before-import-YYYYMMDD-HHMMSS.plist" (never rolled out) and
// returns its path, or "" when it could not be written.
std::string keepBeforeImport(const std::string& saveText, std::int64_t now);

}  // namespace SaveBackups
