/*
 * Formats log lines, filters them by level and passes them to the installed sink or to stderr. The
 * public printf-style calls all end in emit, while logWarnOnce and logMissing first check a set of
 * texts already seen. The shared state sits in function-local statics, built on first use, so
 * logging also works during static initialisation. Each record and the sink has its own mutex; the
 * level is atomic and read without one.
 */
#include "engine/base/Log.h"

#include <atomic>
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

struct WarnedRecord {
    std::mutex mutex;
    std::set<std::string> lines;
};

WarnedRecord& warned() {
    static WarnedRecord record;
    return record;
}

struct SinkSlot {
    std::mutex mutex;
    LogSink sink;
};

SinkSlot& sinkSlot() {
    static SinkSlot slot;
    return slot;
}

std::atomic<LogLevel>& minimumLevel() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}

void emit(LogLevel level, const char* format, va_list args) {
    // Relies on LogLevel being declared from least to most severe. Dropped lines are not even
    // formatted.
    if (level < minimumLevel().load()) return;
    const std::string line = formatv(format, args);
    auto& slot = sinkSlot();
    // Held while the sink runs, so sink calls come one at a time. A sink must therefore not log a
    // line that passes the level or call setLogSink: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(slot.mutex);
    if (slot.sink) {
        slot.sink(level, line);
    } else {
        // One fprintf per line so lines from different threads do not interleave.
        std::fprintf(stderr, "[tombvale] %s\n", line.c_str());
    }
}

}  // namespace

void logWarnOnce(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatv(format, args);
    va_end(args);
    {
        auto& record = warned();
        std::lock_guard<std::mutex> lock(record.mutex);
        // The text is recorded before the level is checked, so a warning dropped by the level
        // still counts as written until clearWarnedOnce. The finished text is the key: the same
        // format with other arguments warns again.
        if (!record.lines.insert(line).second) return;
    }
    // Passed through "%s" because the finished line may itself contain percent signs.
    logWarn("%s", line.c_str());
}

void clearWarnedOnce() {
    auto& record = warned();
    std::lock_guard<std::mutex> lock(record.mutex);
    record.lines.clear();
}

void setLogLevel(LogLevel minimum) { minimumLevel().store(minimum); }

LogLevel logLevel() { return minimumLevel().load(); }

void setLogSink(LogSink sink) {
    auto& slot = sinkSlot();
    // Waits for a line in progress, so the old sink is no longer running when this returns.
    std::lock_guard<std::mutex> lock(slot.mutex);
    slot.sink = std::move(sink);
}

// A macro because va_start must stand in the variadic function itself; it expects a parameter
// named format.
#define ENGINE_LOG_BODY(level) \
    va_list args;              \
    va_start(args, format);    \
    emit(level, format, args); \
    va_end(args)

void logAt(LogLevel level, const char* format, ...) { ENGINE_LOG_BODY(level); }
void logDebug(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Debug); }
void logWarn(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Warn); }
void logError(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Error); }
void log(const char* format, ...) { ENGINE_LOG_BODY(LogLevel::Info); }

#undef ENGINE_LOG_BODY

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
    // Logged after the lock is released, so a sink may call missingAssets.
    if (first) logWarn("missing %s", entry.c_str());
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
