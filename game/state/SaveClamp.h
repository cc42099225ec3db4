#pragma once
// The ranges a save file's values are brought into when they are read. A value outside
// them cannot come from play (a damaged or hand-edited file, a clock set far ahead and
// back again) and would otherwise index past a table, overflow, or lock a timer.
#include <algorithm>
#include <cstdint>

#include "game/state/Timers.h"

namespace saveclamp {

using timers::kMaxOwned;

// Guard items in use and not yet spent: each one was owned first, and a player rarely
// holds more than a few; the bound only keeps `+= 1` far from overflow.
constexpr int kMaxGuardsInUse = 999;
constexpr int kMaxFollowers = 1000;
constexpr int kMaxAreaLevel = 4;
constexpr int kLastArea = 9;
constexpr int kMaxMainLevel = 9;
constexpr int kLastTutorialStep = 21;
constexpr int kFlowerKinds = 8;
// Achievements 0 to 10 have three levels; 11 and 12 hold only the value 4.
constexpr int kMaxAchivementLevel = 3;
constexpr int kSingleAchivementValue = 4;

inline int clampTo(int value, int lo, int hi) { return std::clamp(value, lo, hi); }

// A stored time, `span` seconds at most after now when it is the end of a timer the game
// sets (0 for the time of something that happened). A negative time, or one later than
// the game could have set it, is read as now: a clock that was set forward and back
// again locks no timer until that future date, and credits no time away.
inline std::int64_t clampTime(std::int64_t stored, std::int64_t now, std::int64_t span) {
    if (stored < 0 || stored > now + span) return now;
    return stored;
}

// A stored date (YYYYMMDD, 0 = never). A negative date or one after today reads as today.
inline int clampDate(int stored, int today) {
    if (stored < 0 || stored > today) return today;
    return stored;
}

}  // namespace saveclamp
