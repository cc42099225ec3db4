// The save file: its 99 keys and encodings, when it is written, how a partial or damaged
// file is read, and the decimal conversion stoull.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

using engine::Value;
using engine::ValueMap;

std::string key(const char* prefix, int i) { return prefix + std::to_string(i); }

// A complete save in which every key holds a value of its own that play can produce, with
// counters at 2^63 and 2^64 - 1 written the way the game writes them.
ValueMap fullSave() {
    ValueMap m;
    const std::pair<const char*, int> ints[] = {
        {"_startGameDate", 20231101}, {"_maxTaped", 321},          {"_mainLv", 7},
        {"_mainGrave", 5},            {"_maxPointFlg", 0},         {"_feverTime", kStart + 30},
        {"_sotobaTime", kStart + 7000}, {"_flowerTime", kStart + 80000}, {"_feverNumber", 6},
        {"_guardItem", 3},            {"_guardTimeItem", 4},       {"_guardItemFlg", 2},
        {"_feverFruits", 8},          {"_guardTimeItemFlg", 1},    {"_lastImpedimentTime", kStart + 1800},
        {"_stayImpedimentTime", kStart - 600}, {"_reviewVersion", 12}, {"_adVisible", 1},
        {"_popUpVersion", 13},        {"_reviewFlg", 2},           {"_snsItemTime", kStart - 7200},
        {"_lastLoginBonusTime", 20231113}, {"_sotobaNum", 5},      {"_unlockArea", 6},
        {"_totalLogin", 77},          {"_lastHakamoriBonusTime", kStart + 20000}, {"_adMovieTime", kStart + 2000},
        {"_adMovieItemFlg", 1},
    };
    for (const auto& [k, v] : ints) m[k] = Value(v);
    m["_opFlg"] = Value(1);
    m["_tutorialState"] = Value(21);
    m["_endTime"] = Value(kStart - 3600);
    m["_point"] = Value("-9223372036854775808");  // 2^63
    m["_totalPoint"] = Value("-1");              // 2^64 - 1
    m["_maxPoint"] = Value("-1");
    m["_totalTaped"] = Value("123456789012");
    m["_totalBonus"] = Value("4");
    m["_totalFever"] = Value("5");
    m["_totalGuard"] = Value("6");
    m["_tapMaxPoint"] = Value("-2");
    m["_totalAscension"] = Value("9223372036854775807");
    for (int i = 0; i < 8; ++i) m[key("_feverFlower", i)] = Value(i + 1);
    for (int i = 0; i < 10; ++i) {
        const bool open = i <= 6;
        m[key("_areaNum", i)] = Value(open ? 10 * i + 7 : 0);
        m[key("_areaLv", i)] = Value(open ? 1 + i % 4 : 0);
    }
    for (int i = 0; i <= 10; ++i) m[key("_achivment", i)] = Value(i % 4);
    m["_achivment11"] = Value(4);
    m["_achivment12"] = Value(0);
    for (int i = 0; i < 18; ++i) m[key("_story", i)] = Value(i % 3 == 0 ? 0 : 20230101 + i);
    return m;
}

// What save() should write after loading `m`: the same, stamped with the time of saving.
ValueMap restamped(ValueMap m) {
    m["_endTime"] = Value(static_cast<long long>(engine::Clock::now()));
    return m;
}

using SaveTest = StateTest;

TEST_F(SaveTest, SaveWritesNinetyNineKeysWithTheirEncodings) {
    finishTutorial();
    dm->save();
    const ValueMap saved = savedMap();
    EXPECT_EQ(saved.size(), 99u);
    EXPECT_EQ(saved.size(), fullSave().size());
    for (const auto& [k, v] : fullSave()) {
        ASSERT_TRUE(saved.count(k)) << k;
        EXPECT_EQ(saved.at(k).getType(), v.getType()) << k;
    }
    EXPECT_EQ(engine::valueAt(saved, "_unlockArea").asInt(), -1);
    EXPECT_EQ(engine::valueAt(saved, "_point").asString(), "0");
    EXPECT_EQ(engine::valueAt(saved, "_endTime").asInt(), kStart);
}

