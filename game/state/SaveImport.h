#pragma once
// Installing a save brought from elsewhere (a file on the command line, a transfer code in the
// settings): the one path every import takes. The text must be a whole save of this game;
// the current save is kept in the backups first; a refused text changes nothing.
#include <cstdint>
#include <string>

namespace SaveImport {

enum class Outcome {
    Installed,
    NotAPropertyList,  // not a property list with a dictionary at its root
    NotAGameSave,      // a dictionary, but not a whole save of this game
    BackupFailed,      // the current save could not be kept, so it was left in place
    WriteFailed,       // the save file could not be written (the current one stands)
};

struct Result {
    Outcome outcome = Outcome::Installed;
    std::string detail;  // the reason in a maintainer's words (English), for a refusal
    std::string keptAs;  // the backup of the save it replaced ("" when there was none)
    bool installed() const { return outcome == Outcome::Installed; }
};

// Checks `saveText` and installs it as "data.plist" of the writable directory, taken in as a
// launch would load it, with the save's own time (never later than `now`).
Result install(const std::string& saveText, std::int64_t now);

// The text of the save file of the writable directory when it is a whole save of this game,
// else "" with the reason in `why`.
std::string currentSave(std::string& why);

}  // namespace SaveImport
