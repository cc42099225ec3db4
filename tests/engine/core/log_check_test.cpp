// Log levels and sinks, and what a failed ENGINE_CHECK does in each kind of build.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"

namespace {

// Collects lines for the test and puts the default sink and level back afterwards.
class CapturedLog {
public:
    // The sink captures this, so the object must stay in place for as long as the sink is
    // installed. Each line is copied into a string because a string_view does not own its text.
    CapturedLog() {
        engine::setLogSink(
            [this](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, std::string(line)); });
    }
    // Runs even when an ASSERT leaves the test early, so no later log call reaches a dead object
    // and the next test finds the level at Info again.
    ~CapturedLog() {
        engine::setLogSink(nullptr);
        engine::setLogLevel(engine::LogLevel::Info);
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
};

int safeLookup(const std::vector<int>& values, int index) {
    // The check yields its condition, so where failed checks are not fatal the caller can still
    // return early. Casting size() to int keeps the comparison signed.
    if (!ENGINE_CHECK(index >= 0 && index < static_cast<int>(values.size()), "index out of range")) return -1;
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

TEST(LogTest, DebugIsOffByDefaultAndLevelsFilterWhatReachesTheSink) {
    CapturedLog log;
    EXPECT_EQ(engine::logLevel(), engine::LogLevel::Info);
    engine::logDebug("hidden %d", 1);
    engine::log("shown %d", 2);
    engine::logWarn("warned");
    // The level is applied when a line is logged: "dropped" is lost for good, and lowering the
    // level later does not bring it back.
    engine::setLogLevel(engine::LogLevel::Error);
    engine::logWarn("dropped");
    engine::logError("failed %s", "here");
    engine::setLogLevel(engine::LogLevel::Debug);
    engine::logDebug("now seen");

    const std::vector<std::pair<engine::LogLevel, std::string>> expected{
        {engine::LogLevel::Info, "shown 2"},
        {engine::LogLevel::Warn, "warned"},
        {engine::LogLevel::Error, "failed here"},
        {engine::LogLevel::Debug, "now seen"},
    };
    EXPECT_EQ(log.lines, expected);
}

TEST(CheckTest, ReleaseBehaviourLogsAndLetsTheCallerTakeItsSafeWayOut) {
    CapturedLog log;
    // The starting value depends on the build, so it is saved and put back instead of assumed. The
    // failure counter is global too and is cleared before counting.
    const bool wasFatal = engine::checksFatal();
    engine::setChecksFatal(false);
    engine::resetFailedChecks();

    const std::vector<int> values{10, 20, 30};
    EXPECT_EQ(safeLookup(values, 2), 30);
    EXPECT_EQ(engine::failedCheckCount(), 0);
    // Index 3 is one past the last of three values and -1 is below the first. Each gives -1, one
    // count and one Error line; the valid index 2 added none.
    EXPECT_EQ(safeLookup(values, 3), -1);
    EXPECT_EQ(safeLookup(values, -1), -1);
    EXPECT_EQ(engine::failedCheckCount(), 2);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find("index out of range"), std::string::npos);

    engine::setChecksFatal(wasFatal);
    engine::resetFailedChecks();
}

TEST(CheckDeathTest, FatalChecksAbortAndSayWhy) {
    // The threadsafe style runs the test program again for the child process instead of continuing
    // straight from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> values{1};
    EXPECT_DEATH(
        {
            engine::setChecksFatal(true);
            safeLookup(values, 5);
        },
        "index out of range");
}

// The default is fixed at compile time, so any one build tests only one of the two branches.
TEST(CheckTest, ChecksAreFatalExactlyInDebugAndSanitizerBuilds) {
#if !defined(NDEBUG) || defined(TOMBVALE_SANITIZE_BUILD)
    EXPECT_TRUE(engine::checksFatalByDefault());
#else
    EXPECT_FALSE(engine::checksFatalByDefault());
#endif
}
