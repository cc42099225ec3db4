#pragma once
#include <string>
#include <vector>

namespace host {

// The tombvale program: parses the options, plays in a window or runs a script headless.
// Exit codes: 0 done; 1 a script line failed; 2 bad options or the game cannot start;
// 3 a scripted run asked for assets that were missing (unless --allow-missing); 4 the last
// save could not be written (progress since the last good save is lost).
int runProgram(const std::vector<std::string>& args);

// After the game's last save (shutdown saves): 4, said on stderr, when that save could not be
// written, so that nothing calling the game mistakes lost progress for a clean end; else 0.
int lastSaveStatus();

}  // namespace host
