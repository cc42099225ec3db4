// Values a save file can hold but play never produces: each is brought into range as the
// save is read, so no rule indexes past a table, overflows, or waits for a date that the
// clock only showed once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/LoginBonus.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using engine::Value;
using engine::ValueMap;
using Time = DataManager::Time;

// Writes a save file with a few chosen keys, loads it, and checks one getter against the value it
// must give. A ClampCase carries these three parts, so one parameterised test serves the whole
// table and a new key needs a row, not a test. Loading is lenient where isGameSave() is strict: a
// file with a single key is read, and a value out of range is replaced rather than refused. The
// fixture's clock stands at kStart, which is the "now" of the time cases.
struct ClampCase {
    const char* name;
    ValueMap file;
    std::function<long long(const DataManager&)> read;
    long long expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ClampCase. A failure then shows the case's name instead of the raw bytes of the struct.
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

// StateTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class ClampTest : public StateTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampTest, HostileValueIsReadIntoRange) {
    // Keys a case leaves out are missing from the file too, so a row has to list any other key its
    // limit rests on, as _mainLv does for _mainGrave.
    loadState(GetParam().file);
    EXPECT_EQ(GetParam().read(*dm), GetParam().expected);
}

// The argument is pasted after "d.", so it is a whole call such as getAreaLv(4), and commas inside
// its parentheses do no harm. The cast brings the getters' different types to the one type that
// `expected` has; an unsigned result above LLONG_MAX would turn negative, so the point cases read
// back small numbers.
#define FIELD(getter) [](const DataManager& d) -> long long { return static_cast<long long>(d.getter); }

