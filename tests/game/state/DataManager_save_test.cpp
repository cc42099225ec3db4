// The save file: its 99 keys and encodings, when it is written, how a partial or damaged
// file is read, and the decimal conversion stoull.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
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
        {"_startGameDate", 20231101},
        {"_maxTaped", 321},
        {"_mainLv", 7},
        {"_mainGrave", 5},
        {"_maxPointFlg", 0},
        {"_feverTime", kStart + 30},
        {"_sotobaTime", kStart + 7000},
        {"_flowerTime", kStart + 80000},
        {"_feverNumber", 6},
        {"_guardItem", 3},
        {"_guardTimeItem", 4},
        {"_guardItemFlg", 2},
        {"_feverFruits", 8},
        {"_guardTimeItemFlg", 1},
        {"_lastImpedimentTime", kStart + 1800},
        {"_stayImpedimentTime", kStart - 600},
        {"_reviewVersion", 12},
        {"_adVisible", 1},
        {"_popUpVersion", 13},
        {"_reviewFlg", 2},
        {"_snsItemTime", kStart - 7200},
        {"_lastLoginBonusTime", 20231113},
        {"_sotobaNum", 5},
        {"_unlockArea", 6},
        {"_totalLogin", 77},
        {"_lastHakamoriBonusTime", kStart + 20000},
        {"_adMovieTime", kStart + 2000},
        {"_adMovieItemFlg", 1},
    };
    for (const auto& [k, v] : ints) m[k] = Value(v);
    m["_opFlg"] = Value(1);
    m["_tutorialState"] = Value(21);
    m["_endTime"] = Value(kStart - 3600);
    m["_point"] = Value("-9223372036854775808");  // 2^63
    m["_totalPoint"] = Value("-1");               // 2^64 - 1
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
    dm->waitForSaves();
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
    dm->waitForSaves();
    EXPECT_EQ(savedMap(), restamped(original));

    // And back into a fresh state once more.
    const ValueMap first = savedMap();
    DataManager::resetForTesting();
    dm->load();
    dm->save();
    dm->waitForSaves();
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
    dm->waitForSaves();
    EXPECT_EQ(saveFileExists(), GetParam().writes);
}

// Both conditions are needed: a tutorial state of at least 20 and the flag at 1. State 19 with the
// flag and state 20 without it write nothing.
INSTANTIATE_TEST_SUITE_P(Gate, SaveGateTest,
                         ::testing::Values(GateCase{19, 1, false}, GateCase{20, 0, false}, GateCase{20, 1, true},
                                           GateCase{21, 1, true}));

TEST_F(SaveTest, MissingFileChangesNothing) {
    dm->load();
    EXPECT_EQ(dm->getEndTime(), 0);
    EXPECT_EQ(dm->getFeverFruits(), 1);
    EXPECT_EQ(dm->getUnlockArea(), -1);
}

// With no whole copy anywhere, what a file that is not whole holds of ours is taken as it is.
TEST_F(SaveTest, PartialFileChangesOnlyItsKeys) {
    finishTutorial();
    dm->save();
    dm->waitForSaves();
    std::filesystem::remove_all(dir.path() / "backups");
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
    dm->waitForSaves();
    EXPECT_EQ(savedMap(), expected);
}

class BadPointTextTest : public StateTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadPointTextTest, KeepsTheFieldAndLoadsEverythingElse) {
    ValueMap file = fullSave();
    file["_totalTaped"] = Value(GetParam());
    loadState(file);
    EXPECT_EQ(dm->getTotalTaped(), 0u);  // the fresh state's value, kept
    dm->save();
    dm->waitForSaves();
    ValueMap expected = restamped(fullSave());
    expected["_totalTaped"] = Value("0");
    EXPECT_EQ(savedMap(), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, BadPointTextTest, ::testing::Values("lots", "", "99999999999999999999"));

// The stored types are swapped on purpose: an integer field arrives as text and a text counter as
// an integer, and both are still read.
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
    dm->waitForSaves();
    const std::string aside = dir.file("data.unreadable-" + std::to_string(kStart) + ".plist");
    EXPECT_EQ(testsupport::readFile(aside), damaged);
    EXPECT_EQ(engine::valueAt(savedMap(), "_point").asString(), "77");

    // Later saves replace our own file as usual and keep no more copies.
    dm->save();
    dm->waitForSaves();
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
    dm->waitForSaves();
    EXPECT_EQ(testsupport::readFile(dir.file("data.unreadable-" + std::to_string(kStart) + "-2.plist")),
              "not a property list");
    EXPECT_EQ(engine::valueAt(savedMap(), "_opFlg").asInt(), 1);
}

TEST_F(SaveTest, AFailedSaveIsRecordedUntilASaveWritesAgain) {
    // The data folder's place is taken by a plain file: no one, root included, can write in
    // it or make the folder again.
    const std::string folder = dir.file("data");
    engine::FileUtils::instance().setWritablePath(folder);
    dm->save();  // held back by the tutorial: not a failure
    dm->waitForSaves();
    EXPECT_FALSE(dm->isLastSaveFailed());

    finishTutorial();
    std::filesystem::remove_all(folder);
    testsupport::writeFile(folder, "in the way");
    engine::Clock::advance(60);
    dm->save();
    dm->waitForSaves();  // the write's outcome is known once it is done
    EXPECT_TRUE(dm->isLastSaveFailed());
    EXPECT_EQ(dm->getSaveFailure(), DataManager::SaveFailure::FolderGone);
    EXPECT_EQ(dm->getEndTime(), kStart + 60);  // the time away counts from the attempt
    dm->save();
    dm->waitForSaves();
    EXPECT_TRUE(dm->isLastSaveFailed());

    // Once the folder is simply gone, the save makes it again.
    std::filesystem::remove(folder);
    dm->addCurrentPoint(9);
    dm->save();
    dm->waitForSaves();
    EXPECT_FALSE(dm->isLastSaveFailed());
    EXPECT_EQ(dm->getSaveFailure(), DataManager::SaveFailure::None);
    EXPECT_EQ(
        engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(folder + "/data.plist"), "_point").asString(),
        "9");
}

