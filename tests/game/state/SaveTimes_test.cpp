// Time in the save: 64-bit times past 2038, a clock set forward and back again, a hostile
// "_endTime", and a catch-up whose theft and gain reach the file together.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/LoginBonus.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using engine::Value;
using engine::ValueMap;

constexpr long long k2040 = 2208988800LL;  // 1 January 2040, 00:00 UTC: past the 32-bit end
constexpr int kDay = 86400;

// Ten followers in area 0: one point a second, and a finished tutorial.
ValueMap onePointASecond(long long endTime) {
    return {{"_opFlg", Value(1)},          {"_tutorialState", Value(21)}, {"_unlockArea", Value(0)},
            {"_areaNum0", Value(10)},      {"_areaLv0", Value(1)},        {"_point", Value("100")},
            {"_totalPoint", Value("100")}, {"_endTime", Value(endTime)}};
}

using SaveTimesTest = StateTest;

TEST_F(SaveTimesTest, TimesPast2038SurviveTheFileAndCountTheTimeAway) {
    engine::Clock::setFake(static_cast<double>(k2040));
    finishTutorial();
    dm->useItem(3);  // a sotoba: its end time is past 2^31
    const auto saved = savedMap();
    EXPECT_EQ(engine::valueAt(saved, "_endTime").asInt64(), k2040);
    EXPECT_EQ(engine::valueAt(saved, "_sotobaTime").asInt64(), k2040 + 7200);

    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    engine::Clock::advance(1000);
    dm->load();
    EXPECT_EQ(dm->getEndTime(), k2040);
    EXPECT_EQ(dm->isSotobaNow(), 6200);
}

TEST_F(SaveTimesTest, OldFilesWithIntTimesReadAsBefore) {
    loadState(onePointASecond(kStart - 1000));
    EXPECT_EQ(dm->getEndTime(), kStart - 1000);
    dm->addSleepPoint();
    EXPECT_EQ(dm->getCurrentPoint(), 100u + 400u);  // 1000 s at 40 %
}

struct HostileEnd {
    const char* name;
    long long endTime;
};

class HostileEndTimeTest : public StateTest, public ::testing::WithParamInterface<HostileEnd> {};

// A negative "_endTime" used to credit the whole epoch; one in the future, once the clock
// is back, used to credit nothing ever again and, past 2038, wrapped into a negative time.
TEST_P(HostileEndTimeTest, CreditsNoTimeAway) {
    loadState(onePointASecond(GetParam().endTime));
    dm->addSleepPoint();
    EXPECT_EQ(dm->getCurrentPoint(), 100u);
    EXPECT_EQ(dm->getSleepPoint(), 0u);
    // And from the next save on, the time away counts again.
    dm->save();
    engine::Clock::advance(1000);
    dm->load();
    dm->addSleepPoint();
    EXPECT_EQ(dm->getCurrentPoint(), 100u + 400u);
}

INSTANTIATE_TEST_SUITE_P(Ends, HostileEndTimeTest,
                         ::testing::Values(HostileEnd{"negative", -27000000000LL}, HostileEnd{"intMin", INT_MIN},
                                           HostileEnd{"minusOne", -1}, HostileEnd{"year2100", 4102444800LL},
                                           HostileEnd{"int64Max", LLONG_MAX}),
                         [](const auto& test) { return std::string(test.param.name); });

// The clock set a year ahead, the bonus taken there, the clock set back: the player is due
// again the next day, not a year later.
TEST_F(SaveTimesTest, ClockSetForwardAndBackLocksNoDailyBonus) {
    finishTutorial();
    engine::Clock::setFake(kStart + 365.0 * kDay);
    LoginBonus::getInstance()->addItem();
    dm->setLastHakamoriBonusTime(engine::Clock::now() + 21600);
    dm->save();

    engine::Clock::setFake(kStart);
    dm->load();
    EXPECT_FALSE(LoginBonus::getInstance()->isLoginBonus());  // taken "today", as far as we can tell
    EXPECT_TRUE(dm->isHakamoriBonus() || dm->getLastHakamoriBonusTime() == kStart);
    engine::Clock::advance(kDay);
    EXPECT_TRUE(LoginBonus::getInstance()->isLoginBonus());
    EXPECT_TRUE(dm->isHakamoriBonus());
}

// A launch as the game makes one: the save read, the time away credited, the day's bonus
// taken when due, the save written. Returns whether a bonus was granted.
bool launch(DataManager* dm) {
    dm->load();
    dm->addSleepPoint();
    const bool bonus = LoginBonus::getInstance()->isLoginBonus();
    if (bonus) LoginBonus::getInstance()->addItem();
    dm->save();
    return bonus;
}