INSTANTIATE_TEST_SUITE_P(
    Keys, ClampTest,
    ::testing::Values(
        // The first tap reads MAIN_UNLOCK_TAP_NUM[mainLv + 1]; the loading scene loops to mainLv + 2.
        ClampCase{"mainLvMin", {{"_mainLv", Value(INT_MIN)}}, FIELD(getMainLv()), 0},
        ClampCase{"mainLvMinusOne", {{"_mainLv", Value(-1)}}, FIELD(getMainLv()), 0},
        ClampCase{"mainLvMax", {{"_mainLv", Value(INT_MAX)}}, FIELD(getMainLv()), 9},
        ClampCase{"mainGraveAboveLevel", {{"_mainLv", Value(3)}, {"_mainGrave", Value(8)}}, FIELD(getMainGrave()), 3},
        // A fever draws engine::Random::below(unlockArea + 1): -1 there would divide by zero.
        ClampCase{"unlockAreaMin", {{"_unlockArea", Value(INT_MIN)}}, FIELD(getUnlockArea()), -1},
        ClampCase{"unlockAreaMax", {{"_unlockArea", Value(INT_MAX)}}, FIELD(getUnlockArea()), 9},
        ClampCase{
            "areaLvMinOfOpenArea", {{"_unlockArea", Value(0)}, {"_areaLv0", Value(INT_MIN)}}, FIELD(getAreaLv(0)), 1},
        ClampCase{"areaLvMax", {{"_unlockArea", Value(4)}, {"_areaLv4", Value(INT_MAX)}}, FIELD(getAreaLv(4)), 4},
        // A locked area has no level: it would ask for the pictures of one.
        ClampCase{"areaLvOfLockedArea", {{"_unlockArea", Value(3)}, {"_areaLv4", Value(1)}}, FIELD(getAreaLv(4)), 0},
        ClampCase{"areaLvWithNoAreaOpen", {{"_unlockArea", Value(-7)}, {"_areaLv0", Value(2)}}, FIELD(getAreaLv(0)), 0},
        ClampCase{"areaNumMin", {{"_areaNum2", Value(INT_MIN)}}, FIELD(getAreaNum(2)), 0},
        ClampCase{"areaNumMax", {{"_areaNum2", Value(INT_MAX)}}, FIELD(getAreaNum(2)), 1000},
        ClampCase{"restTapsOfHugeArea", {{"_areaNum1", Value(INT_MIN)}}, FIELD(getRestTapAreaLv(1, 2)), 20},
        ClampCase{"achivementMax", {{"_achivment3", Value(INT_MAX)}}, FIELD(getAchivementIndex(3)), 3},
        ClampCase{"singleAchivementOtherValue", {{"_achivment11", Value(2)}}, FIELD(getAchivementIndex(11)), 0},
        ClampCase{"achivementScoreOfMaxima",
                  [] {
                      ValueMap m;
                      for (int i = 0; i < 13; ++i) m["_achivment" + std::to_string(i)] = Value(INT_MAX);
                      return m;
                  }(),
                  FIELD(getAchivementNum()), 33},
        ClampCase{"guardFlagMax", {{"_guardItemFlg", Value(INT_MAX)}}, FIELD(getGuardItemFlg()), 999},
        ClampCase{"timedGuardFlagMin", {{"_guardTimeItemFlg", Value(INT_MIN)}}, FIELD(getGuardTimeItemFlg()), 0},
        ClampCase{"guardItemsMax", {{"_guardItem", Value(INT_MAX)}}, FIELD(getGuardItem()), 9},
        ClampCase{"feverFruitsMin", {{"_feverFruits", Value(-1)}}, FIELD(getFeverFruits()), 0},
        ClampCase{"sotobaMin", {{"_sotobaNum", Value(INT_MIN)}}, FIELD(getSotobaNum()), -1},
        ClampCase{"flowerMax", {{"_feverFlower7", Value(INT_MAX)}}, FIELD(getFeverItem(7)), 9},
        ClampCase{"feverNumberMinusOne", {{"_feverNumber", Value(-1)}}, FIELD(getFeverNumber()), 0},
        ClampCase{"tutorialMax", {{"_tutorialState", Value(INT_MAX)}}, FIELD(getTutorialState()), 21},
        // Only a finished tutorial writes a file: a pair play cannot leave is mended to that,
        // and saving goes on.
        ClampCase{"opFlgMin", {{"_opFlg", Value(INT_MIN)}, {"_tutorialState", Value(21)}}, FIELD(getOpFlg()), 1},
        ClampCase{"opFlgMinusOne", {{"_opFlg", Value(-1)}, {"_tutorialState", Value(21)}}, FIELD(getOpFlg()), 1},
        ClampCase{"opFlgZero", {{"_opFlg", Value(0)}, {"_tutorialState", Value(21)}}, FIELD(getOpFlg()), 1},
        ClampCase{"opFlgDamaged", {{"_opFlg", Value(49)}, {"_tutorialState", Value(21)}}, FIELD(getOpFlg()), 1},
        ClampCase{"tutorialBeforeItsEnd",
                  {{"_opFlg", Value(1)}, {"_tutorialState", Value(5)}},
                  FIELD(getTutorialState()),
                  21},
        ClampCase{"tutorialAtStepTwenty",
                  {{"_opFlg", Value(1)}, {"_tutorialState", Value(20)}},
                  FIELD(getTutorialState()),
                  20},
        ClampCase{"totalLoginMax", {{"_totalLogin", Value(INT_MAX)}}, FIELD(getTotalLogin()), INT_MAX - 1},
        ClampCase{"maxTapedMin", {{"_maxTaped", Value(INT_MIN)}}, FIELD(getMaxTaped()), 0},
        // The balance stays; the totals that can never be below it are raised to it.
        ClampCase{
            "pointAboveTotal", {{"_point", Value("900")}, {"_totalPoint", Value("5")}}, FIELD(getTotalPoint()), 900},
        ClampCase{"pointAboveMax", {{"_point", Value("900")}, {"_maxPoint", Value("5")}}, FIELD(getMaxPoint()), 900},
        ClampCase{"pointKept", {{"_point", Value("900")}, {"_totalPoint", Value("5")}}, FIELD(getCurrentPoint()), 900},
        // A counter stop without the balance at the top would stop every gain for good.
        ClampCase{
            "counterStopWithoutTop", {{"_point", Value("5")}, {"_maxPointFlg", Value(1)}}, FIELD(getMaxPointFlg()), 0},
        ClampCase{
            "counterStopAtTop", {{"_point", Value("-1")}, {"_maxPointFlg", Value(1)}}, FIELD(getMaxPointFlg()), 1},
        // Times: negative, or later than the game could have set them, read as now. The save
        // time ahead of the clock is kept (the clock is behind the last save), unless far ahead.
        ClampCase{"endTimeNegative", {{"_endTime", Value(-1000000000)}}, FIELD(getEndTime()), kStart},
        ClampCase{"endTimeBeforeTheGame", {{"_endTime", Value(1)}}, FIELD(getEndTime()), kStart},
        ClampCase{"endTimeAsText", {{"_endTime", Value("1700000000")}}, FIELD(getEndTime()), kStart},
        ClampCase{"endTimeAhead", {{"_endTime", Value(kStart + 1)}}, FIELD(getEndTime()), kStart + 1},
        ClampCase{
            "endTimeAMonthAhead", {{"_endTime", Value(kStart + 30 * 86400)}}, FIELD(getEndTime()), kStart + 30 * 86400},
        ClampCase{"endTimeFarAhead", {{"_endTime", Value(kStart + 30 * 86400 + 1)}}, FIELD(getEndTime()), kStart},
        ClampCase{"feverTimeFarAhead", {{"_feverTime", Value(kStart + 41)}}, FIELD(getFeverTime()), kStart},
        ClampCase{"feverTimeRunning", {{"_feverTime", Value(kStart + 40)}}, FIELD(getFeverTime()), kStart + 40},
        ClampCase{"sotobaTimeFarAhead", {{"_sotobaTime", Value(INT_MAX)}}, FIELD(getSotobaTime()), kStart},
        ClampCase{
            "flowerTimeRunning", {{"_flowerTime", Value(kStart + 86400)}}, FIELD(getFlowerTime()), kStart + 86400},
        ClampCase{
            "robberDueFarAhead", {{"_lastImpedimentTime", Value(kStart + 3601)}}, FIELD(getImpedimentTime()), kStart},
        ClampCase{"robberStayFarAhead",
                  {{"_stayImpedimentTime", Value(kStart + 10801)}},
                  FIELD(getStayImpedimentTime()),
                  kStart},
        ClampCase{"robberStaying",
                  {{"_stayImpedimentTime", Value(kStart + 10800)}},
                  FIELD(getStayImpedimentTime()),
                  kStart + 10800},
        ClampCase{"keeperFarAhead",
                  {{"_lastHakamoriBonusTime", Value(kStart + 21601)}},
                  FIELD(getLastHakamoriBonusTime()),
                  kStart},
        ClampCase{"videoFarAhead", {{"_adMovieTime", Value(kStart + 2401)}}, FIELD(getAdMovieTime()), kStart},
        ClampCase{"shareInFuture", {{"_snsItemTime", Value(kStart + 100)}}, FIELD(getSnsItemTime()), kStart},
        ClampCase{"shareNegative", {{"_snsItemTime", Value(INT_MIN)}}, FIELD(getSnsItemTime()), kStart},
        ClampCase{
            "loginDateInFuture", {{"_lastLoginBonusTime", Value(20991231)}}, FIELD(getLastLoginBonusTime()), 20231114},
        // Granted tomorrow (the clock went back since): no bonus until after that day.
        ClampCase{
            "loginDateTomorrow", {{"_lastLoginBonusTime", Value(20231115)}}, FIELD(getLastLoginBonusTime()), 20231115},
        ClampCase{
            "loginDateNegative", {{"_lastLoginBonusTime", Value(INT_MIN)}}, FIELD(getLastLoginBonusTime()), 20231114},
        ClampCase{"storyDateNegative", {{"_story4", Value(-5)}}, FIELD(getStory(4)), 20231114},
        ClampCase{"storyLocked", {{"_story4", Value(0)}}, FIELD(getStory(4)), 0}),
    [](const ::testing::TestParamInfo<ClampCase>& test) { return std::string(test.param.name); });

