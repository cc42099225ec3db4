// Rolling backups of the save: which copies are kept as minutes and days roll, and how an
// unreadable save is replaced by the newest backup that can still be read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/LocalTime.h"
#include "engine/platform/FileUtils.h"
#include "game/state/SaveBackups.h"
#include "tests/game/state/StateFixture.h"

namespace statetest {
namespace {

namespace fs = std::filesystem;

class BackupTest : public StateTest {
protected:
    std::set<std::string> backupNames() const {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.path() / "backups", ec)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
    // Saves with `points` (never fewer than before) at the clock's time `at`.
    void saveAt(double at, unsigned long long points) {
        engine::Clock::setFake(at);
        dm->addCurrentPoint(points - dm->getCurrentPoint());
        dm->save();
        dm->waitForSaves();  // each save written, not only the newest
    }
    static std::string stamp(double at, const char* format) {
        return engine::localTimeText(static_cast<std::int64_t>(at), format);
    }
    unsigned long long pointsIn(const std::string& path) const {
        return DataManager::stoull(
            engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(path), "_point").asString());
    }
};

TEST_F(BackupTest, KeepsTheLastSaveOfEachOfTheThreeLatestMinutes) {
    finishTutorial();
    // 1700000000 % 60 is 20, so minute0 is 1699999980. The offsets 1, 61, 62, 121 and 181 then
    // fall in minutes 0, 1, 1, 2 and 3, and minute 0 is the one dropped.
    const double minute0 = kStart - kStart % 60;  // the start of a minute
    saveAt(minute0 + 1, 10);
    saveAt(minute0 + 61, 20);
    saveAt(minute0 + 62, 21);  // same minute: replaces that minute's copy
    saveAt(minute0 + 121, 30);
    saveAt(minute0 + 181, 40);

    std::set<std::string> minutes;
    for (const auto& name : backupNames()) {
        if (name.rfind("minute-", 0) == 0) minutes.insert(name);
    }
    const std::set<std::string> expected = {"minute-" + stamp(minute0 + 61, "%Y%m%d-%H%M") + ".plist",
                                            "minute-" + stamp(minute0 + 121, "%Y%m%d-%H%M") + ".plist",
                                            "minute-" + stamp(minute0 + 181, "%Y%m%d-%H%M") + ".plist"};
    EXPECT_EQ(minutes, expected);
    const auto newest = SaveBackups::newestFirst();
    // At least three, not exactly three: day copies follow the minute copies in the same list. The
    // ASSERT also guards the indexing below.
    ASSERT_GE(newest.size(), 3u);
    EXPECT_EQ(pointsIn(newest[0]), 40u);
    EXPECT_EQ(pointsIn(newest[1]), 30u);
    EXPECT_EQ(pointsIn(newest[2]), 21u);
    EXPECT_EQ(testsupport::readFile(newest[0]), testsupport::readFile(savePath()));
}

TEST_F(BackupTest, KeepsTheLastSaveOfEachOfTheSevenLatestDays) {
    finishTutorial();
    // Nine days with two saves each, so days 0 and 1 fall out and 2 to 8 stay. The points rise
    // from 1 to 8002 without a step back, as saveAt() requires.
    for (int day = 0; day < 9; ++day) {
        saveAt(kStart + day * 86400.0, 1000 * day + 1);
        saveAt(kStart + day * 86400.0 + 600, 1000 * day + 2);  // later the same day
    }
    std::set<std::string> days;
    for (const auto& name : backupNames()) {
        if (name.rfind("day-", 0) == 0) days.insert(name);
    }
    std::set<std::string> expected;
    for (int day = 2; day < 9; ++day) expected.insert("day-" + stamp(kStart + day * 86400.0, "%Y%m%d") + ".plist");
    EXPECT_EQ(days, expected);
    const auto newest = SaveBackups::newestFirst();
    // The three latest minutes with a save need not be adjacent: here they hold 8002, 8001 and
    // 7002 points. Index 3 is therefore the newest day copy, and back() is the oldest one kept,
    // day 2.
    ASSERT_EQ(newest.size(), 3u + 7u);
    EXPECT_EQ(pointsIn(newest[3]), 8002u);  // the newest day holds that day's last save
    EXPECT_EQ(pointsIn(newest.back()), 2002u);
}

TEST_F(BackupTest, NothingIsBackedUpBeforeTheTutorialEnds) {
    dm->save();
    dm->waitForSaves();
    EXPECT_TRUE(backupNames().empty());
}

TEST_F(BackupTest, UnreadableSaveIsReplacedByTheNewestReadableBackup) {
    finishTutorial();
    saveAt(kStart, 111);
    saveAt(kStart + 60, 222);
    saveAt(kStart + 120, 333);
    testsupport::writeFile(savePath(), "<?xml version=\"1.0\"?><plist><dict><key>_po");
    // The copies of the newest save (its minute's and its day's) are damaged too.
    for (const auto& copy : SaveBackups::newestFirst()) {
        if (pointsIn(copy) == 333u) testsupport::writeFile(copy, "");
    }

    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    engine::Clock::setFake(kStart + 3600);
    dm->load();

    EXPECT_EQ(dm->getCurrentPoint(), 222u);
    EXPECT_EQ(dm->getOpFlg(), 1);
    EXPECT_EQ(pointsIn(savePath()), 222u);  // the restored save is the file again
    EXPECT_TRUE(fs::exists(dir.file("data.unreadable-" + std::to_string(kStart + 3600) + ".plist")));
    EXPECT_TRUE(dm->takeRestoredFromBackup());
    EXPECT_FALSE(dm->takeRestoredFromBackup());  // said once

    dm->load();  // the return from the background reads the restored file: nothing to say
    EXPECT_FALSE(dm->takeRestoredFromBackup());
    EXPECT_EQ(dm->getCurrentPoint(), 222u);
}

TEST_F(BackupTest, WithNoReadableBackupTheGameStartsAfresh) {
    finishTutorial();
    saveAt(kStart, 111);
    // The list holds minute and day copies alike, so no backup is left that could be restored.
    for (const auto& copy : SaveBackups::newestFirst()) testsupport::writeFile(copy, "not a plist");
    testsupport::writeFile(savePath(), "garbage");

    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    dm->load();
    EXPECT_EQ(dm->getOpFlg(), 0);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_FALSE(dm->takeRestoredFromBackup());
    EXPECT_EQ(testsupport::readFile(savePath()), "garbage");  // kept for the next save to set aside
}

// Absent and unreadable are told apart: backups stand in for a save that cannot be read, whereas a
// removed save begins a new game, with no restore and no message.
TEST_F(BackupTest, AMissingSaveIsANewGameEvenWithBackups) {
    finishTutorial();
    saveAt(kStart, 111);
    fs::remove(savePath());
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    dm->load();
    EXPECT_EQ(dm->getOpFlg(), 0);
    EXPECT_FALSE(dm->takeRestoredFromBackup());
}

TEST_F(BackupTest, OnlyAWholeSaveOfThisGameCountsAsOne) {
    finishTutorial();
    dm->save();
    dm->waitForSaves();
    const engine::ValueMap good = savedMap();
    std::string why;
    EXPECT_TRUE(dm->isGameSave(good, why)) << why;

    struct Case {
        const char* name;
        void (*spoil)(engine::ValueMap&);
    };
    const Case cases[] = {
        {"a key missing", [](engine::ValueMap& m) { m.erase("_mainLv"); }},
        {"an integer key holding text", [](engine::ValueMap& m) { m["_mainLv"] = engine::Value("3"); }},
        {"a point key holding an integer", [](engine::ValueMap& m) { m["_point"] = engine::Value(5); }},
        {"a point key holding letters", [](engine::ValueMap& m) { m["_point"] = engine::Value("lots"); }},
        {"a point key with trailing text", [](engine::ValueMap& m) { m["_point"] = engine::Value("12 and more"); }},
        {"a point key too long", [](engine::ValueMap& m) { m["_point"] = engine::Value("99999999999999999999"); }},
        {"a dictionary in place of a value",
         [](engine::ValueMap& m) { m["_endTime"] = engine::Value(engine::ValueMap{}); }},
        {"another program's settings",
         [](engine::ValueMap& m) {
             m = {{"volume", engine::Value(3)}};
         }},
        {"a game before its tutorial ended", [](engine::ValueMap& m) { m["_tutorialState"] = engine::Value(19); }},
        {"a game not yet begun", [](engine::ValueMap& m) { m["_opFlg"] = engine::Value(0); }},
    };
    for (const auto& c : cases) {
        engine::ValueMap spoilt = good;
        c.spoil(spoilt);
        why.clear();
        EXPECT_FALSE(dm->isGameSave(spoilt, why)) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

// A player of 777,777 points with good backups; then data.plist is spoilt in one of the ways
// that used to start a new game (or silently drop a value). Each time the file is kept aside,
// the newest whole backup comes back, and the player is told.
TEST_F(BackupTest, WhatIsNotAWholeSaveIsKeptAsideAndTheBackupRestored) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const std::string& good)> spoil;
    };
    const auto replaceValue = [](std::string text, const std::string& key, const std::string& xml) {
        const auto at = text.find("<key>" + key + "</key>");
        const auto start = text.find('<', at + key.size() + 11);
        const auto end = text.find('\n', start);
        return text.substr(0, start) + xml + text.substr(end);
    };
    const Case cases[] = {
        {"an empty dictionary",
         [](const std::string& p, const std::string&) { testsupport::writeFile(p, "<plist><dict/></plist>"); }},
        {"another program's dictionary",
         [](const std::string& p, const std::string&) {
             testsupport::writeFile(p, "<plist><dict><key>volume</key><integer>3</integer></dict></plist>");
         }},
        {"one damaged byte in the balance",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_point", "<string>7777#77</string>"));
         }},
        {"a damaged byte in _opFlg",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_opFlg", "<string>1</string>"));
         }},
        {"_opFlg at 0 after the tutorial",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_opFlg", "<integer>0</integer>"));
         }},
        {"_endTime as text",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_endTime", "<string>123</string>"));
         }},
        {"_endTime as a truth value",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_endTime", "<true/>"));
         }},
        {"_endTime as a date",
         [&](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, replaceValue(good, "_endTime", "<date>1970-01-01T00:00:01Z</date>"));
         }},
        {"a key missing",
         [](const std::string& p, const std::string& good) {
             const auto at = good.find("<key>_mainLv</key>");
             const auto end = good.find('\n', good.find('\n', at) + 1);
             testsupport::writeFile(p, good.substr(0, at) + good.substr(end + 1));
         }},
        {"a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
        {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a dangling link", [](const std::string& p, const std::string&) { fs::create_symlink("/nonexistent", p); }},
        {"a link to /dev/zero", [](const std::string& p, const std::string&) { fs::create_symlink("/dev/zero", p); }},
        {"too large to be a save",
         [](const std::string& p, const std::string& good) {
             testsupport::writeFile(p, good + std::string(2u << 20, ' '));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(dir.path())) fs::remove_all(entry);
        DataManager::resetForTesting();
        dm = DataManager::getInstance();
        finishTutorial();
        saveAt(kStart, 777777);
        const std::string good = testsupport::readFile(savePath());
        fs::remove(savePath());
        c.spoil(savePath(), good);

        DataManager::resetForTesting();
        dm = DataManager::getInstance();
        engine::Clock::setFake(kStart + 600);
        dm->load();
        EXPECT_EQ(dm->getCurrentPoint(), 777777u);
        EXPECT_EQ(dm->getOpFlg(), 1);
        EXPECT_TRUE(dm->takeRestoredFromBackup());
        EXPECT_EQ(pointsIn(savePath()), 777777u);
        const std::string aside = dir.file("data.unreadable-" + std::to_string(kStart + 600) + ".plist");
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
        dm->save();  // and saving goes on
        dm->waitForSaves();
        EXPECT_FALSE(dm->isLastSaveFailed());
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside)));
    }
    EXPECT_TRUE(fs::exists("/dev/zero"));
}

