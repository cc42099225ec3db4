// Items, timed effects, reward timers, the robber's schedule and the offline gain.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Clock.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using engine::Value;
using engine::ValueMap;

using ItemsTest = StateTest;

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

struct AddCase {
    const char* name;
    int kind;
    const char* savedKey;  // the field the kind counts in, and its value before and after
    int before;
    int after;
};

class AddItemTest : public StateTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddItemTest, AddsOneUpToNineAndSaves) {
    const AddCase c = GetParam();
    loadState({{c.savedKey, Value(c.before)}});
    finishTutorial();
    dm->addItem(c.kind);
    EXPECT_EQ(engine::valueAt(savedMap(), c.savedKey).asInt(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, AddItemTest,
    ::testing::Values(AddCase{"guard", 0, "_guardItem", 0, 1}, AddCase{"timedGuard", 1, "_guardTimeItem", 8, 9},
                      AddCase{"fruitAtNine", 2, "_feverFruits", 9, 9}, AddCase{"firstSotoba", 3, "_sotobaNum", -1, 1},
                      AddCase{"sotoba", 3, "_sotobaNum", 0, 1}, AddCase{"flower0", 10, "_feverFlower0", 2, 3},
                      AddCase{"flower7", 17, "_feverFlower7", 9, 9},
                      AddCase{"offeringIsNoKind", 4, "_feverFlower0", 2, 2}, AddCase{"kind9", 9, "_guardItem", 3, 3},
                      AddCase{"kind18", 18, "_feverFlower7", 3, 3}),
    caseName<AddCase>);

TEST_F(ItemsTest, FeverRunsFortySecondsAndCountsTowardAchievementSeven) {
    loadState({{"_totalFever", Value("9")}});
    dm->useItem(2);
    EXPECT_EQ(dm->haveItem(2), 0);
    EXPECT_EQ(dm->isFeverNow(), 40);
    EXPECT_EQ(dm->useItemTime(2), kStart + 40);
    EXPECT_EQ(dm->getTotalFever(), 10u);
    EXPECT_EQ(dm->getAchivementIndex(7), 1);
    engine::Clock::advance(39);
    EXPECT_EQ(dm->isFeverNow(), 1);
    engine::Clock::advance(1);
    EXPECT_EQ(dm->isFeverNow(), 0);

    dm->useItem(2);  // with no fruit left the count stays at zero; the fever still starts
    EXPECT_EQ(dm->haveItem(2), 0);
    EXPECT_EQ(dm->isFeverNow(), 40);
}

TEST_F(ItemsTest, SotobaAndFlowerOfferingRunTheirTime) {
    loadState({{"_sotobaNum", Value(2)}, {"_feverFlower3", Value(2)}, {"_feverFlower5", Value(1)}});
    EXPECT_EQ(dm->haveItem(4), 3);
    dm->useItem(3);
    EXPECT_EQ(dm->haveItem(3), 1);
    EXPECT_EQ(dm->isSotobaNow(), 7200);

    dm->setFeverNumber(3);
    dm->useItem(4);
    EXPECT_EQ(dm->getFeverItem(3), 1);
    EXPECT_EQ(dm->getFeverItem(5), 1);
    EXPECT_EQ(dm->isFlowerNow(), 86400);
    EXPECT_EQ(dm->useItemTime(4), kStart + 86400);
    engine::Clock::advance(86400);
    EXPECT_EQ(dm->isFlowerNow(), 0);
    EXPECT_EQ(dm->isSotobaNow(), 0);
}

TEST_F(ItemsTest, GuardsInUseLastUntilSpent) {
    loadState({{"_guardItem", Value(1)}, {"_guardTimeItem", Value(0)}});
    EXPECT_EQ(dm->useItemTime(0), 0);
    dm->useItem(0);
    dm->useItem(1);  // none held: the count stays at zero
    EXPECT_EQ(dm->haveItem(0), 0);
    EXPECT_EQ(dm->haveItem(1), 0);
    EXPECT_EQ(dm->getGuardItemFlg(), 1);
    EXPECT_EQ(dm->getGuardTimeItemFlg(), 1);
    EXPECT_EQ(dm->useItemTime(0), INT_MAX);
    EXPECT_EQ(dm->useItemTime(1), INT_MAX);
    EXPECT_EQ(dm->useItemTime(7), 0);
}

TEST_F(ItemsTest, UnknownKindsAreIgnoredAndNotSaved) {
    finishTutorial();
    dm->useItem(5);
    dm->useItem(-1);
    EXPECT_FALSE(saveFileExists());
    dm->useItem(0);
    EXPECT_TRUE(saveFileExists());
}

TEST_F(ItemsTest, RewardTimers) {
    dm->setSnsItemTime();
    engine::Clock::advance(14399);
    EXPECT_FALSE(dm->isSnsItem());
    engine::Clock::advance(1);
    EXPECT_TRUE(dm->isSnsItem());

    EXPECT_TRUE(dm->isHakamoriBonus());
    dm->setLastHakamoriBonusTime(static_cast<int>(engine::Clock::now()) + 21600);
    engine::Clock::advance(21600);
    EXPECT_FALSE(dm->isHakamoriBonus());
    engine::Clock::advance(1);
    EXPECT_TRUE(dm->isHakamoriBonus());
}

TEST_F(ItemsTest, RobberIsDueOnlyWhenNoneIsStaying) {
    dm->setImpedimentTime(kStart + 10);
    dm->setStayImpedimentTime(kStart);
    EXPECT_FALSE(dm->isImpediment());
    engine::Clock::advance(10);
    EXPECT_TRUE(dm->isImpediment());
    dm->setStayImpedimentTime(kStart + 10800 + 10);  // one arrived and stays
    EXPECT_FALSE(dm->isImpediment());
}

TEST_F(ItemsTest, VideoRewardIsMostlyFruitSometimesSotoba) {
    int sotoba = 0;
    for (int i = 0; i < 1000; ++i) {
        const int kind = dm->addMovieItem();
        ASSERT_TRUE(kind == 2 || kind == 3);
        sotoba += kind == 3 ? 1 : 0;
    }
    EXPECT_GT(sotoba, 60);
    EXPECT_LT(sotoba, 140);
    EXPECT_EQ(dm->haveItem(2), 9);
    EXPECT_EQ(dm->getAdMovieTime(), kStart + 2400);
}

TEST_F(ItemsTest, VideoRewardSavesItsItemAndItsPauseTogether) {
    finishTutorial();
    engine::Clock::advance(10);
    const int kind = dm->addMovieItem();
    const ValueMap saved = savedMap();
    EXPECT_EQ(engine::valueAt(saved, "_adMovieTime").asInt(), kStart + 10 + 2400);
    EXPECT_EQ(engine::valueAt(saved, kind == 3 ? "_sotobaNum" : "_feverFruits").asInt(), kind == 3 ? 1 : 2);
}

// ---- offline gain ----

struct AwayCase {
    const char* name;
    int stayOffset;  // robber times relative to the last save
    int nextOffset;
    int away;
    int guard;
    int timedGuard;
    int area;  // the one producing area, and its followers at level 1
    int followers;
    unsigned long long sleepPoint;
    unsigned long long current;  // starting from 1000
    int nextArrivalOffset;       // relative to the return
    int guardAfter;
    int timedGuardAfter;
};

constexpr int kUnchanged = INT_MIN;

class AddSleepPointTest : public StateTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AddSleepPointTest, CreditsProductionAndChargesThefts) {
    const AwayCase c = GetParam();
    loadState({{"_endTime", Value(kStart)},
               {"_stayImpedimentTime", Value(kStart + c.stayOffset)},
               {"_lastImpedimentTime", Value(kStart + c.nextOffset)},
               {"_guardItemFlg", Value(c.guard)},
               {"_guardTimeItemFlg", Value(c.timedGuard)},
               {"_unlockArea", Value(2)},
               {"_areaNum" + std::to_string(c.area), Value(c.followers)},
               {"_areaLv" + std::to_string(c.area), Value(1)},
               {"_point", Value("1000")}});
    engine::Clock::setFake(kStart + c.away);
    dm->addSleepPoint();
    EXPECT_EQ(dm->getSleepPoint(), c.sleepPoint);
    EXPECT_EQ(dm->getCurrentPoint(), c.current);
    const int expectedNext = c.nextArrivalOffset == kUnchanged ? kStart + c.nextOffset
                                                               : kStart + c.away + c.nextArrivalOffset;
    EXPECT_EQ(dm->getImpedimentTime(), expectedNext);
    EXPECT_EQ(dm->getStayImpedimentTime(), kStart + c.stayOffset);
    EXPECT_EQ(dm->getGuardItemFlg(), c.guardAfter);
    EXPECT_EQ(dm->getGuardTimeItemFlg(), c.timedGuardAfter);
}

constexpr int kHour = 3600;

INSTANTIATE_TEST_SUITE_P(
    Away, AddSleepPointTest,
    ::testing::Values(
        // Ten hours, next robber due an hour after leaving, 100 a second: two thefts of 30.
        AwayCase{"tenHours", -100, kHour, 10 * kHour, 0, 0, 2, 50, 1439940, 1000 - 60 + 1440000, kUnchanged, 0, 0},
        AwayCase{"tenHoursGuarded", -100, kHour, 10 * kHour, 1, 0, 2, 50, 1439970, 1000 - 30 + 1440000, kUnchanged, 0,
                 0},
        AwayCase{"tenHoursTimedGuard", -100, kHour, 10 * kHour, 0, 1, 2, 50, 1439955, 1000 - 45 + 1440000, kUnchanged,
                 0, 0},
        // A robber was present at the save: it leaves at its stay time; three departures.
        AwayCase{"robberPresent", 5000, -6000, 10 * kHour, 0, 0, 2, 50, 1439910, 1000 - 90 + 1440000, 1400, 0, 0},
        // Back 1000 s after a departure: the next robber comes 2600 s later.
        AwayCase{"betweenRobbers", -100, kHour, 29800, 0, 0, 2, 50, 1191940, 1000 - 60 + 1192000, 2600, 0, 0},
        // No robber has left yet: nothing stolen, guards stay in use.
        AwayCase{"beforeFirstDeparture", -100, kHour, 10000, 1, 1, 2, 50, 400000, 401000, kUnchanged, 1, 1},
        // The guard prevents the one theft; the timed guard is not needed.
        AwayCase{"guardSpentOnOnlyTheft", -100, kHour, 20000, 1, 1, 2, 50, 800000, 801000, kUnchanged, 0, 1},
        // Under three minutes away: credited, but no welcome-back amount.
        AwayCase{"hundredSeconds", -100, kHour, 100, 0, 0, 2, 5, 0, 1400, kUnchanged, 0, 0},
        // A gain that thefts bring under 10 still shows a welcome-back amount of 10
        // (one follower in area 0 earns 7 in three minutes; a theft of 0.03 truncates to 0).
        AwayCase{"smallNetGain", 10, -20000, 180, 0, 0, 0, 1, 10, 1000 + 7, 3430, 0, 0},
        // Ten years away pay for thirty days, and cost the 180 thefts of those thirty days.
        AwayCase{"tenYears", -100, kHour, 315360000, 0, 0, 2, 50, 103680000ULL - 5400, 103680000ULL, kHour, 0, 0}),
    caseName<AwayCase>);

TEST_F(ItemsTest, NoOfflineGainWithoutASaveOrWithTheClockSetBack) {
    dm->setAreaUnlock(0);
    engine::Clock::advance(100000);
    dm->addSleepPoint();  // never saved
    EXPECT_EQ(dm->getCurrentPoint(), 0u);

    loadState({{"_endTime", Value(kStart + 200000)}, {"_unlockArea", Value(0)}, {"_areaNum0", Value(5)}});
    dm->addSleepPoint();  // now is before the last save
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_EQ(dm->getSleepPoint(), 0u);
}

TEST_F(ItemsTest, OfflineGainRunsAtTheEffectsOfTheMomentOfReturn) {
    loadState({{"_endTime", Value(kStart)},
               {"_unlockArea", Value(2)},
               {"_areaNum2", Value(50)},
               {"_areaLv2", Value(1)},
               {"_lastImpedimentTime", Value(kStart + 100000)}});
    engine::Clock::setFake(kStart + 1000);
    dm->useItem(2);  // a fever at the moment of return multiplies the whole absence by 5
    dm->addSleepPoint();
    EXPECT_EQ(dm->getSleepPoint(), 500u * 1000 * 4 / 10);
}

}  // namespace
}  // namespace statetest
