/*
 * Counts and logs failed conditions, then aborts or returns according to one process-wide atomic
 * flag, which starts at the build's default and can be changed at run time.
 */
#include "engine/base/Check.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<bool>& fatalFlag() {
    static std::atomic<bool> fatal{checksFatalByDefault()};
    return fatal;
}

std::atomic<int>& failures() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

bool checksFatalByDefault() {
#if !defined(NDEBUG) || defined(TOMBVALE_SANITIZE_BUILD)
    return true;
#else
    return false;
#endif
}

void setChecksFatal(bool fatal) { fatalFlag().store(fatal); }

bool checksFatal() { return fatalFlag().load(); }

int failedCheckCount() { return failures().load(); }

void resetFailedChecks() { failures().store(0); }

void checkFailed(const char* condition, std::string_view message, const char* file, int line) {
    failures().fetch_add(1);
    // A string_view need not end in a zero byte, which %s relies on, so the message is copied into
    // a string first.
    const std::string text(message);
    logError("check failed at %s:%d: %s (%s)", file, line, text.c_str(), condition);
    if (checksFatal()) std::abort();
}

}  // namespace engine