// With no whole copy anywhere a new game starts; the files it could not read stay, and the
// new game's own backups never push them out.
TEST_F(BackupTest, ANewGameNeverRemovesTheFilesItCouldNotRead) {
    fs::create_directories(dir.path() / "backups");
    const std::vector<std::string> junk = {"minute-20231114-2210.plist", "day-20231110.plist", "day-20231111.plist",
                                           "before-import-20231101-101010.plist"};
    for (const auto& name : junk) testsupport::writeFile(dir.file("backups/" + name), "<plist><dict/></plist>");
    testsupport::writeFile(savePath(), "<plist><dict><key>volume</key><integer>3</integer></dict></plist>");
    dm->load();
    EXPECT_EQ(dm->getOpFlg(), 0);
    EXPECT_FALSE(dm->takeRestoredFromBackup());

    finishTutorial();
    for (int day = 0; day < 10; ++day) {
        for (int minute = 0; minute < 5; ++minute) saveAt(kStart + day * 86400.0 + minute * 60, day * 10 + minute + 1);
    }
    const auto names = backupNames();
    for (const auto& name : junk) EXPECT_TRUE(names.count(name)) << name;
    EXPECT_TRUE(fs::exists(dir.file("data.unreadable-" + std::to_string(kStart) + ".plist")));
}

