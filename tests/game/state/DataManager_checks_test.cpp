// Indexes into the game's fixed tables (areas, grave levels, achievements, stories, flowers)
// that come in from catalogues and scripts: outside a table nothing is read or written, and
// the check says so (it stops debug and sanitizer builds where the fault starts).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Check.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using ChecksTest = StateTest;

TEST_F(ChecksTest, OutOfTableIndexesReadZeroChangeNothingAndAreReported) {
    engine::setChecksFatal(false);
    finishTutorial();
    dm->setAreaUnlock(0);
    const unsigned long long points = dm->getCurrentPoint();

    struct Case {
        const char* what;
        std::function<long long()> call;
    };
    const std::vector<Case> cases{
        {"area 10", [&] { return dm->getAreaNum(10); }},
        {"area -1", [&] { return dm->getAreaLv(-1); }},
        {"area price 10", [&] { return static_cast<long long>(dm->getAreaNumPoint(10)); }},
        {"area income -1", [&] { return static_cast<long long>(dm->getAreaPoint(-1)); }},
        {"area rest 12", [&] { return dm->getRestTapAreaLv(12, 2); }},
        {"area level 0", [&] { return dm->getAreaLevelPt(0); }},
        {"grave 10", [&] { return dm->getGraveTapPoint(10); }},
        {"grave unlock -1", [&] { return dm->getMainUnlockTapNum(-1); }},
        {"achievement 13", [&] { return dm->getAchivementIndex(13); }},
        {"story 18", [&] { return dm->getStory(18); }},
        {"flower 8", [&] { return dm->getFeverItem(8); }},
        {"follower of area 10",
         [&] {
             dm->addAreaNum(10);
             return 0LL;
         }},
        {"level of area -1",
         [&] {
             dm->addAreaLv(-1);
             return 0LL;
         }},
        {"achievement -1",
         [&] {
             dm->setAchivement(-1, 3);
             return 0LL;
         }},
        {"story date 40",
         [&] {
             dm->setStoryDate(40);
             return 0LL;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::resetFailedChecks();
        EXPECT_EQ(c.call(), 0);
        EXPECT_EQ(engine::failedCheckCount(), 1);
    }
    // Nothing in range was touched, and no reward came from the bad achievement.
    EXPECT_EQ(dm->getAreaNum(0), 1);
    EXPECT_EQ(dm->getAreaLv(0), 1);
    EXPECT_EQ(dm->getAchivementNum(), 0);
    EXPECT_EQ(dm->getCurrentPoint(), points);
    engine::resetFailedChecks();
    EXPECT_EQ(dm->getAreaNum(9), 0);
    EXPECT_EQ(dm->getStory(17), 0);
    EXPECT_EQ(engine::failedCheckCount(), 0) << "the last entry of each table is in range";
}

TEST_F(ChecksTest, InDebugAndSanitizerBuildsABadIndexStopsTheGame) {
    if (!engine::checksFatalByDefault()) GTEST_SKIP() << "checks only log in this build";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(dm->getAreaNum(10), "area index out of range");
}

}  // namespace
}  // namespace statetest
