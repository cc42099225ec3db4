// Economy rules: production, follower prices, tap points, gains and spending, levels,
// areas, the achievement ladder and tutorial progress.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "engine/base/Clock.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using engine::Value;
using engine::ValueMap;

// Builds the name of a numbered save field: key("_areaNum", 3) gives "_areaNum3".
std::string key(const char* prefix, int i) { return prefix + std::to_string(i); }
// Writes a point value as signed 64-bit text, so anything above 2^63 - 1 turns negative:
// 18446744073709551615 becomes "-1". The tests that start just under kPointMax depend on loading
// to bring the same 64 bits back.
std::string points(unsigned long long v) { return std::to_string(static_cast<long long>(v)); }

// Every item the achievement rewards can grant, counted together.
int rewardItemsHeld(DataManager* dm) { return dm->haveItem(0) + dm->haveItem(1) + dm->haveItem(4); }

using RulesTest = StateTest;

// Here -1 stands for "none so far": no area unlocked, no reward drawn, no sotoba ever held. It
// differs from a count of 0, yet the first sotoba still brings the count from -1 to 1, not to 0.
TEST_F(RulesTest, NewPlayerStartsWithNothingButOneFeverFruit) {
    EXPECT_EQ(dm->getAreaTotalPoint(), 0.0);
    EXPECT_TRUE(dm->getAreaUnlockNum().empty());
    EXPECT_EQ(dm->getUnlockArea(), -1);
    EXPECT_EQ(dm->getAreaNumPoint(0), 15u);
    EXPECT_EQ(dm->getTapPoint(), 1);
    EXPECT_EQ(dm->haveItem(2), 1);
    EXPECT_EQ(dm->haveItem(3), -1);
    EXPECT_EQ(dm->getSotobaNum(), -1);
    EXPECT_EQ(dm->getLastGetFlower(), -1);
    // The first robber is due at once, and none is staying.
    EXPECT_EQ(dm->getImpedimentTime(), kStart);
    EXPECT_EQ(dm->getStayImpedimentTime(), kStart);
    // Both times equal the current second, and that is enough: a robber is due from its arrival
    // second on, and a stay is over once its end second is reached.
    EXPECT_TRUE(dm->isImpediment());
}

// The followers field is the number already held, and the price is for the next one.
struct PriceCase {
    int area;
    int followers;
    unsigned long long price;
};

class FollowerPriceTest : public StateTest, public ::testing::WithParamInterface<PriceCase> {};

// Only the follower count is loaded and no area is unlocked, so a price can be asked for a locked
// area too.
TEST_P(FollowerPriceTest, NextFollowerCosts) {
    const PriceCase c = GetParam();
    loadState({{key("_areaNum", c.area), Value(c.followers)}});
    EXPECT_EQ(dm->getAreaNumPoint(c.area), c.price);
}

// The area 0 prices fit 15 multiplied by 1.16 for each follower held, brought to a whole number:
// one held gives 17.4, shown as 17; two give 20.184, shown as 20; ten give about 66.17, shown as
// 66.
INSTANTIATE_TEST_SUITE_P(Prices, FollowerPriceTest,
                         ::testing::Values(PriceCase{0, 0, 15}, PriceCase{0, 1, 17}, PriceCase{0, 2, 20},
                                           PriceCase{0, 10, 66}, PriceCase{0, 100, 41868647}, PriceCase{1, 1, 115},
                                           PriceCase{9, 0, 460000000},
                                           // far past 2^64: the price saturates instead of wrapping
                                           PriceCase{9, 999, kPointMax},
                                           // a full area sells nothing
                                           PriceCase{0, 1000, 0}));

// Unlocking also hands over the first follower and level 1. That is why the area produces at once
// and the next follower already costs 17 instead of 15.
TEST_F(RulesTest, UnlockingTheFirstAreaStartsItsProduction) {
    dm->setAreaUnlock(0);
    EXPECT_EQ(dm->getUnlockArea(), 0);
    EXPECT_EQ(dm->getAreaNum(0), 1);
    EXPECT_EQ(dm->getAreaLv(0), 1);
    EXPECT_EQ(dm->getAreaPoint(0), 0.10000000149011612);
    EXPECT_EQ(dm->getAreaNumPoint(0), 17u);
    // This list numbers areas from 1, while the other calls take indexes from 0, so area index 0
    // appears as 1.
    EXPECT_EQ(dm->getAreaUnlockNum(), std::vector<int>{1});
}

