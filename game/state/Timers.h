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

// The play screen's clocks, in seconds of play.
constexpr int kAutoCollectSeconds = 10;       // a tap collects by itself this long after the last
constexpr int kWorryEventSeconds = 120;       // a worry event comes after this much calm play
constexpr float kWorryCountdownSeconds = 10;  // the strikes a worry event gives the player

// The reminders scheduled when the game goes to the background, in seconds from then.
constexpr int kCuckooReminder = 43200;  // 12 hours
constexpr int kBellReminder = 172800;   // 48 hours
constexpr int kShortestRobberReminder = 29;
constexpr int kPastRobberReminder = 90;

}  // namespace timers
