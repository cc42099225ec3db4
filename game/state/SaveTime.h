#pragma once
// How far the game trusts the clock with the time away. The player can turn the clock, so
// the save time only ever moves forward, a clock behind the last save earns nothing, and one
// absence earns at most kLongestAbsence. The same rules rank the backups.
#include <cstdint>

namespace savetime {

// 1 January 2016, 00:00 UTC: no save of the game is older, so a clock or a save time before
// it is a clock that was set back (or a damaged time), never an absence.
constexpr std::int64_t kGameBegan = 1451606400;

// The longest absence that is paid in full: thirty days. A month's holiday still earns all of
// it, while no turn of the clock (forward, or back and forward again) pays more than a month.
constexpr std::int64_t kLongestAbsence = 30 * 86400;

// A clock before the game existed is wrong: it earns nothing and moves no stored time back.
inline bool isPlausibleClock(std::int64_t now) { return now >= kGameBegan; }

// A save time more than kLongestAbsence ahead of a plausible clock: a clock once set far
// ahead, or a damaged time. It is read as the present, and such a backup ranks below the others.
inline bool isFarAhead(std::int64_t savedAt, std::int64_t now) {
    return isPlausibleClock(now) && savedAt > now + kLongestAbsence;
}

// The save time held after reading `stored` ("_endTime") at `now`; `isInteger` false when the
// file held something else there. Nothing read here ever credits time away by itself:
//  - not an integer, or before the game existed: now (the time away counts from here);
//  - ahead of now (the clock is behind the last save): kept, so that the clock turned back
//    and forward again earns nothing, unless it is far ahead (then now);
//  - otherwise as stored.
inline std::int64_t readSaveTime(std::int64_t stored, bool isInteger, std::int64_t now) {
    if (!isInteger || stored < kGameBegan || isFarAhead(stored, now)) return now;
    return stored;
}

// The date (YYYYMMDD) of the last login bonus after reading `stored` on `today`, with
// `monthAhead` the date kLongestAbsence later. A date ahead of today is kept: the bonus comes
// once per day after the latest day already granted, so the clock turned back grants nothing
// again. A date further ahead than that (on a plausible clock), or a negative one, reads as today.
inline int readBonusDate(int stored, int today, int monthAhead) {
    if (stored < 0 || (stored > monthAhead && today >= 20160101)) return today;
    return stored;
}

}  // namespace savetime
