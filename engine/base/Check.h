#pragma once
// ENGINE_CHECK(cond, message) guards indexes and sizes that come in from data. It is an
// expression worth `cond`: in debug and sanitizer builds a failed check logs and aborts, so
// the fault is found where it starts; in release builds it logs and yields false, and the
// caller takes its safe way out:
//
//     if (!ENGINE_CHECK(area >= 0 && area < kAreas, "area index out of range")) return 0;
#include <string_view>

namespace engine {

// Logs the failed condition and aborts when checks are fatal.
void checkFailed(const char* condition, std::string_view message, const char* file, int line);

// Checks are fatal in debug and sanitizer builds. Tests that feed bad data on purpose turn
// that off to see the release behaviour, and read how many checks failed.
void setChecksFatal(bool fatal);
bool checksFatal();
bool checksFatalByDefault();
int failedCheckCount();
void resetFailedChecks();

}  // namespace engine

#define ENGINE_CHECK(cond, message) \
    (static_cast<bool>(cond) || (::engine::checkFailed(#cond, (message), __FILE__, __LINE__), false))