TEST_F(SaveTest, EveryKeySurvivesLoadAndSaveExactly) {
    const ValueMap original = fullSave();
    loadState(original);
    EXPECT_EQ(dm->getCurrentPoint(), 9223372036854775808ULL);
    EXPECT_EQ(dm->getTotalPoint(), kPointMax);
    EXPECT_EQ(dm->getTapMaxPoint(), kPointMax - 1);
    EXPECT_EQ(dm->getTotalTaped(), 123456789012ULL);
    EXPECT_EQ(dm->getEndTime(), kStart - 3600);
    EXPECT_EQ(dm->getAchivementIndex(12), engine::valueAt(original, "_achivment12").asInt());
    EXPECT_EQ(dm->getStory(17), engine::valueAt(original, "_story17").asInt());

    engine::Clock::advance(5);
    dm->save();
    EXPECT_EQ(savedMap(), restamped(original));

    // And back into a fresh state once more.
    const ValueMap first = savedMap();
    DataManager::resetForTesting();
    dm->load();
    dm->save();
    EXPECT_EQ(savedMap(), first);
    const std::string text = testsupport::readFile(savePath());
    EXPECT_NE(text.find("<string>-1</string>"), std::string::npos);
    EXPECT_NE(text.find("<string>-9223372036854775808</string>"), std::string::npos);
}

struct GateCase {
    int tutorialState;
    int opFlg;
    bool writes;
};

class SaveGateTest : public StateTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SaveGateTest, WritesOnlyOnceTheTutorialIsThrough) {
    dm->setTutorialState(GetParam().tutorialState);
    dm->setOpFlg(GetParam().opFlg);
    dm->save();
    EXPECT_EQ(saveFileExists(), GetParam().writes);
}

INSTANTIATE_TEST_SUITE_P(Gate, SaveGateTest,
                         ::testing::Values(GateCase{19, 1, false}, GateCase{20, 0, false}, GateCase{20, 1, true},
                                           GateCase{21, 1, true}));

TEST_F(SaveTest, MissingFileChangesNothing) {
    dm->load();
    EXPECT_EQ(dm->getEndTime(), 0);
    EXPECT_EQ(dm->getFeverFruits(), 1);
    EXPECT_EQ(dm->getUnlockArea(), -1);
}

TEST_F(SaveTest, PartialFileChangesOnlyItsKeys) {
    finishTutorial();
    dm->save();
    ValueMap expected = savedMap();
    expected["_point"] = Value("500");
    // The records of points can never be below the balance: they are raised with it.
    expected["_maxPoint"] = Value("500");
    expected["_totalPoint"] = Value("500");

    testsupport::writeFile(savePath(),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                           "<key>_point</key><string>500</string></dict></plist>\n");
    dm->load();
    EXPECT_EQ(dm->getCurrentPoint(), 500u);
    dm->save();
    EXPECT_EQ(savedMap(), expected);
}

class BadPointTextTest : public StateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPointTextTest, KeepsTheFieldAndLoadsEverythingElse) {
    ValueMap file = fullSave();
    file["_totalTaped"] = Value(GetParam());
    loadState(file);
    EXPECT_EQ(dm->getTotalTaped(), 0u);  // the fresh state's value, kept
    dm->save();
    ValueMap expected = restamped(fullSave());
    expected["_totalTaped"] = Value("0");
    EXPECT_EQ(savedMap(), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadPointTextTest, ::testing::Values("lots", "", "99999999999999999999"));

TEST_F(SaveTest, IntegerKeysReadStringsByTheirIntegerReading) {
    loadState({{"_mainLv", Value("7")}, {"_totalTaped", Value(42)}});
    EXPECT_EQ(dm->getMainLv(), 7);
    EXPECT_EQ(dm->getTotalTaped(), 42u);
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideNotOverwritten) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>_point</key><str";
    testsupport::writeFile(savePath(), damaged);
    dm->load();
    EXPECT_EQ(dm->getEndTime(), 0);

