#pragma once
// The one random source of the game. The host seeds it once at start (with the clock) and the
// test sandbox with a fixed seed, so a scripted run or a test draws the same numbers each
// time. It is the 48-bit generator of the C library's lrand48 family: the same seed gives the
// same numbers as srand48 and lrand48 did.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "engine/base/Check.h"

namespace engine {

class Random {
public:
    static void seed(long seed);

    // A number in [0, 2^31).
    static long next();
    // A whole number in [0, n) (0 when n is 0 or less).
    static int below(int n);

    // One element of `items`, which must not be empty.
    template <class Items>
    static decltype(auto) pick(Items& items) {
        const auto size = static_cast<int>(std::size(items));
        ENGINE_CHECK(size > 0, "Random::pick from nothing");
        return items[static_cast<std::size_t>(below(size))];
    }

    // Reorders `items` at random: each position p from 1 on swaps with one in [0, p].
    template <class Items>
    static void shuffle(Items& items) {
        const auto size = static_cast<int>(std::size(items));
        for (int p = 1; p < size; ++p) {
            std::swap(items[static_cast<std::size_t>(p)], items[static_cast<std::size_t>(below(p + 1))]);
        }
    }
};

}  // namespace engine