// What stands in the save's place and is no file of ours is kept aside, never written
// through: a folder, a FIFO, a link (dangling, or to a device).
TEST_F(SaveTest, WhatIsNoRegularFileIsKeptAsideAndTheSaveWritten) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"fifo", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"dangling link", [](const std::string& p) { std::filesystem::create_symlink("/nonexistent/save", p); }},
        {"link to a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
    };
    for (const auto& c : cases) {
        DataManager::resetForTesting();
        dm = DataManager::getInstance();
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(entry);
        c.make(savePath());
        dm->load();
        EXPECT_EQ(dm->getOpFlg(), 0) << c.name;  // nothing read: no copy is whole
        finishTutorial();
        dm->save();
        dm->waitForSaves();
        EXPECT_FALSE(dm->isLastSaveFailed()) << c.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(savePath()))) << c.name;
        const std::string aside = dir.file("data.unreadable-" + std::to_string(kStart) + ".plist");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside))) << c.name;
    }
    EXPECT_TRUE(std::filesystem::exists("/dev/zero"));
}

// A small disk of its own (64 KiB of memory), for as long as the case runs; only where the
// test may mount one (as root), else the case is skipped.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& at) : at_(at) {
        std::filesystem::create_directories(at);
        mounted_ = ::mount("tombvale-test", at.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() { return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }
    // Takes every byte left, in a file of the player's.
    void fill() const {
        std::FILE* f = std::fopen((at_ + "/filler").c_str(), "ab");
        if (f == nullptr) return;
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }

private:
    std::string at_;
    bool mounted_ = false;
};

// On a disk of 64 KiB the backups never take the room the save needs, however long the game
// runs; when the disk is full the older backups give way to the save, and a save that still
// cannot be written says why: the disk is full, or it cannot be written at all.
TEST_F(SaveTest, BackupsNeverCrowdOutTheSaveAndAFullOrReadOnlyDiskIsSaid) {
    SmallDisk disk(dir.file("disk"));
    if (!disk.mounted()) GTEST_SKIP() << "no small disk can be mounted here";
    engine::FileUtils::instance().setWritablePath(dir.file("disk"));
    finishTutorial();
    for (int day = 0; day < 10; ++day) {
        for (int minute = 0; minute < 4; ++minute) {
            engine::Clock::setFake(kStart + day * 86400.0 + minute * 60);
            dm->addCurrentPoint(1);
            dm->save();
            dm->waitForSaves();
            ASSERT_FALSE(dm->isLastSaveFailed()) << "day " << day << ", minute " << minute;
        }
    }
    EXPECT_EQ(engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(dir.file("disk/data.plist")), "_point")
                  .asString(),
              "40");

    disk.fill();  // the player's own file takes the rest
    dm->addCurrentPoint(1);
    dm->save();
    dm->waitForSaves();
    EXPECT_FALSE(dm->isLastSaveFailed());  // the older backups made way
    disk.fill();
    dm->addCurrentPoint(1);
    dm->save();
    dm->waitForSaves();
    EXPECT_TRUE(dm->isLastSaveFailed());
    EXPECT_EQ(dm->getSaveFailure(), DataManager::SaveFailure::DiskFull);
    EXPECT_EQ(engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(dir.file("disk/data.plist")), "_point")
                  .asString(),
              "41");  // the last save that was written stays whole

    std::filesystem::remove(dir.file("disk/filler"));
    ASSERT_TRUE(disk.makeReadOnly());
    dm->save();
    dm->waitForSaves();
    EXPECT_TRUE(dm->isLastSaveFailed());
    EXPECT_EQ(dm->getSaveFailure(), DataManager::SaveFailure::ReadOnly);
}

TEST(StoullTest, ReadsDecimalTextTheWayTheSaveFileNeeds) {
    // A minus sign wraps around 2^64 instead of being refused: -1 reads as 2^64 - 1. This undoes
    // the signed form in which large counters are written.
    EXPECT_EQ(DataManager::stoull("-1"), kPointMax);
    EXPECT_EQ(DataManager::stoull("-9223372036854775808"), 9223372036854775808ULL);
    EXPECT_EQ(DataManager::stoull("18446744073709551615"), kPointMax);
    EXPECT_EQ(DataManager::stoull("460000000000"), 460000000000ULL);
    unsigned used = 0;
    EXPECT_EQ(DataManager::stoull("  42", &used, 10), 42u);
    // The count covers leading blanks as well as digits, so two spaces and "42" make 4. Reading
    // stops at the first character that is not a digit, which is not an error once a digit was
    // found.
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
    // Twenty nines exceed 2^64 - 1, which is about 1.8 x 10^19. That raises out_of_range, a
    // different type from the one for text without digits.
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
    dm->waitForSaves();
    EXPECT_EQ(std::filesystem::file_size(dir.file("data.unreadable-" + std::to_string(kStart) + ".plist")),
              huge.size());
    EXPECT_EQ(engine::valueAt(savedMap(), "_opFlg").asInt(), 1);
}

}  // namespace
}  // namespace statetest