// Copies are ranked by the save they hold: names from a clock that once read 9999, and junk
// named to sort first, neither outrank a real copy nor push it out.
TEST_F(BackupTest, NamesFromAFutureClockOrJunkNeverOutrankARealCopy) {
    finishTutorial();
    fs::create_directories(dir.path() / "backups");
    // A launch with the clock at 9999-12-31 left copies of a save of 0 taps.
    engine::Clock::setFake(253402214400.0);
    dm->save();
    dm->waitForSaves();
    engine::Clock::setFake(kStart);
    const std::string stale = testsupport::readFile(savePath());
    for (const char* name : {"minute-99991231-2359.plist", "minute-99991231-2358.plist", "day-99991231.plist"})
        testsupport::writeFile(dir.file(std::string("backups/") + name), stale);
    for (int n = 1; n <= 3; ++n)
        testsupport::writeFile(dir.file("backups/minute-99999999-999" + std::to_string(n) + ".plist"), "junk");
    for (int n = 1; n <= 7; ++n)
        testsupport::writeFile(dir.file("backups/day-9999999" + std::to_string(n) + ".plist"), "junk");

    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    finishTutorial();
    for (int i = 0; i < 6; ++i) {
        dm->addCurrentTaped(1);
        saveAt(kStart + i * 60.0, 80 + i);
    }
    // Each of the three latest minutes is kept, and the best copy is the latest save.
    const auto names = backupNames();
    for (int i = 3; i < 6; ++i) {
        EXPECT_TRUE(names.count("minute-" + stamp(kStart + i * 60.0, "%Y%m%d-%H%M") + ".plist")) << i;
    }
    const auto best = SaveBackups::bestFirst(kStart + 300);
    ASSERT_FALSE(best.empty());
    EXPECT_EQ(pointsIn(best.front().path), 85u);

    // A damaged save comes back from that copy, not from a stale one with a later name.
    testsupport::writeFile(savePath(), "garbage");
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    engine::Clock::setFake(kStart + 400);
    dm->load();
    EXPECT_EQ(dm->getCurrentPoint(), 85u);
    EXPECT_EQ(dm->getTotalTaped(), 6u);
}

