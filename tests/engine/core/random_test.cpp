// The game's one random source: reproducible from its seed, and the same numbers as the C
// library's lrand48 family it replaced (so saved scripts and seeds keep their meaning).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace {

// Checks the engine's shared random source in three ways: in step with lrand48, within the bounds
// its helpers keep, and repeatable from a seed. The generator is static state that outlives a
// case, so each case seeds it before its first draw. The comparison stops at the first differing
// draw and names its seed and place.
TEST(Random, DrawsWhatLrand48DrawsForTheSameSeed) {
    for (long seed : {1L, 7L, 30L, 20161027L, 1700000000L, -5L, 0x1234567890L}) {
        engine::Random::seed(seed);
        srand48(seed);
        for (int i = 0; i < 200; ++i) ASSERT_EQ(engine::Random::next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

TEST(Random, BelowStaysInItsRangeAndPickReachesEveryElement) {
    engine::Random::seed(42);
    EXPECT_EQ(engine::Random::below(0), 0);
    EXPECT_EQ(engine::Random::below(-3), 0);
    const std::vector<int> items = {10, 20, 30, 40};
    std::set<int> seen;
    // Both helpers draw from the one stream in turn; the fixed seed makes these 400 rounds come
    // out the same on every run.
    for (int i = 0; i < 400; ++i) {
        const int value = engine::Random::below(7);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        seen.insert(engine::Random::pick(items));
    }
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));
    const char* const texts[] = {"a", "b"};
    EXPECT_NE(engine::Random::pick(texts), nullptr);
}

TEST(Random, ShuffleKeepsTheElementsAndRepeatsFromTheSeed) {
    std::vector<int> first(20), second(20);
    for (int i = 0; i < 20; ++i) first[i] = second[i] = i;
    engine::Random::seed(3);
    engine::Random::shuffle(first);
    // Seeding again rewinds the stream, so the second shuffle meets the same draws as the first.
    engine::Random::seed(3);
    engine::Random::shuffle(second);
    EXPECT_EQ(first, second);
    auto sorted = first;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[i], i);
    EXPECT_NE(first, sorted) << "twenty elements left in order";
}

}  // namespace