    finishTutorial();
    dm->addCurrentPoint(77);
    dm->save();
    const std::string aside = dir.file("data.unreadable-" + std::to_string(kStart) + ".plist");
    EXPECT_EQ(testsupport::readFile(aside), damaged);
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), "77");

    // Later saves replace our own file as usual and keep no more copies.
    dm->save();
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        copies += entry.path().filename().string().rfind("data.unreadable-", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideEvenWithoutALoad) {
    testsupport::writeFile(savePath(), "not a property list");
    testsupport::writeFile(dir.file("data.unreadable-" + std::to_string(kStart) + ".plist"), "older");
    finishTutorial();
    dm->save();
    EXPECT_EQ(testsupport::readFile(dir.file("data.unreadable-" + std::to_string(kStart) + "-2.plist")),
              "not a property list");
    EXPECT_EQ(engine::valueAt(savedMap(), "_opFlg").asInt(), 1);
}

TEST_F(SaveTest, AFailedSaveIsRecordedUntilASaveWritesAgain) {
    // The save file's place is taken by a directory: no one, root included, can write it.
    std::filesystem::create_directory(savePath());
    dm->save();  // held back by the tutorial: not a failure
    EXPECT_FALSE(dm->isLastSaveFailed());

    finishTutorial();
    dm->load();  // a directory is no save: nothing read
    engine::Clock::advance(60);
    dm->save();
    dm->waitForSaves();  // the write's outcome is known once it is done
    EXPECT_TRUE(dm->isLastSaveFailed());
    EXPECT_EQ(dm->getEndTime(), kStart + 60);  // the time away counts from the attempt
    dm->save();
    dm->waitForSaves();
    EXPECT_TRUE(dm->isLastSaveFailed());

    std::filesystem::remove(savePath());
    dm->addCurrentPoint(9);
    dm->save();
    dm->waitForSaves();
    EXPECT_FALSE(dm->isLastSaveFailed());
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), "9");
}

TEST(StoullTest, ReadsDecimalTextTheWayTheSaveFileNeeds) {
    EXPECT_EQ(DataManager::stoull("-1"), kPointMax);
    EXPECT_EQ(DataManager::stoull("-9223372036854775808"), 9223372036854775808ULL);
    EXPECT_EQ(DataManager::stoull("18446744073709551615"), kPointMax);
    EXPECT_EQ(DataManager::stoull("460000000000"), 460000000000ULL);
    unsigned used = 0;
    EXPECT_EQ(DataManager::stoull("  42", &used, 10), 42u);
    EXPECT_EQ(used, 4u);
    EXPECT_EQ(DataManager::stoull("12abc", &used, 10), 12u);
    EXPECT_EQ(used, 2u);
}

TEST(StoullTest, RaisesOnTextThatIsNoNumberOrTooBig) {
    for (const char* text : {"", "abc", " ", "-"}) {
        try {
            DataManager::stoull(text);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "stoull");
        }
    }
    try {
        DataManager::stoull("99999999999999999999");
        ADD_FAILURE() << "no error for twenty nines";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "stoull");
    }
}

// A save of gigabytes is not one of ours: it is not read into memory, and it is kept aside
// (not replaced) at the next save.
TEST_F(SaveTest, OversizedFileIsKeptAsideUnread) {
    const std::string huge = "<?xml version=\"1.0\"?><plist><dict><key>_point</key><string>" +
                             std::string(5u << 20, '9') + "</string></dict></plist>";
    testsupport::writeFile(savePath(), huge);
    dm->load();
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    finishTutorial();
    dm->save();
    EXPECT_EQ(std::filesystem::file_size(dir.file("data.unreadable-" + std::to_string(kStart) + ".plist")),
              huge.size());
    EXPECT_EQ(engine::valueAt(savedMap(), "_opFlg").asInt(), 1);
}

}  // namespace
}  // namespace statetest
