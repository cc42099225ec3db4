// The daily login bonus: once per local date, a guard item and a timed guard item in turn.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "game/state/LoginBonus.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

// Moves a fake clock and checks the two halves of the bonus: isLoginBonus() compares today's date
// with the stored one, while addItem() pays out, counts the login and stores the date. addItem()
// does not look at the date itself, so a caller has to ask isLoginBonus() first. The figures at
// the day boundary hold where local midnight is UTC midnight.
constexpr int kOct27 = 1477526400;  // 27 October 2016, 00:00 UTC
constexpr int kDay = 86400;

class LoginBonusTest : public StateTest {
protected:
    LoginBonus* bonus = LoginBonus::getInstance();
};

TEST_F(LoginBonusTest, NewPlayerIsDueAndOneBonusPerDay) {
    engine::Clock::setFake(kOct27 + 3600);
    EXPECT_EQ(bonus->today(), 20161027);
    EXPECT_TRUE(bonus->isLoginBonus());
    EXPECT_EQ(bonus->addItem(), 0);
    EXPECT_EQ(dm->getGuardItem(), 1);
    EXPECT_EQ(dm->getLastLoginBonusTime(), 20161027);
    engine::Clock::advance(kDay - 3601);  // 23:59:59 the same day
    EXPECT_FALSE(bonus->isLoginBonus());
    engine::Clock::advance(1);
    EXPECT_TRUE(bonus->isLoginBonus());
    EXPECT_EQ(bonus->addItem(), 1);
    EXPECT_EQ(dm->getGuardTimeItem(), 1);
    EXPECT_EQ(dm->getTotalLogin(), 2);
}

// The dates are compared by order, not just for being different: with 20161027 stored, 20161025
// and 20161027 grant nothing and 20161028 does.
TEST_F(LoginBonusTest, ClockSetBackGrantsNothingUntilTheStoredDatePasses) {
    dm->setLastLoginBonusTime(20161027);
    engine::Clock::setFake(kOct27 - 2 * kDay);
    EXPECT_FALSE(bonus->isLoginBonus());
    engine::Clock::setFake(kOct27);
    EXPECT_FALSE(bonus->isLoginBonus());
    engine::Clock::setFake(kOct27 + kDay);
    EXPECT_TRUE(bonus->isLoginBonus());
}

TEST_F(LoginBonusTest, FifthDayGivesAGuardItemTheSixthATimedOne) {
    // The item follows the count after this login: 5 is odd and gives 0, the guard item; 6 is even
    // and gives 1, the timed one. Both calls fall on the same date and both pay.
    dm->setTotalLogin(4);
    EXPECT_EQ(bonus->addItem(), 0);
    EXPECT_EQ(dm->getTotalLogin(), 5);
    EXPECT_EQ(bonus->addItem(), 1);
    EXPECT_EQ(dm->getTotalLogin(), 6);
}

TEST_F(LoginBonusTest, GrantSavesOnceTheTutorialIsThrough) {
    finishTutorial();
    // No save() follows because addItem() writes the file itself, which works here since the
    // tutorial is finished.
    bonus->addItem();
    EXPECT_EQ(engine::valueAt(savedMap(), "_guardItem").asInt(), 1);
    EXPECT_EQ(engine::valueAt(savedMap(), "_totalLogin").asInt(), 1);
}

}  // namespace
}  // namespace statetest