// The _unlockArea field holds the highest unlocked index. With 4, indexes 0 to 4 are open, and the
// 50 followers stored for index 5 earn nothing.
TEST_F(RulesTest, LockedAreasProduceNothingWhateverTheirFollowers) {
    loadState({{"_unlockArea", Value(4)}, {"_areaNum5", Value(50)}, {"_areaLv5", Value(2)}});
    EXPECT_EQ(dm->getAreaPoint(5), 0.0);
    EXPECT_EQ(dm->getAreaUnlockNum(), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(RulesTest, TotalProductionAppliesLevelsThenSotobaThenFever) {
    // area 0: 10 followers at level 2 -> 10 x 0.1 x 2; area 1: 3 at level 4 -> 3 x 0.5 x 100
    loadState({{"_unlockArea", Value(1)},
               {"_areaNum0", Value(10)},
               {"_areaLv0", Value(2)},
               {"_areaNum1", Value(3)},
               {"_areaLv1", Value(4)}});
    // Level 2 multiplies by 2 and level 4 by 100, so the base is about 2 + 150 = 152 a second. The
    // sotoba doubles it to about 304, and the fever on top makes about 1520.
    const double base = 10 * 0.10000000149011612 * 2 + 3 * 0.5 * 100;
    EXPECT_DOUBLE_EQ(dm->getAreaTotalPoint(), base);
    dm->addItem(3);
    dm->useItem(3);
    EXPECT_DOUBLE_EQ(dm->getAreaTotalPoint(), base * 2);
    // No fruit has to be added first, since a new player already holds one.
    dm->useItem(2);
    EXPECT_DOUBLE_EQ(dm->getAreaTotalPoint(), base * 2 * 5);
    engine::Clock::advance(40);  // the fever is over, the sotoba still runs
    EXPECT_DOUBLE_EQ(dm->getAreaTotalPoint(), base * 2);
}

struct TapCase {
    int mainLv;
    bool fever;
    int feverArea;
    int points;
};

// One tap is worth the main level's value, times 5 during a fever, times the fever area when that
// is above 1. At level 2 that is 100, then 500, then 1500 with area 3. Areas 0 and 1 both leave
// 500, and without a fever the area has no effect.
class TapPointTest : public StateTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapPointTest, OneTapIsWorth) {
    const TapCase c = GetParam();
    loadState({{"_mainLv", Value(c.mainLv)}});
    if (c.fever) dm->useItem(2);
    dm->setFeverArea(c.feverArea);
    EXPECT_EQ(dm->getTapPoint(), c.points);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapPointTest,
                         ::testing::Values(TapCase{0, false, 0, 1}, TapCase{2, false, 3, 100},
                                           TapCase{2, true, 3, 1500}, TapCase{2, true, 1, 500},
                                           TapCase{2, true, 0, 500}, TapCase{9, true, 10, 50000000}));

// The gains add up to 9999 + 1 = 10000, while the balance goes 9999, 999, 1000. Spending lowers
// neither the total nor the maximum.
TEST_F(RulesTest, GainsRaiseBalanceTotalAndMaximumAndClimbAchievementTen) {
    dm->addCurrentPoint(9999);
    EXPECT_EQ(dm->getAchivementIndex(10), 0);
    dm->usePoint(9000);
    dm->addCurrentPoint(1);
    EXPECT_EQ(dm->getCurrentPoint(), 1000u);
    EXPECT_EQ(dm->getTotalPoint(), 10000u);
    EXPECT_EQ(dm->getMaxPoint(), 9999u);  // the maximum is of the balance, not the total

    // One jump past every threshold grants each level, and a reward for each.
    const int before = rewardItemsHeld(dm);
    dm->addCurrentPoint(10000000000000000ULL);
    EXPECT_EQ(dm->getAchivementIndex(10), 3);
    // Counting held items works as a count of rewards only while no item is near its cap of nine,
    // which three rewards cannot reach here.
    EXPECT_EQ(rewardItemsHeld(dm), before + 3);
    EXPECT_TRUE(dm->getNewNoticeFlg());
    EXPECT_EQ(dm->getMaxPoint(), dm->getCurrentPoint());
}

// The gain of 20000 carries the total past its range but not the balance. Such a call still
// credits the balance, yet leaves the maximum at 10 and achievement 10 at 0, and the counter stop
// is not set.
TEST_F(RulesTest, TotalWrappingAloneSaturatesOnlyTheTotal) {
    loadState({{"_point", Value("10")}, {"_maxPoint", Value("10")}, {"_totalPoint", Value(points(kPointMax - 5))}});
    dm->addCurrentPoint(20000);
    EXPECT_EQ(dm->getTotalPoint(), kPointMax);
    EXPECT_EQ(dm->getCurrentPoint(), 20010u);
    EXPECT_EQ(dm->getMaxPoint(), 10u);
    EXPECT_EQ(dm->getAchivementIndex(10), 0);
    EXPECT_EQ(dm->getMaxPointFlg(), 0);
}

// Adding 6 to kPointMax - 5 oversteps by one, so the balance is held at kPointMax, the flag is
// raised and achievement 11 goes straight to 4.
TEST_F(RulesTest, CounterStopHoldsUntilThePlayerSpends) {
    loadState({{"_point", Value(points(kPointMax - 5))}, {"_totalPoint", Value(points(kPointMax - 5))}});
    dm->addCurrentPoint(6);
    EXPECT_EQ(dm->getCurrentPoint(), kPointMax);
    EXPECT_EQ(dm->getMaxPoint(), kPointMax);
    EXPECT_EQ(dm->getTotalPoint(), kPointMax);
    EXPECT_EQ(dm->getMaxPointFlg(), 1);
    EXPECT_EQ(dm->getAchivementIndex(11), 4);

    dm->addCurrentPoint(1000);  // ignored while stopped
    EXPECT_EQ(dm->getCurrentPoint(), kPointMax);

    dm->usePoint(100);
    EXPECT_EQ(dm->getMaxPointFlg(), 0);
    EXPECT_EQ(dm->getCurrentPoint(), kPointMax - 100);
    dm->addCurrentPoint(1);  // counts again (the total stays saturated)
    EXPECT_EQ(dm->getCurrentPoint(), kPointMax - 99);
    EXPECT_EQ(dm->getTotalPoint(), kPointMax);
}

// The balance is unsigned, so a plain 500 - 501 would wrap to a huge fortune; the result has to be
// held at 0.
TEST_F(RulesTest, SpendingMoreThanTheBalanceLeavesZeroAndSaves) {
    finishTutorial();
    dm->addCurrentPoint(500);
    dm->usePoint(501);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_EQ(dm->getTotalPoint(), 500u);
    EXPECT_EQ(dm->getMaxPoint(), 500u);
    // Read back from the save file, where points are kept as text.
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), "0");
}

