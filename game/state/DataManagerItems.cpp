// Items, timed effects, reward timers, the grave robber's schedule and the points
// earned while the game was closed.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "game/state/DataManager.h"
#include "game/state/PointMath.h"
#include "game/state/SaveTime.h"
#include "game/state/Timers.h"

namespace {

using namespace timers;

constexpr int kAwayBeforeWelcome = 180;
constexpr double kOfflineRate = 0.4;

using Time = DataManager::Time;

Time now() { return engine::Clock::now(); }
Time nowPlus(Time seconds) { return now() + seconds; }

void addOne(int& count) {
    if (count < kMaxOwned) count += 1;
}
void takeOne(int& count) {
    if (count > 0) count -= 1;
}
// Seconds left of an effect; the save's clamp keeps end times near now, the bound to
// the int range keeps a clock set far back from wrapping the answer.
int secondsLeft(Time endTime) {
    return static_cast<int>(std::clamp<Time>(endTime - now(), 0, std::numeric_limits<int>::max()));
}

}  // namespace

int DataManager::haveItem(int kind) const {
    switch (kind) {
        case item::kGuard: return guardItem;
        case item::kGuardTime: return guardTimeItem;
        case item::kFeverFruit: return feverFruits;
        case item::kSotoba: return sotobaNum;
        case item::kFlowers: return std::accumulate(feverFlower.begin(), feverFlower.end(), 0);
        default: return 0;
    }
}

void DataManager::addItem(int kind) {
    switch (kind) {
        case item::kGuard: addOne(guardItem); break;
        case item::kGuardTime: addOne(guardTimeItem); break;
        case item::kFeverFruit: addOne(feverFruits); break;
        case item::kSotoba:
            // -1 means never owned: the first sotoba makes one, not zero.
            if (sotobaNum < 0) sotobaNum = 1;
            else addOne(sotobaNum);
            break;
        default:
            if (kind >= item::kFlowerFirst && kind <= item::kFlowerLast) addOne(feverFlower[kind - item::kFlowerFirst]);
            break;
    }
    save();
}

void DataManager::useItem(int kind) {
    switch (kind) {
        case item::kGuard:
            takeOne(guardItem);
            if (guardItemFlg < std::numeric_limits<int>::max()) guardItemFlg += 1;
            break;
        case item::kGuardTime:
            takeOne(guardTimeItem);
            if (guardTimeItemFlg < std::numeric_limits<int>::max()) guardTimeItemFlg += 1;
            break;
        case item::kFeverFruit: {
            // The fever's pictures are the screens' (FeverSheets).
            takeOne(feverFruits);
            feverTime = nowPlus(kFeverSeconds);
            pointmath::countOne(totalFever);
            climbAchivement(achievement::kFevers, totalFever);
            break;
        }
        case item::kSotoba:
            takeOne(sotobaNum);
            sotobaTime = nowPlus(kSotobaSeconds);
            break;
        case item::kFlowers:
            // A saved choice outside the eight kinds offers nothing but still lights the vases.
            if (feverNumber >= 0 && feverNumber < item::kFlowerKinds) takeOne(feverFlower[feverNumber]);
            flowerTime = nowPlus(kFlowerSeconds);
            break;
        default: return;
    }
    save();
}

DataManager::Time DataManager::useItemTime(int kind) const {
    switch (kind) {
        case item::kGuard: return guardItemFlg > 0 ? kEffectUntilSpent : 0;
        case item::kGuardTime: return guardTimeItemFlg > 0 ? kEffectUntilSpent : 0;
        case item::kFeverFruit: return feverTime;
        case item::kSotoba: return sotobaTime;
        case item::kFlowers: return flowerTime;
        default: return 0;
    }
}

int DataManager::isFeverNow() const { return secondsLeft(feverTime); }
int DataManager::isSotobaNow() const { return secondsLeft(sotobaTime); }
int DataManager::isFlowerNow() const { return secondsLeft(flowerTime); }

