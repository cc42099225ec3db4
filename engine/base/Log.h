#pragma once
// Logging with levels and a replaceable sink, and the record of assets that were asked for
// and missing.
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

// Lines below `minimum` are dropped; the default is Info, so debug lines are off.
void setLogLevel(LogLevel minimum);
LogLevel logLevel();

// Where finished lines go. The default (and an empty function) writes
// "[tombvale] line" to stderr. The sink may be called from any thread.
using LogSink = std::function<void(LogLevel level, std::string_view line)>;
void setLogSink(LogSink sink);

// printf-style lines at a level.
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarn(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An info line.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A warning the first time its text comes up, and never again: for a call the engine refuses
// (a child that is not there, no scene), which may come every frame.
void logWarnOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forgets which of those lines were written (between test cases).
void clearWarnedOnce();

// Report a missing asset once per (kind, name): kind is "picture", "frame", "sound", "font", "file"...
void logMissing(std::string_view kind, std::string_view name);
// Every "kind: name" reported so far (for the scripted mode's exit code and for tests).
std::set<std::string> missingAssets();
void clearMissingAssets();

}  // namespace engine
