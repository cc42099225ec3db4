// Rolling backups of the save: which copies are kept as minutes and days roll, and how an
// unreadable save is replaced by the newest backup that can still be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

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
        return DataManager::stoull(engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(path), "_point")
                                       .asString());
    }
};

TEST_F(BackupTest, KeepsTheLastSaveOfEachOfTheThreeLatestMinutes) {
    finishTutorial();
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
    ASSERT_GE(newest.size(), 3u);
    EXPECT_EQ(pointsIn(newest[0]), 40u);
    EXPECT_EQ(pointsIn(newest[1]), 30u);
    EXPECT_EQ(pointsIn(newest[2]), 21u);
    EXPECT_EQ(testsupport::readFile(newest[0]), testsupport::readFile(savePath()));
}

TEST_F(BackupTest, KeepsTheLastSaveOfEachOfTheSevenLatestDays) {
    finishTutorial();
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
    ASSERT_EQ(newest.size(), 3u + 7u);
    EXPECT_EQ(pointsIn(newest[3]), 8002u);  // the newest day holds that day's last save
    EXPECT_EQ(pointsIn(newest.back()), 2002u);
}

TEST_F(BackupTest, NothingIsBackedUpBeforeTheTutorialEnds) {
    dm->save();
    EXPECT_TRUE(backupNames().empty());
}

TEST_F(BackupTest, UnreadableSaveIsReplacedByTheNewestReadableBackup) {
    finishTutorial();
    saveAt(kStart, 111);
    saveAt(kStart + 60, 222);
    saveAt(kStart + 120, 333);
    const auto newest = SaveBackups::newestFirst();
    testsupport::writeFile(savePath(), "<?xml version=\"1.0\"?><plist><dict><key>_po");
    testsupport::writeFile(newest[0], "");  // the newest copy is damaged too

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
        {"a dictionary in place of a value", [](engine::ValueMap& m) { m["_endTime"] = engine::Value(engine::ValueMap{}); }},
        {"another program's settings", [](engine::ValueMap& m) { m = {{"volume", engine::Value(3)}}; }},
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

}  // namespace
}  // namespace statetest