// The argument is the length of the current streak, not a number of taps to add. Each call counts
// as one tap, so the calls with 500 and 3 leave a total of 2, and the 1006 calls in the loop bring
// it to 1008.
TEST_F(RulesTest, TapsCountTotalsAndTheLongestStreak) {
    dm->addCurrentTaped(500);  // a streak of 500 in one call earns all three streak levels
    EXPECT_EQ(dm->getMaxTaped(), 500);
    EXPECT_EQ(dm->getAchivementIndex(0), 3);
    dm->addCurrentTaped(3);
    EXPECT_EQ(dm->getMaxTaped(), 500);
    EXPECT_EQ(dm->getTotalTaped(), 2u);
    for (int i = 0; i < 1006; ++i) dm->addCurrentTaped(1);
    EXPECT_EQ(dm->getTotalTaped(), 1008u);
    EXPECT_EQ(dm->getAchivementIndex(1), 1);
}

// Each level gained also switches the shown grave to that level. From level 2, seven of the ten
// calls in the loop reach 9 and the other three change nothing.
TEST_F(RulesTest, MainLevelStopsAtNineAndTheShownGraveFollows) {
    dm->setMainGrave(0);
    dm->addMainLv();
    EXPECT_EQ(dm->getAchivementIndex(2), 0);
    dm->addMainLv();
    EXPECT_EQ(dm->getMainGrave(), 2);
    EXPECT_EQ(dm->getAchivementIndex(2), 1);
    for (int i = 0; i < 10; ++i) dm->addMainLv();
    EXPECT_EQ(dm->getMainLv(), 9);
    EXPECT_EQ(dm->getAchivementIndex(2), 3);
    dm->setMainGrave(4);
    dm->addMainLv();  // at the top: nothing changes, not even the shown grave
    EXPECT_EQ(dm->getMainGrave(), 4);
}

