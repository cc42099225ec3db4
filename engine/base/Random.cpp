#include "engine/base/Random.h"

#include <random>

namespace engine {
namespace {

// x' = (0x5DEECE66D x + 11) mod 2^48, seeded as srand48 seeds: the seed's low 32 bits above 0x330E.
using Lcg48 = std::linear_congruential_engine<std::uint64_t, 0x5DEECE66DULL, 0xBULL, 1ULL << 48>;

Lcg48& generator() {
    static Lcg48 lcg{(1ULL << 16) | 0x330EULL};  // as srand48(1), the C library's start
    return lcg;
}

}  // namespace

void Random::seed(long seed) {
    generator().seed((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330EULL);
}

long Random::next() { return static_cast<long>(generator()() >> 17); }

int Random::below(int n) { return n > 0 ? static_cast<int>(next() % n) : 0; }

}  // namespace engine
