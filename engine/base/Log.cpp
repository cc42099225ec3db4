#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "engine/base/Format.h"

namespace engine {
namespace {

struct MissingRecord {
    std::mutex mutex;
    std::set<std::string> entries;
};

MissingRecord& missing() {
    static MissingRecord record;
    return record;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatv(format, args);
    va_end(args);
    // One fprintf per line so lines from different threads do not interleave.
    std::fprintf(stderr, "[tombvale] %s\n", line.c_str());
}

void logMissing(std::string_view kind, std::string_view name) {
    std::string entry;
    entry.reserve(kind.size() + name.size() + 2);
    entry.append(kind).append(": ").append(name);
    bool first = false;
    {
        auto& m = missing();
        std::lock_guard<std::mutex> lock(m.mutex);
        first = m.entries.insert(entry).second;
    }
    if (first) log("missing %s", entry.c_str());
}

std::set<std::string> missingAssets() {
    auto& m = missing();
    std::lock_guard<std::mutex> lock(m.mutex);
    return m.entries;
}

void clearMissingAssets() {
    auto& m = missing();
    std::lock_guard<std::mutex> lock(m.mutex);
    m.entries.clear();
}

}  // namespace engine
