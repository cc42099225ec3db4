#pragma once
// The numbers that name achievements and items. They are the designed indexes: the save's
// "_achivment0" to "_achivment12", the records' "achivement.plist" entries (their "tag"),
// the shop's item rows and every addItem, useItem and haveItem call use them.

namespace achievement {

enum Kind : int {
    kBestStreak = 0,         // the longest run of taps
    kTotalTaps = 1,          // every tap on the wooden fish
    kGraveLevel = 2,         // the grave's level
    kAreasOpen = 3,          // areas unlocked
    kFullAreas = 4,          // areas with 100 followers or more
    kTopLevelAreas = 5,      // areas at level 4
    kCollections = 6,        // souls collected (every twentieth tap)
    kFevers = 7,             // fevers started
    kRobbersDriven = 8,      // robbers driven off
    kBestCollection = 9,     // the most virtue one collection brought
    kVirtueHeld = 10,        // virtue held at once
    kCounterStop = 11,       // virtue at its ceiling: a single level, 4
    kEveryAchievement = 12,  // more than 33 levels gained: a single level, 4
};

constexpr int kLadders = 11;  // kBestStreak to kVirtueHeld climb levels 1 to 3
constexpr int kCount = 13;

}  // namespace achievement

namespace item {

enum Kind : int {
    kGuard = 0,         // incense (护墓线香): a guard against the robber, until spent
    kGuardTime = 1,     // a candle (守夜蜡烛): the other guard against the robber
    kFeverFruit = 2,    // starts a fever
    kSotoba = 3,        // a grave tablet: more virtue for a while
    kFlowers = 4,       // the flowers of every kind together (held, offered)
    kFlowerFirst = 10,  // flower kind k is kFlowerFirst + k
    kFlowerLast = 17,
};

constexpr int kFlowerKinds = kFlowerLast - kFlowerFirst + 1;

}  // namespace item
