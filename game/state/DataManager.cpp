// The singleton and the economy rules: production, prices, taps, points, levels,
// areas, achievements, story and tutorial progress.
#include "game/state/DataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Clock.h"
#include "engine/base/LocalTime.h"
#include "engine/base/Random.h"
#include "game/state/PointMath.h"

namespace {

// A saved level or grave outside its table (a damaged or hand-edited file) must not
// read past the table: clamp the index to the nearest entry.
int clampIndex(int index, int size) { return std::clamp(index, 0, size - 1); }

}  // namespace

DataManager::DataManager() {
    const Time now = engine::Clock::now();
    impedimentTime = now;
    stayImpedimentTime = now;
}

DataManager* DataManager::getInstance() {
    static DataManager* instance = new DataManager();
    return instance;
}

void DataManager::resetForTesting() { *getInstance() = DataManager(); }

// ---- production and prices ----

double DataManager::getAreaPoint(int area) const {
    if (area > unlockArea || !isArea(area)) return 0.0;
    const int level = clampIndex(areaLv[area] - 1, 4);
    return static_cast<double>(areaNum[area]) * AREA_DEFULT_POINT[area] * static_cast<double>(MAGNIFICATION[level]);
}

double DataManager::getAreaTotalPoint() const {
    double sum = 0.0;
    for (int i = 0; i < 10 && i <= unlockArea; ++i) sum += getAreaPoint(i);
    if (isSotobaNow() != 0) sum *= 2.0;
    if (isFeverNow() != 0) sum *= 5.0;
    return sum;
}

int DataManager::getAreaLevelPt(int level) const {
    return inTable(level - 1, 4, "area level out of range") ? MAGNIFICATION[level - 1] : 0;
}

namespace {
constexpr int kAreaFull = 1000;  // followers an area holds at most

// The price of an area's follower when it already has `n`, as getAreaNumPoint prices it.
unsigned long long followerPrice(int area, int n) {
    if (n > 999) return 0;
    if (n <= 0) return DataManager::AREA_UNLOCK_POINT[area];
    return pointmath::toPoints(static_cast<double>(DataManager::AREA_UNLOCK_POINT[area]) *
                               std::pow(DataManager::kAreaPriceGrowth, static_cast<double>(n)));
}
}  // namespace

unsigned long long DataManager::getAreaNumPoint(int area) const {
    return isArea(area) ? followerPrice(area, areaNum[area]) : 0;
}

unsigned long long DataManager::getAreaBulkPoint(int area, int count) const {
    if (!isArea(area) || area > unlockArea) return 0;
    unsigned long long total = 0;
    for (int n = areaNum[area]; n < areaNum[area] + count && n < kAreaFull; ++n)
        total = pointmath::saturatingAdd(total, followerPrice(area, n));
    return total;
}

int DataManager::getAffordableAreaNum(int area) const {
    if (!isArea(area) || area > unlockArea) return 0;
    unsigned long long left = currentPoint;
    int count = 0;
    for (int n = areaNum[area]; n < kAreaFull && followerPrice(area, n) <= left; ++n) {
        left -= followerPrice(area, n);
        ++count;
    }
    return count;
}

int DataManager::buyAreaNum(int area, int count) {
    if (!isArea(area) || area > unlockArea) return 0;
    int bought = 0;
    while (bought < count && areaNum[area] < kAreaFull) {
        const unsigned long long price = getAreaNumPoint(area);
        if (price > currentPoint) break;
        spendPoint(price);
        addAreaNum(area);
        ++bought;
    }
    if (bought > 0) save();
    return bought;
}

std::vector<int> DataManager::getAreaUnlockNum() const {
    std::vector<int> numbers;
    for (int i = 0; i <= unlockArea && i < 10; ++i) numbers.push_back(i + 1);
    return numbers;
}

int DataManager::getAreaNumOverNum(int n) const {
    return static_cast<int>(std::count_if(areaNum.begin(), areaNum.end(), [n](int v) { return v >= n; }));
}

int DataManager::getAreaLvOverNum() const {
    return static_cast<int>(std::count_if(areaLv.begin(), areaLv.end(), [](int v) { return v > 3; }));
}

int DataManager::getRestTapAreaLv(int area, int level) const {
    if (!isArea(area)) return 0;
    if (level == 2) return 20 - areaNum[area];
    if (level == 3) return 100 - areaNum[area];
    return 0;
}

int DataManager::getTapPoint() const {
    int p = TAP_DEFULT_POINT[clampIndex(mainLv, 10)];
    // The fever area is drawn from the unlocked areas, at most 10: 1000000 x 5 x 10 fits an int.
    if (isFeverNow() != 0) {
        p *= 5;
        if (feverArea >= 2) p *= ENGINE_CHECK(feverArea <= 10, "fever area out of range") ? feverArea : 10;
    }
    return p;
}

// ---- points ----

