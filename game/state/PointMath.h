#pragma once
// Converting real-valued amounts (production times seconds, thefts) to points.

namespace pointmath {

// Truncates toward zero; 2^64 and above give the largest point value instead of
// wrapping, and a negative (or not-a-number) amount gives 0.
inline unsigned long long toPoints(double amount) {
    if (!(amount > 0.0)) return 0;
    if (amount >= 18446744073709551616.0) return 18446744073709551615ULL;
    return static_cast<unsigned long long>(amount);
}

// One more of a 64-bit count (taps, bonuses, fevers, robbers): it stops at the top
// instead of wrapping to zero.
inline void countOne(unsigned long long& count) {
    if (count < 18446744073709551615ULL) count += 1;
}

// A sum of points that stops at the largest point value instead of wrapping.
inline unsigned long long saturatingAdd(unsigned long long a, unsigned long long b) {
    return b > 18446744073709551615ULL - a ? 18446744073709551615ULL : a + b;
}

}  // namespace pointmath
