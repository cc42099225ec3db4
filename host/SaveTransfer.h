#pragma once
// Moving a save between machines or keeping it safe by hand: "--export-save FILE" copies the
// save of a data directory out as it is stored; "--import-save FILE" checks that FILE is a
// save of this game, keeps the current save in the backups and installs FILE in its place.
#include <string>

namespace host {

struct TransferResult {
    int exitCode = 0;     // 0 done, 1 refused or failed (the current save is then untouched)
    std::string message;  // one line for the player
};

TransferResult exportSave(const std::string& dataDir, const std::string& file);
TransferResult importSave(const std::string& dataDir, const std::string& file);

}  // namespace host
