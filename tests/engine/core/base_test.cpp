// UTF-8 counting and splitting, the faked clock and text formatting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Utf8.h"

namespace {

// Checks the base helpers on their own, with no director or scene. The UTF-8 cases run counting,
// cutting, splitting and dropping over the same texts, valid or broken, so that the four agree on
// where a character ends; a byte that belongs to no valid character counts as one. The clock test
// replaces the process-wide clock and has to put the real one back before it ends. The format
// tests check that long text comes out whole and that two ways of writing a number give the same
// text.
TEST(Utf8Test, CountsCutsAndDropsWholeCharacters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        std::string firstTwo, withoutLast;
    };
    // The literals are split before b because b is a hex digit and would otherwise become part of
    // the \x escape. The cut-off character has two of its three bytes, so it counts as two, and
    // with the a the length is 3.
    const Case cases[] = {
        {"ascii", "abc", 3, "ab", "ab"},
        {"chinese", "无名氏", 3, "无名", "无名"},
        {"mixed with a four-byte emoji",
         "a\xF0\x9F\x91\xBB"
         "b",
         3, "a\xF0\x9F\x91\xBB", "a\xF0\x9F\x91\xBB"},
        {"stray continuation byte counts one",
         "a\x80"
         "b",
         3, "a\x80", "a\x80"},
        {"cut-off character at the end", "a\xE6\x97", 3, "a\xE6", "a\xE6"},
        {"overlong form is not a character", "\xC0\xAF", 2, "\xC0\xAF", "\xC0"},
        {"empty", "", 0, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::utf8::length(c.text), c.length) << c.name;
        EXPECT_EQ(engine::utf8::prefix(c.text, 2), c.firstTwo) << c.name;
        const auto characters = engine::utf8::characters(c.text);
        EXPECT_EQ(characters.size(), c.length) << c.name;
        std::string joined, firstTwo;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            joined += characters[i];
            if (i < 2) firstTwo += characters[i];
        }
        // Joining the pieces must give back the input, so broken bytes are passed on, not dropped
        // or replaced.
        EXPECT_EQ(joined, c.text) << c.name;
        EXPECT_EQ(firstTwo, c.firstTwo) << c.name;
        EXPECT_EQ(engine::utf8::dropLast(c.text), c.withoutLast) << c.name;
    }
    EXPECT_EQ(engine::utf8::charLength("\xED\xA0\x80", 0), 0u);  // a surrogate
}

TEST(Utf8Test, ByteLimitedPrefixNeverSplitsACharacter) {
    using engine::utf8::prefixBytes;
    EXPECT_EQ(prefixBytes("无名氏", 9), "无名氏");
    EXPECT_EQ(prefixBytes("无名氏", 8), "无名");  // the third character would need byte 9
    EXPECT_EQ(prefixBytes("无名氏", 2), "");
    EXPECT_EQ(prefixBytes("ab\xF0\x9F\x91\xBB", 5), "ab");
    EXPECT_EQ(prefixBytes("a\x80\x80"
                          "b",
                          3),
              "a\x80\x80");  // stray bytes are one each
    EXPECT_EQ(prefixBytes("abc", 0), "");
}

TEST(ClockTest, FakedClockMovesOnlyWhenAdvanced) {
    engine::Clock::setFake(1'700'000'000.5);
    EXPECT_TRUE(engine::Clock::isFake());
    EXPECT_EQ(engine::Clock::now(), 1'700'000'000);
    EXPECT_DOUBLE_EQ(engine::Clock::nowPrecise(), 1'700'000'000.5);
    engine::Clock::advance(0.5);
    EXPECT_EQ(engine::Clock::now(), 1'700'000'001);
    engine::Clock::advance(-3601);  // back across an hour (a clock set back)
    EXPECT_EQ(engine::Clock::now(), 1'699'996'400);
    // The fake time is static and would carry over into later tests in the same process.
    engine::Clock::clearFake();
    EXPECT_FALSE(engine::Clock::isFake());
    engine::Clock::advance(1e9);  // no effect on the real clock
    EXPECT_LT(engine::Clock::now(), 4'000'000'000);
}

TEST(FormatTest, FormatsWholeTextOfAnyLength) {
    EXPECT_EQ(engine::format("%s has %d souls", "area 3", 20), "area 3 has 20 souls");
    EXPECT_EQ(engine::format("%s", ""), "");
    // Longer than any fixed line buffer: nothing is cut off.
    const std::string path(5000, 'x');
    const std::string line = engine::format("cannot write %s: %s", path.c_str(), "No space left on device");
    // 13 is the length of "cannot write ", and 25 that of ": " plus the 23 characters of the error
    // text.
    EXPECT_EQ(line.size(), 13 + 5000 + 25u);
    EXPECT_EQ(line.substr(line.size() - 23), "No space left on device");
}

// The browser build writes numbers through printf where the desktop has std::to_chars: a save
// or settings file must read the same wherever it was written.
TEST(FormatTest, ShortestDecimalThroughPrintfIsWhatToCharsWrites) {
    // Covers sizes around which the text may switch between plain and exponent form, and the ends
    // of the range: negative zero, the smallest subnormal 5e-324 and the largest finite double.
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the literal becomes
    // 9007199254740992.
    const std::vector<double> doubles = {0.0,
                                         -0.0,
                                         1.0,
                                         -1.0,
                                         0.1,
                                         0.5,
                                         1.5,
                                         100,
                                         1e8,
                                         123456789,
                                         1e15,
                                         1e16,
                                         1e17,
                                         1e21,
                                         1e22,
                                         1.25e-7,
                                         0.000123,
                                         1e-5,
                                         3.141592653589793,
                                         2.0 / 3.0,
                                         1700000000.5,
                                         4e9,
                                         5e-324,
                                         1.7976931348623157e308,
                                         -2.5e-300,
                                         9007199254740993.0};
    for (double d : doubles) EXPECT_EQ(engine::detail::shortestDecimalByPrintf(d), engine::shortestDecimal(d)) << d;
    const std::vector<float> floats = {0.0f, 1.0f, 0.1f, 0.25f, 0.7f, 0.33333334f, 1e-7f, 3e38f, 16777216.0f, 1e10f};
    for (float f : floats) EXPECT_EQ(engine::detail::shortestDecimalByPrintf(f), engine::shortestDecimal(f)) << f;
    std::uint64_t state = 0x9E3779B97F4A7C15u;  // a fixed walk over all magnitudes
    for (int i = 0; i < 20000; ++i) {
        // Unsigned overflow wraps, so the walk is the same on each run and a failing index can be
        // reproduced.
        state = state * 6364136223846793005u + 1442695040888963407u;
        double d = 0;
        // Taking the 64 bits as a double spreads the values over the exponents; the patterns for
        // infinity and NaN are skipped below.
        std::memcpy(&d, &state, sizeof d);
        if (!std::isfinite(d)) continue;
        ASSERT_EQ(engine::detail::shortestDecimalByPrintf(d), engine::shortestDecimal(d)) << i;
        // The shift leaves 53 bits, which a double holds exactly; scaled by 1e-9 the floats lie
        // between 0 and about 9 million.
        const float f = static_cast<float>(static_cast<double>(state >> 11) * 1e-9);
        ASSERT_EQ(engine::detail::shortestDecimalByPrintf(f), engine::shortestDecimal(f)) << i;
    }
}

}  // namespace
