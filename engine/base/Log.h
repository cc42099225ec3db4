#pragma once
// Logging, and the record of assets that were asked for and missing.
#include <set>
#include <string>
#include <string_view>

namespace engine {

// printf-style line to stderr, prefixed with "[tombvale] ".
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Report a missing asset once per (kind, name): kind is "picture", "frame", "sound", "font", "file"...
void logMissing(std::string_view kind, std::string_view name);
// Every "kind: name" reported so far (for the scripted mode's exit code and for tests).
std::set<std::string> missingAssets();
void clearMissingAssets();

}  // namespace engine
