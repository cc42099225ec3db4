// Export and import of a save: a round trip keeps every key, and a file that is not a whole
// save of this game is refused without touching the current save.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "host/SaveTransfer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

class SaveTransferTest : public ::testing::Test {
protected:

    // A player some way into the game, saved in `dir`.
    void playAndSave(const testsupport::TempDir& dir) {
        engine::FileUtils::instance().setWritablePath(dir.str());
        auto* dm = DataManager::getInstance();
        dm->setTutorialState(21);
        dm->setOpFlg(1);
        dm->setStartGameDate(20231101);
        dm->addCurrentPoint(9876543210ULL);
        for (int i = 0; i < 3; ++i) dm->addMainLv();
        dm->setAreaUnlock(0);
        dm->setAreaUnlock(1);
        for (int i = 0; i < 7; ++i) dm->addAreaNum(1);
        dm->addAreaLv(0);
        dm->addCurrentTaped(37);
        dm->addItem(0);
        dm->addItem(3);
        dm->setStoryDate(4);
        dm->setReviewVersion(2);
        dm->setPopUpVersion(5);
        dm->setLastLoginBonusTime(20231114);
        dm->save();
        dm->waitForSaves();
    }

    static engine::ValueMap mapOf(const std::string& path) {
        return engine::FileUtils::instance().getValueMapFromFile(path);
    }
    static std::string backupsOf(const testsupport::TempDir& dir) {
        std::string names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir.path() / "backups", ec))
            names += entry.path().filename().string() + "=" + readFile(entry.path().string()) + "\n";
        return names;
    }

    testsupport::TempDir mine, theirs, work;
    testsupport::Sandbox sandbox{work};
};

TEST_F(SaveTransferTest, ExportThenImportKeepsEveryKey) {
    playAndSave(mine);
    const std::string file = work.file("exported.plist");
    const auto out = host::exportSave(mine.path().string(), file);
    ASSERT_EQ(out.exitCode, 0) << out.message;
    EXPECT_EQ(readFile(file), readFile(mine.file("data.plist")));  // as stored

    DataManager::resetForTesting();  // another machine, another game
    engine::Clock::advance(3600);
    const auto in = host::importSave(theirs.path().string(), file);
    ASSERT_EQ(in.exitCode, 0) << in.message;
    const auto original = mapOf(mine.file("data.plist"));
    const auto installed = mapOf(theirs.file("data.plist"));
    ASSERT_EQ(installed.size(), 99u);
    for (const auto& [key, value] : original) {
        ASSERT_TRUE(installed.count(key)) << key;
        EXPECT_EQ(installed.at(key), value) << key;
    }
    // The installed save is also the newest backup, so a damaged file comes back as imported.
    EXPECT_NE(backupsOf(theirs).find("minute-"), std::string::npos);
}

TEST_F(SaveTransferTest, ImportKeepsTheCurrentSaveInTheBackups) {
    playAndSave(mine);
    const std::string file = work.file("exported.plist");
    ASSERT_EQ(host::exportSave(mine.path().string(), file).exitCode, 0);
    writeFile(theirs.file("data.plist"), "their own save, even if it cannot be read");

    const auto in = host::importSave(theirs.path().string(), file);
    ASSERT_EQ(in.exitCode, 0) << in.message;
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(theirs.path() / "backups")) {
        if (entry.path().filename().string().rfind("before-import-", 0) == 0) {
            EXPECT_EQ(readFile(entry.path().string()), "their own save, even if it cannot be read");
            EXPECT_NE(in.message.find(entry.path().string()), std::string::npos);
            kept = true;
        }
    }
    EXPECT_TRUE(kept);
}

TEST_F(SaveTransferTest, HostileOrForeignFilesAreRefusedAndTheSaveStaysByteIdentical) {
    playAndSave(theirs);
    const std::string current = readFile(theirs.file("data.plist"));
    const std::string backups = backupsOf(theirs);
    const std::string good = current;
    auto withValue = [&](const std::string& key, const std::string& xml) {
        auto at = good.find("<key>" + key + "</key>");
        auto start = good.find('<', at + key.size() + 11);
        auto end = good.find('\n', start);
        return good.substr(0, start) + xml + good.substr(end);
    };
    auto without = [&](const std::string& key) {
        auto at = good.find("<key>" + key + "</key>");
        auto end = good.find('\n', good.find('\n', at) + 1);
        return good.substr(0, at) + good.substr(end + 1);
    };
    const std::pair<const char*, std::string> files[] = {
        {"empty", ""},
        {"text", "hello, this is not a save"},
        {"truncated", good.substr(0, good.size() / 2)},
        {"array root", R"(<?xml version="1.0"?><plist version="1.0"><array><integer>1</integer></array></plist>)"},
        {"another program's dictionary",
         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>volume</key><integer>3</integer></dict></plist>)"},
        {"a key missing", without("_mainLv")},
        {"points as letters", withValue("_point", "<string>lots</string>")},
        {"points beyond 64 bits", withValue("_point", "<string>999999999999999999999999</string>")},
        {"a level as text", withValue("_mainLv", "<string>3</string>")},
        {"a nested dictionary", withValue("_endTime", "<dict><key>a</key><integer>1</integer></dict>")},
        {"entity expansion", "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaa\">]><plist><dict><key>_opFlg</key>"
                             "<string>&a;&a;&a;</string></dict></plist>"},
        {"too large", std::string(2 << 20, ' ') + good},
    };
    for (const auto& [name, contents] : files) {
        const std::string file = work.file("import.plist");
        writeFile(file, contents);
        const auto result = host::importSave(theirs.path().string(), file);
        EXPECT_NE(result.exitCode, 0) << name;
        EXPECT_NE(result.message.find("nothing imported"), std::string::npos) << name << ": " << result.message;
        EXPECT_EQ(readFile(theirs.file("data.plist")), current) << name;
        EXPECT_EQ(backupsOf(theirs), backups) << name;
    }
    for (const std::string& path : {work.file("missing.plist"), work.path().string(), std::string("/dev/zero")}) {
        const auto result = host::importSave(theirs.path().string(), path);
        EXPECT_NE(result.exitCode, 0) << path;
        EXPECT_EQ(readFile(theirs.file("data.plist")), current) << path;
    }
}

TEST_F(SaveTransferTest, ExportNeedsAReadableSave) {
    const std::string file = work.file("out.plist");
    EXPECT_NE(host::exportSave(mine.path().string(), file).exitCode, 0);  // no save yet
    writeFile(mine.file("data.plist"), "damaged");
    const auto result = host::exportSave(mine.path().string(), file);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.message.find("backups"), std::string::npos);
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