TEST_F(RulesTest, FollowersStopAtOneThousandWithoutReward) {
    loadState({{"_unlockArea", Value(0)}, {"_areaNum0", Value(99)}, {"_areaLv0", Value(1)}});
    dm->addAreaNum(0);
    EXPECT_EQ(dm->getAreaNum(0), 100);
    EXPECT_EQ(dm->getAchivementIndex(4), 1);
    // An area holding exactly 100 counts as over 100.
    EXPECT_EQ(dm->getAreaNumOverNum(100), 1);

    // Clears the notice and reward left by the first half, which would spoil the checks below. The
    // dm pointer stays usable across the reset.
    DataManager::resetForTesting();
    loadState({{"_unlockArea", Value(0)}, {"_areaNum0", Value(1000)}, {"_areaLv0", Value(1)}});
    const int items = rewardItemsHeld(dm);
    dm->addAreaNum(0);
    EXPECT_EQ(dm->getAreaNum(0), 1000);
    EXPECT_EQ(dm->getAreaNumPoint(0), 0u);
    EXPECT_EQ(rewardItemsHeld(dm), items);
    EXPECT_FALSE(dm->getNewNoticeFlg());
}

// Unlocking gives level 1, so three raises reach 4. Achievement 5 ignores levels 2 and 3, and the
// fourth raise has no effect.
TEST_F(RulesTest, AreaLevelsStopAtFourAndTheFirstFourCounts) {
    dm->setAreaUnlock(0);
    dm->addAreaLv(0);
    dm->addAreaLv(0);
    EXPECT_EQ(dm->getAchivementIndex(5), 0);
    dm->addAreaLv(0);
    EXPECT_EQ(dm->getAreaLv(0), 4);
    EXPECT_EQ(dm->getAreaLvOverNum(), 1);
    EXPECT_EQ(dm->getAchivementIndex(5), 1);
    dm->addAreaLv(0);
    EXPECT_EQ(dm->getAreaLv(0), 4);
    EXPECT_EQ(dm->getAreaPoint(0), 0.10000000149011612 * 100);
}

// The result is the requirement minus the followers held: 20 - 25 = -5 for level 2, already
// passed, and 100 - 25 = 75 for level 3. Asking for level 4 gives 0.
TEST_F(RulesTest, RestFollowersBeforeALevel) {
    loadState({{"_areaNum3", Value(25)}});
    EXPECT_EQ(dm->getRestTapAreaLv(3, 2), -5);
    EXPECT_EQ(dm->getRestTapAreaLv(3, 3), 75);
    EXPECT_EQ(dm->getRestTapAreaLv(3, 4), 0);
}

// The fifth area brings the second level and the tenth the third.
TEST_F(RulesTest, UnlockingAreasClimbsAchievementThree) {
    for (int a = 0; a < 5; ++a) dm->setAreaUnlock(a);
    EXPECT_EQ(dm->getAchivementIndex(3), 2);
    for (int a = 5; a < 10; ++a) dm->setAreaUnlock(a);
    EXPECT_EQ(dm->getAchivementIndex(3), 3);
    EXPECT_EQ(dm->getAreaUnlockNum().size(), 10u);
}

struct AchievementCase {
    int held;
    int asked;
    int after;
    bool rewarded;
};

class AchievementRaiseTest : public StateTest, public ::testing::WithParamInterface<AchievementCase> {};

// A raise that takes effect leaves three traces together: one more item, the notice flag and a
// last drawn kind other than -1. Asking for the held level or a lower one must leave none of them.
TEST_P(AchievementRaiseTest, RaisesOnlyUpward) {
    const AchievementCase c = GetParam();
    loadState({{"_achivment3", Value(c.held)}});
    const int items = rewardItemsHeld(dm);
    dm->setAchivement(3, c.asked);
    EXPECT_EQ(dm->getAchivementIndex(3), c.after);
    EXPECT_EQ(dm->getNewNoticeFlg(), c.rewarded);
    EXPECT_EQ(rewardItemsHeld(dm), items + (c.rewarded ? 1 : 0));
    EXPECT_EQ(dm->getLastGetFlower() != -1, c.rewarded);
}

INSTANTIATE_TEST_SUITE_P(Ladder, AchievementRaiseTest,
                         ::testing::Values(AchievementCase{2, 2, 2, false}, AchievementCase{3, 2, 3, false},
                                           AchievementCase{1, 2, 2, true}));