#undef FIELD

}  // namespace
}  // namespace statetest

namespace statetest {
namespace {

// Every key of a real save, one at a time, at the edges of an int and of a 64-bit value and
// with a value of the wrong type: the launch reads it without a crash or a hang, pays no
// more than the rules allow for the state it read, and the game still saves a whole file.
TEST(SaveSweep, EveryKeyAtEveryEdgeLoadsPaysFairlyAndStillSaves) {
    // Six hundred saves, each flushed: in memory where the machine has it.
    std::error_code ec;
    const bool memory = std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0;
    testsupport::TempDir dir = memory ? testsupport::TempDir("/dev/shm") : testsupport::TempDir();
    testsupport::Sandbox sandbox{dir};
    auto* dm = DataManager::getInstance();
    // A player some way in: three areas open, points, items, a robber due later.
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    for (int a = 0; a < 3; ++a) {
        dm->setAreaUnlock(a);
        for (int i = 0; i < 30; ++i) dm->addAreaNum(a);
    }
    dm->addCurrentPoint(5000000);
    dm->addItem(0);
    dm->addItem(3);
    engine::Clock::advance(-3600);  // saved an hour ago
    dm->save();
    dm->waitForSaves();
    engine::Clock::advance(3600);
    const ValueMap base = engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist"));
    // The 99 fields, and the rewards of the achievements reached that wait for their window.
    ASSERT_EQ(base.size(), 100u);
    ASSERT_EQ(base.count(DataManager::PENDING_REWARDS_KEY), 1u);

    const long long edges[] = {INT_MIN, -1, 0, INT_MAX, 9223372036854775807LL};
    int cases = 0;
    for (const auto& [key, good] : base) {
        std::vector<Value> values;
        const bool text = good.getType() == Value::Type::String;
        for (long long edge : edges) values.push_back(text ? Value(std::to_string(edge)) : Value(edge));
        values.push_back(text ? Value(5) : Value("lots"));  // the wrong type
        for (const auto& value : values) {
            SCOPED_TRACE(key + " = " + value.asString());
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                std::filesystem::remove_all(entry);
            DataManager::resetForTesting();
            dm = DataManager::getInstance();
            ValueMap file = base;
            file[key] = value;
            ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(file, dir.file("data.plist")));
            dm->load();
            const unsigned long long loaded = dm->getCurrentPoint();
            const double pps = dm->getAreaTotalPoint();
            dm->addSleepPoint();
            if (LoginBonus::getInstance()->isLoginBonus()) LoginBonus::getInstance()->addItem();
            const double fair = static_cast<double>(loaded) + pps * 30 * 86400 * 0.4 + 1;
            EXPECT_LE(static_cast<double>(dm->getCurrentPoint()), fair);
            if (key == "_endTime") {
                EXPECT_LE(dm->getCurrentPoint(), loaded);  // no time is known to have passed
            }
            dm->save();
            dm->waitForSaves();
            EXPECT_FALSE(dm->isLastSaveFailed());
            const auto saved = engine::FileUtils::instance().getValueMapFromFile(dir.file("data.plist"));
            std::string why;
            EXPECT_TRUE(dm->isGameSave(saved, why)) << why;
            ++cases;
        }
    }
    EXPECT_EQ(cases, 100 * 6);
}

}  // namespace
}  // namespace statetest
