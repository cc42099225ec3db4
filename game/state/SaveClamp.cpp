// Every field a save file can set, brought into the range play can produce. It runs after
// each read of a save (load, and anything that takes a save in the same way), so the rules
// and screens can index their tables with what they hold.
#include "game/state/SaveClamp.h"

#include <ctime>

#include "engine/base/Clock.h"
#include "game/state/DataManager.h"
#include "game/state/SaveTime.h"
#include "game/state/Timers.h"

using namespace saveclamp;

namespace {

constexpr int kIntMax = 2147483647;

// The local date (YYYYMMDD) of a moment, as DataManager::today() gives it for now.
int dateOf(DataManager::Time moment) {
    const std::time_t t = static_cast<std::time_t>(moment);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace

void DataManager::clampLoadedState() {
    const Time now = engine::Clock::now();
    const int date = today();

    opFlg = clampTo(opFlg, 0, 1);
    startGameDate = clampDate(startGameDate, date);
    tutorialState = clampTo(tutorialState, 0, kLastTutorialStep);

    // Points: the balance is kept as it is; the totals that can never be below it are
    // raised to it, so no difference of them wraps.
    if (maxPoint < currentPoint) maxPoint = currentPoint;
    if (totalPoint < maxPoint) totalPoint = maxPoint;
    // The counter stop holds only while the balance is at the top; usePoint clears it
    // only there, so a flag without the balance would stop every gain for good.
    maxPointFlg = (maxPointFlg != 0 && currentPoint == kPointMax) ? 1 : 0;
    maxTaped = clampTo(maxTaped, 0, kIntMax);

    mainLv = clampTo(mainLv, 0, kMaxMainLevel);
    mainGrave = clampTo(mainGrave, 0, mainLv);
    unlockArea = clampTo(unlockArea, -1, kLastArea);
    for (int i = 0; i <= kLastArea; ++i) {
        // An unlocked area is at level 1 at least: its level indexes the tables. A locked one
        // has no level: it shows as locked and asks for no picture of a level.
        areaNum[i] = clampTo(areaNum[i], 0, kMaxFollowers);
        areaLv[i] = i <= unlockArea ? clampTo(areaLv[i], 1, kMaxAreaLevel) : 0;
    }

    guardItem = clampTo(guardItem, 0, kMaxOwned);
    guardTimeItem = clampTo(guardTimeItem, 0, kMaxOwned);
    guardItemFlg = clampTo(guardItemFlg, 0, kMaxGuardsInUse);
    guardTimeItemFlg = clampTo(guardTimeItemFlg, 0, kMaxGuardsInUse);
    feverFruits = clampTo(feverFruits, 0, kMaxOwned);
    sotobaNum = clampTo(sotobaNum, -1, kMaxOwned);
    for (int& flowers : feverFlower) flowers = clampTo(flowers, 0, kMaxOwned);
    feverNumber = clampTo(feverNumber, 0, kFlowerKinds - 1);
    adMovieItemFlg = clampTo(adMovieItemFlg, 0, 1);

    for (int i = 0; i < static_cast<int>(achivement.size()); ++i) {
        if (i <= 10) {
            achivement[i] = clampTo(achivement[i], 0, kMaxAchivementLevel);
        } else if (achivement[i] != kSingleAchivementValue) {
            achivement[i] = 0;
        }
    }
    for (int& day : story) {
        if (day != 0) day = clampDate(day, date);
    }
    lastLoginBonusTime = savetime::readBonusDate(lastLoginBonusTime, date, dateOf(now + savetime::kLongestAbsence));
    totalLogin = clampTo(totalLogin, 0, kIntMax - 1);

    snsItemTime = clampTime(snsItemTime, now, 0);
    // Each timer at most its own length ahead of now.
    feverTime = clampTime(feverTime, now, timers::kFeverSeconds);
    sotobaTime = clampTime(sotobaTime, now, timers::kSotobaSeconds);
    flowerTime = clampTime(flowerTime, now, timers::kFlowerSeconds);
    impedimentTime = clampTime(impedimentTime, now, timers::kRobberAbsence);
    stayImpedimentTime = clampTime(stayImpedimentTime, now, timers::kRobberStay);
    lastHakamoriBonusTime = clampTime(lastHakamoriBonusTime, now, timers::kKeeperBonusPause);
    adMovieTime = clampTime(adMovieTime, now, timers::kVideoRewardPause);
}
