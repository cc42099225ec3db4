// Every integer key of a save at INT_MIN, -1 and INT_MAX, and every point counter at 0, 2^63
// and 2^64 - 1: the game launches from it and plays a minute of taps, a fever and a robber
// with no crash, no undefined behaviour (under the sanitizers), no failed check and no hang,
// and what it holds afterwards is in range.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Check.h"
#include "tests/support/PlayFromSave.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Value;
using engine::ValueMap;

// The base save's times are offsets from this value, and the same value is handed to the run as
// its clock, so "an hour ago" in the save is an hour ago in the game.
constexpr long long kNow = static_cast<long long>(testsupport::Sandbox::kStart);

// A player past the tutorial with two areas open, some points and today's bonus taken.
ValueMap finishedPlayer() {
    // The base save must itself satisfy the expectations of the test, so that a failure can be
    // blamed on the one key that was changed: 5000 points lie below the maximum of 6000 and the
    // total of 9000, and tutorial state 21 is above the 19 that the tap check asks for.
    return {{"_opFlg", Value(1)},
            {"_tutorialState", Value(21)},
            {"_unlockArea", Value(1)},
            {"_areaNum0", Value(40)},
            {"_areaLv0", Value(2)},
            {"_areaNum1", Value(5)},
            {"_areaLv1", Value(1)},
            {"_mainLv", Value(2)},
            {"_mainGrave", Value(2)},
            {"_point", Value("5000")},
            {"_totalPoint", Value("9000")},
            {"_maxPoint", Value("6000")},
            {"_feverFruits", Value(2)},
            {"_endTime", Value(kNow - 3600)},
            {"_lastImpedimentTime", Value(kNow + 600)},
            {"_stayImpedimentTime", Value(kNow - 100)},
            {"_lastLoginBonusTime", Value(20231114)}};
}

struct Hostile {
    std::string key;
    Value value;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to print the parameter,
// so a failing case reads as key=value and not as raw bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.key << "=" << h.value.asString(); }

// Builds one case for each pair of key and value: 31 plain and 12 indexed integer keys with three
// values each give 129, and nine counters with three values each give 27, so 156 in all. A new
// save key is covered only once it is added to one of these lists.
std::vector<Hostile> hostileCases() {
    std::vector<std::string> intKeys = {"_opFlg",
                                        "_startGameDate",
                                        "_maxTaped",
                                        "_mainLv",
                                        "_mainGrave",
                                        "_maxPointFlg",
                                        "_feverTime",
                                        "_sotobaTime",
                                        "_flowerTime",
                                        "_feverNumber",
                                        "_guardItem",
                                        "_guardTimeItem",
                                        "_guardItemFlg",
                                        "_feverFruits",
                                        "_guardTimeItemFlg",
                                        "_lastImpedimentTime",
                                        "_stayImpedimentTime",
                                        "_reviewVersion",
                                        "_adVisible",
                                        "_popUpVersion",
                                        "_reviewFlg",
                                        "_snsItemTime",
                                        "_tutorialState",
                                        "_lastLoginBonusTime",
                                        "_sotobaNum",
                                        "_unlockArea",
                                        "_totalLogin",
                                        "_lastHakamoriBonusTime",
                                        "_adMovieTime",
                                        "_adMovieItemFlg",
                                        "_endTime"};
    // The indexed keys, each family at its first and last index.
    for (const char* k : {"_feverFlower0", "_feverFlower7", "_areaNum0", "_areaNum9", "_areaLv0", "_areaLv9",
                          "_achivment0", "_achivment10", "_achivment11", "_achivment12", "_story0", "_story17"}) {
        intKeys.push_back(k);
    }
    std::vector<Hostile> cases;
    for (const auto& k : intKeys)
        for (int v : {INT_MIN, -1, INT_MAX}) cases.push_back({k, Value(v)});
    // The counters are written as text, as in the base save, because their values do not fit an
    // int. The negative number is the bit pattern of 2^63 read as a signed 64-bit value, and the
    // last one is 2^64 - 1.
    for (const char* k : {"_point", "_totalPoint", "_maxPoint", "_totalTaped", "_totalBonus", "_totalFever",
                          "_totalGuard", "_tapMaxPoint", "_totalAscension"}) {
        for (const char* v : {"0", "-9223372036854775808", "18446744073709551615"}) cases.push_back({k, Value(v)});
    }
    return cases;
}

// The directory is declared before the sandbox because the sandbox is built from it. Members are
// destroyed in reverse, so the directory also outlives the sandbox.
class HostileSaveTest : public ::testing::TestWithParam<Hostile> {
protected:
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_P(HostileSaveTest, LaunchesAndPlaysAMinuteWithEverythingInRange) {
    ValueMap save = finishedPlayer();
    // Replaces the key where the base save has it, as with _point, and adds it where it does not,
    // as with _maxTaped. The other keys keep their healthy values.
    save[GetParam().key] = GetParam().value;
    testsupport::PlayFromSaveOptions options;
    options.writableDir = dir.str();
    options.assetDir = TOMBVALE_ASSET_DIR;
    options.clock = static_cast<double>(kNow);
    // Launch and play happen inside this call. The expectations that follow read the DataManager
    // singleton as the run left it.
    EXPECT_TRUE(testsupport::playFromSave(save, options));
    EXPECT_EQ(engine::failedCheckCount(), 0);

    const auto* dm = DataManager::getInstance();
    // A hostile _opFlg or _tutorialState may leave the player in the opening or the tutorial,
    // where the taps need not count. The tap total is therefore checked only when the state after
    // the run says that the player was past both.
    if (dm->getOpFlg() == 1 && dm->getTutorialState() > 19) {
        EXPECT_GE(dm->getTotalTaped(), 150u);  // the play screen took the taps
    }
    // With _totalPoint at 0 the save claims 5000 points out of a total of nothing. The two have to
    // be reconciled, since play alone would not restore the order.
    EXPECT_LE(dm->getCurrentPoint(), dm->getTotalPoint());
    EXPECT_LE(dm->getMaxPoint(), dm->getTotalPoint());
    EXPECT_GE(dm->getMainLv(), 0);
    EXPECT_LE(dm->getMainLv(), 9);
    // -1 stands for no open area and 9 for the last of the ten, so the value stays usable as the
    // highest open index.
    EXPECT_GE(dm->getUnlockArea(), -1);
    EXPECT_LE(dm->getUnlockArea(), 9);
    EXPECT_LE(dm->getAchivementNum(), 35);
    for (int kind = 0; kind <= 3; ++kind) EXPECT_LE(dm->haveItem(kind), 9) << kind;
    // An end time ahead of the clock would make the time spent away negative.
    EXPECT_LE(dm->getEndTime(), engine::Clock::now());
}

INSTANTIATE_TEST_SUITE_P(Keys, HostileSaveTest, ::testing::ValuesIn(hostileCases()),
                         [](const ::testing::TestParamInfo<Hostile>& test) {
                             // GoogleTest accepts only letters, digits and underscores in a name
                             // and needs each to be unique. The key's leading underscore is
                             // dropped, and the index stands in for the value, which may carry a
                             // minus sign: _maxTaped at INT_MIN is case 6 and becomes maxTaped_6.
                             std::string name = test.param.key.substr(1) + "_" + std::to_string(test.index);
                             return name;
                         });

}  // namespace