// Kinds 0 and 1 are the two guards and 10 to 17 the eight flowers. About 1000 draws are expected
// for each third and 125 for each flower; the limits of 850 and 1150 lie more than five standard
// deviations out, so chance failures are very rare.
TEST_F(RulesTest, RewardDrawIsAThirdEachWithEveryFlowerPossible) {
    std::map<int, int> kinds;
    for (int i = 0; i < 3000; ++i) {
        // Without a reset, achievement 6 would already be at 1 after the first round and no
        // further reward would be drawn.
        DataManager::resetForTesting();
        dm->setAchivement(6, 1);
        kinds[dm->getLastGetFlower()] += 1;
    }
    int flowers = 0;
    for (int k = 10; k <= 17; ++k) {
        EXPECT_GT(kinds[k], 0) << "flower kind " << k;
        flowers += kinds[k];
    }
    // The sum also proves that no other kind came up, including -1 for no draw.
    EXPECT_EQ(kinds[0] + kinds[1] + flowers, 3000);
    for (int share : {kinds[0], kinds[1], flowers}) {
        EXPECT_GT(share, 850);
        EXPECT_LT(share, 1150);
    }
}

// The draw is random, so each of the forty rounds works out its expectations from the kind drawn.
// Kind 12, for example, must raise flower 2 from 4 to 5 and leave the others at 0, while kind 0
// finds the guards full and adds nothing.
TEST_F(RulesTest, RewardsGoToTheDrawnItemAndCapAtNine) {
    for (int i = 0; i < 40; ++i) {
        DataManager::resetForTesting();
        loadState({{"_guardItem", Value(9)}, {"_feverFlower2", Value(4)}});
        dm->setAchivement(0, 1);
        const int kind = dm->getLastGetFlower();
        EXPECT_EQ(dm->getGuardItem(), 9);  // never above nine
        EXPECT_EQ(dm->getGuardTimeItem(), kind == 1 ? 1 : 0);
        for (int f = 0; f < 8; ++f) {
            EXPECT_EQ(dm->getFeverItem(f), (f == 2 ? 4 : 0) + (kind == 10 + f ? 1 : 0));
        }
    }
}

// Achievements 0 to 10 count by their level, but 11 counts as one although it is stored as 4: 9 *
// 3 + 2 + 2 + 1 = 32. Passing 33 sets achievement 12 to 4, which also counts as one, so the score
// goes from 34 to 35.
TEST_F(RulesTest, ScoreAboveThirtyThreeCompletesTheLadder) {
    ValueMap fields;
    for (int i = 0; i <= 10; ++i) fields[key("_achivment", i)] = Value(3);
    fields["_achivment9"] = Value(2);
    fields["_achivment10"] = Value(2);
    fields["_achivment11"] = Value(4);
    loadState(fields);
    EXPECT_EQ(dm->getAchivementNum(), 32);
    dm->setAchivement(9, 3);  // 33: not yet
    EXPECT_EQ(dm->getAchivementIndex(12), 0);
    dm->setAchivement(10, 3);  // 34
    EXPECT_EQ(dm->getAchivementIndex(12), 4);
    EXPECT_EQ(dm->getAchivementNum(), 35);
}

TEST_F(RulesTest, GuardsAndBonusesClimbTheirAchievements) {
    for (int i = 0; i < 10; ++i) dm->addTotalGuard();
    EXPECT_EQ(dm->getTotalGuard(), 10u);
    EXPECT_EQ(dm->getAchivementIndex(8), 1);
    for (int i = 0; i < 108; ++i) dm->addTotalBonus();
    EXPECT_EQ(dm->getTotalBonus(), 108u);
    EXPECT_EQ(dm->getAchivementIndex(6), 1);
}

// The first number is midnight, so adding 86399 gives 23:59:59 and one more second must change the
// day. The expected dates hold where local time equals UTC. A story without a date stays 0.
TEST_F(RulesTest, TodayAndStoryDatesFollowTheLocalCalendar) {
    engine::Clock::setFake(1477526400 + 86399);  // the last second of 27 October 2016 (UTC)
    EXPECT_EQ(DataManager::today(), 20161027);
    dm->setStoryDate(17);
    EXPECT_EQ(dm->getStory(17), 20161027);
    EXPECT_EQ(dm->getStory(0), 0);
    engine::Clock::advance(1);
    EXPECT_EQ(DataManager::today(), 20161028);
}

// Three calls starting from 19 would give 22; the last one is held at 21.
TEST_F(RulesTest, TutorialAdvancesOneStepAtATimeUpToTwentyOne) {
    dm->setTutorialState(19);
    dm->addTutorialState();
    EXPECT_EQ(dm->getTutorialState(), 20);
    dm->addTutorialState();
    dm->addTutorialState();
    EXPECT_EQ(dm->getTutorialState(), 21);
}

}  // namespace
}  // namespace statetest