// The clock set back a day after a restore: the next save's copy of that earlier day never
// replaces the copy there that holds a later save.
TEST_F(BackupTest, ASaveNeverOverwritesACopyThatHoldsALaterSave) {
    finishTutorial();
    saveAt(kStart, 10);
    saveAt(kStart + 86400, 80);
    const std::string yesterday = dir.file("backups/day-" + stamp(kStart, "%Y%m%d") + ".plist");
    // The copy of the first day is replaced by hand with a later save of 80.
    fs::copy_file(dir.file("backups/day-" + stamp(kStart + 86400, "%Y%m%d") + ".plist"), yesterday,
                  fs::copy_options::overwrite_existing);
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    finishTutorial();  // a state of 0 points whose clock reads the first day again
    engine::Clock::setFake(kStart + 120);
    dm->save();
    dm->waitForSaves();
    EXPECT_EQ(pointsIn(yesterday), 80u);
}

// A copy of any size is read with the save's own limit: a huge junk copy costs no memory and
// is passed over.
TEST_F(BackupTest, AHugeCopyIsNotReadAndIsPassedOver) {
    finishTutorial();
    saveAt(kStart, 55);
    const std::string huge = dir.file("backups/minute-" + stamp(kStart + 60, "%Y%m%d-%H%M") + ".plist");
    testsupport::writeFile(huge, testsupport::readFile(savePath()) + std::string(3u << 20, ' '));
    testsupport::writeFile(savePath(), "garbage");
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    engine::Clock::setFake(kStart + 120);
    dm->load();
    EXPECT_EQ(dm->getCurrentPoint(), 55u);
    EXPECT_TRUE(fs::exists(huge));  // not a whole save: left for the player
}

}  // namespace
}  // namespace statetest