struct ClockTrick {
    const char* name;
    double turnedTo;  // the clock of the launch in between, relative to kStart unless absolute
    bool absolute;
};

class ClockTrickTest : public StateTest, public ::testing::WithParamInterface<ClockTrick> {};

// The clock turned back (or ahead and back) and forward again, four times in one real hour:
// the balance grows by what that hour earns at most (plus, for a turn ahead, that one day
// once), and the day's bonus comes once.
TEST_P(ClockTrickTest, TurningTheClockBackAndForthEarnsNothing) {
    const ClockTrick c = GetParam();
    ValueMap file = onePointASecond(kStart);
    file["_lastLoginBonusTime"] = Value(20231113);
    loadState(file);
    std::filesystem::remove_all(dir.path() / "backups");
    int bonuses = 0;
    double now = kStart;
    for (int cycle = 0; cycle < 4; ++cycle) {
        engine::Clock::setFake(c.absolute ? c.turnedTo : now + c.turnedTo);
        bonuses += launch(dm) ? 1 : 0;
        now += 900;
        engine::Clock::setFake(now);
        bonuses += launch(dm) ? 1 : 0;
    }
    const unsigned long long earned = dm->getCurrentPoint() - 100;
    const unsigned long long aheadOnce = c.turnedTo > 0 && !c.absolute ? static_cast<unsigned long long>(c.turnedTo)
                                                                       : 0;
    EXPECT_LE(earned, (3600u + aheadOnce) * 4 / 10 + 1);
    EXPECT_LE(bonuses, c.turnedTo > 0 && !c.absolute ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Tricks, ClockTrickTest,
                         ::testing::Values(ClockTrick{"to1970", 0, true}, ClockTrick{"toTheEpochPlusADay", 86400, true},
                                           ClockTrick{"to2015", 1420070400, true}, ClockTrick{"aDayBack", -kDay, false},
                                           ClockTrick{"aWeekBack", -7.0 * kDay, false},
                                           ClockTrick{"aDayAhead", kDay, false}),
                         [](const auto& test) { return std::string(test.param.name); });

struct ClockJump {
    const char* name;
    double to;
};

class ClockJumpTest : public StateTest, public ::testing::WithParamInterface<ClockJump> {};

// A clock far ahead pays for one absence of thirty days at most; back to the true time, it
// pays nothing more, and the time away counts again from there.
TEST_P(ClockJumpTest, OneAbsencePaysThirtyDaysAtMost) {
    loadState(onePointASecond(kStart));
    std::filesystem::remove_all(dir.path() / "backups");
    engine::Clock::setFake(GetParam().to);
    launch(dm);
    const unsigned long long month = 30ull * kDay * 4 / 10;
    const unsigned long long thefts = 180 * 3 / 10;  // a robber every four hours of the month
    EXPECT_LE(dm->getCurrentPoint(), 100 + month);
    EXPECT_GE(dm->getCurrentPoint(), 100 + month - thefts - 1);
    engine::Clock::setFake(kStart + 60);
    launch(dm);
    EXPECT_LE(dm->getCurrentPoint(), 100 + month + 24);
    engine::Clock::setFake(kStart + 60 + 1000);
    launch(dm);
    EXPECT_GE(dm->getCurrentPoint(), 100 + month - thefts + 399);
}

INSTANTIATE_TEST_SUITE_P(Jumps, ClockJumpTest,
                         ::testing::Values(ClockJump{"to2038", 2147483648.0}, ClockJump{"to9999", 253402214400.0},
                                           ClockJump{"toTwoToThe55", 36028797018963968.0}),
                         [](const auto& test) { return std::string(test.param.name); });

// A catch-up with a theft is one change: the file afterwards holds the theft and the gain,
// never the theft and the new time alone.
TEST_F(SaveTimesTest, CatchUpSavesTheTheftTogetherWithTheGain) {
    ValueMap file = onePointASecond(kStart);
    file["_areaNum0"] = Value(1000);                      // 100 points a second: thefts of 30
    file["_lastImpedimentTime"] = Value(kStart - 20000);  // a robber left while we were away
    file["_stayImpedimentTime"] = Value(kStart - 20000);
    loadState(file);
    engine::Clock::advance(10000);
    dm->addSleepPoint();
    const unsigned long long inMemory = dm->getCurrentPoint();
    EXPECT_EQ(inMemory, 100u - 60u + 400000u);  // two thefts, then 10000 s at 40 %
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), std::to_string(inMemory));
    EXPECT_EQ(engine::valueAt(savedMap(), "_endTime").asInt64(), kStart + 10000);
}

}  // namespace
}  // namespace statetest