bool DataManager::isImpediment() const {
    const std::int64_t t = now();
    return t >= impedimentTime && t >= stayImpedimentTime;
}

bool DataManager::isSnsItem() const { return snsItemTime + (kShareRewardPause - 1) < now(); }

void DataManager::setSnsItemTime() { snsItemTime = now(); }

bool DataManager::isHakamoriBonus() const { return lastHakamoriBonusTime == 0 || lastHakamoriBonusTime < now(); }

int DataManager::addMovieItem() {
    // A sotoba one time in ten, otherwise a fever fruit.
    const int kind = engine::Random::below(10) == 0 ? item::kSotoba : item::kFeverFruit;
    // The pause is set first so that addItem's save keeps it with the item.
    adMovieTime = nowPlus(kVideoRewardPause);
    addItem(kind);
    return kind;
}

void DataManager::addSleepPoint() {
    // Production as it is now, with the effects still running at this moment.
    const double pps = getAreaTotalPoint();
    const double theft = pps * 30.0 / 100.0;

    if (endTime == 0) return;
    const std::int64_t t = now();
    // A clock behind the last save, or before the game existed, was set back: credit nothing
    // (and the save time stays where it was).
    if (t < endTime || !savetime::isPlausibleClock(t)) return;
    // One absence earns at most a month, however far the clock went.
    const std::int64_t elapsed = std::min<std::int64_t>(t - endTime, savetime::kLongestAbsence);

    // Replay the robber's cycle since the last save. The cost is the same for a minute
    // and for years away: the departures are counted, not walked through.
    double loss = 0.0;
    double kept = 0.0;
    const std::int64_t stay = stayImpedimentTime;
    const std::int64_t next = impedimentTime;
    const std::int64_t base = stay > next ? stay : next + kRobberStay;  // first departure
    if (t > base) {
        // Thefts, like the gain, only within the longest absence that is paid.
        const std::int64_t counted = std::min<std::int64_t>(t, endTime + savetime::kLongestAbsence);
        std::int64_t departures = counted > base ? (counted - base) / kRobberCycle : 0;
        if (guardItemFlg > 0) {
            guardItemFlg = 0;  // the guards in use are spent on the first theft
            kept += theft;
        } else {
            departures += 1;
        }
        if (departures > 0) {
            loss = theft * static_cast<double>(departures);
            if (guardTimeItemFlg > 0 && loss > 0.0) {
                loss -= pps * 30.0 / 200.0;
                kept += pps * 30.0 / 200.0;
                guardTimeItemFlg = 0;
            }
            spendPoint(pointmath::toPoints(loss));
        }
        const std::int64_t sinceDeparture = (t - base) % kRobberCycle;
        if (sinceDeparture < kRobberAbsence) {
            impedimentTime = t + kRobberAbsence - sinceDeparture;
        }
        // Otherwise the arrival time stays in the past: a robber is there on return.
    }

    const unsigned long long earned = pointmath::toPoints(pps * static_cast<double>(elapsed) * kOfflineRate);
    if (loss > 0.0) {
        const unsigned long long net = pointmath::toPoints(static_cast<double>(earned) - loss);
        sleepPoint = net >= 10 ? net : 10;
    } else {
        sleepPoint = earned;
    }
    if (elapsed < kAwayBeforeWelcome) {
        sleepPoint = 0;
    } else {
        awayReport.seconds += elapsed;
        awayReport.earned = pointmath::saturatingAdd(awayReport.earned, earned);
        awayReport.stolen = pointmath::saturatingAdd(awayReport.stolen, pointmath::toPoints(loss));
        awayReport.kept = pointmath::saturatingAdd(awayReport.kept, pointmath::toPoints(kept));
    }
    addCurrentPoint(earned);
    // Theft and gain are one change: saved together, so that no file ever holds the
    // theft and the new time without the gain.
    if (loss > 0.0) save();
}
