#pragma once
// How long the game's timed effects and pauses last, and the cap on owned items: shared by
// the rules that set the timers and by the reading of a save, which knows from them how far
// ahead a stored time can be.
#include <cstdint>

namespace timers {

constexpr int kMaxOwned = 9;

constexpr std::int64_t kFeverSeconds = 40;
constexpr std::int64_t kSotobaSeconds = 7200;
constexpr std::int64_t kFlowerSeconds = 86400;
constexpr std::int64_t kShareRewardPause = 14400;
constexpr std::int64_t kVideoRewardPause = 2400;
constexpr std::int64_t kKeeperBonusPause = 21600;

// The robber's cycle: it arrives, stays three hours, steals as it leaves, and the next one
// comes an hour later.
constexpr std::int64_t kRobberStay = 10800;
constexpr std::int64_t kRobberAbsence = 3600;
constexpr std::int64_t kRobberCycle = kRobberStay + kRobberAbsence;

}  // namespace timers