void DataManager::addCurrentPoint(unsigned long long amount) {
    if (maxPointFlg == 1) return;
    const unsigned long long oldCurrent = currentPoint;
    const unsigned long long oldTotal = totalPoint;
    currentPoint = oldCurrent + amount;  // unsigned: wraps modulo 2^64
    totalPoint = oldTotal + amount;
    if (totalPoint < oldTotal) {
        totalPoint = kPointMax;
        if (currentPoint < oldCurrent) {
            // Counter stop: the balance stays at the top until the player spends.
            currentPoint = kPointMax;
            maxPoint = kPointMax;
            maxPointFlg = 1;
            setAchivement(achievement::kCounterStop, 4);
        }
        return;
    }
    if (maxPoint < currentPoint) maxPoint = currentPoint;
    climbAchivement(achievement::kVirtueHeld, currentPoint);
}

void DataManager::usePoint(unsigned long long amount) {
    spendPoint(amount);
    save();
}

void DataManager::spendPoint(unsigned long long amount) {
    if (currentPoint == kPointMax) maxPointFlg = 0;
    currentPoint = amount > currentPoint ? 0 : currentPoint - amount;
}

// ---- taps, graves and areas ----

void DataManager::addCurrentTaped(int streak) {
    pointmath::countOne(totalTaped);
    climbAchivement(achievement::kTotalTaps, totalTaped);
    if (streak > maxTaped) {
        maxTaped = streak;
        climbAchivement(achievement::kBestStreak, static_cast<unsigned long long>(streak));
    }
}

void DataManager::addMainLv() {
    if (mainLv >= 9) return;
    mainLv += 1;
    mainGrave = mainLv;
    climbAchivement(achievement::kGraveLevel, static_cast<unsigned long long>(mainLv));
}

void DataManager::addAreaNum(int area) {
    if (!isArea(area) || areaNum[area] >= 1000) return;
    areaNum[area] += 1;
    climbAchivement(achievement::kFullAreas, static_cast<unsigned long long>(getAreaNumOverNum(100)));
}

void DataManager::addAreaLv(int area) {
    if (!isArea(area) || areaLv[area] > 3) return;
    areaLv[area] += 1;
    if (areaLv[area] == 4)
        climbAchivement(achievement::kTopLevelAreas, static_cast<unsigned long long>(getAreaLvOverNum()));
}

void DataManager::setAreaUnlock(int area) {
    if (area < 0 || area > 9) return;  // there are ten areas; anything else is not an area
    unlockArea += 1;
    areaNum[area] = 1;
    areaLv[area] = 1;
    // Open areas: unlockArea is the last one's index (never -1 here, so the sum is not negative).
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): the sum of two small ints cannot overflow
    climbAchivement(achievement::kAreasOpen, static_cast<unsigned long long>(unlockArea + 1));
}

// ---- achievements ----

void DataManager::climbAchivement(int index, unsigned long long value) {
    if (!ENGINE_CHECK(index >= 0 && index < achievement::kLadders, "an achievement without a ladder")) return;
    // One call per level, so a jump past several thresholds still grants each reward.
    for (int level = 1; level <= 3; ++level) {
        if (value < kAchivementThreshold[index][level - 1]) return;
        setAchivement(index, level);
    }
}

void DataManager::setAchivement(int index, int level) {
    if (!isAchivement(index) || achivement[index] >= level) return;
    achivement[index] = level;
    if (getAchivementNum() > 33) achivement[achievement::kEveryAchievement] = 4;
    newNoticeFlg = true;

    // Reward: a guard item, a timed guard item or one of the eight flowers, each a third.
    int kind = 0;
    switch (engine::Random::below(3)) {
        case 0: kind = item::kGuard; break;
        case 1: kind = item::kGuardTime; break;
        default: kind = item::kFlowerFirst + engine::Random::below(item::kFlowerKinds); break;
    }
    lastGetFlower = kind;
    addPendingReward({index, level, kind});  // before addItem's save, which keeps it
    addItem(kind);
}

int DataManager::getAchivementNum() const {
    int score = 0;
    for (int i = 0; i < achievement::kLadders; ++i) score += achivement[i];
    if (achivement[achievement::kCounterStop] == 4) score += 1;
    if (achivement[achievement::kEveryAchievement] == 4) score += 1;
    return score;
}

void DataManager::addTotalGuard() {
    pointmath::countOne(totalGuard);
    climbAchivement(achievement::kRobbersDriven, totalGuard);
}

void DataManager::addTotalBonus() {
    pointmath::countOne(totalBonus);
    climbAchivement(achievement::kCollections, totalBonus);
}

// ---- dates, story and tutorial ----

int DataManager::today() { return std::atoi(engine::localTimeText(engine::Clock::now(), "%Y%m%d").c_str()); }

void DataManager::setStoryDate(int index) {
    if (isStory(index)) story[index] = today();
}

void DataManager::addTutorialState() {
    if (tutorialState < tutorial::kStepLast) tutorialState += 1;
}
