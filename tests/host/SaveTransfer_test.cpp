// Export and import of a save: a round trip keeps every key, and a file that is not a whole
// save of this game is refused without touching the current save.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "host/Program.h"
#include "host/SaveTransfer.h"
#include "host/Session.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// Moves real saves between two temporary data directories, `mine` and `theirs`, with `work`
// holding the files that travel between them. playAndSave makes a save through the DataManager
// singleton, which writes to the process-wide writable path, while the host functions are told
// their directory by argument. Most checks compare the bytes of data.plist, or the contents of the
// backups folder, before and after a call. The clock is moved by hand where a later import
// matters, and DataManager is reset where a second machine is meant.
class SaveTransferTest : public ::testing::Test {
protected:
    // A player some way into the game, saved in `dir`.
    void playAndSave(const testsupport::TempDir& dir) {
        // DataManager saves under the writable path, so this comes first; otherwise the save would
        // land wherever the path pointed before.
        engine::FileUtils::instance().setWritablePath(dir.str());
        auto* dm = DataManager::getInstance();
        dm->setTutorialState(21);
        dm->setOpFlg(1);
        dm->setStartGameDate(20231101);
        // More than 32 bits hold (4294967295 at most), so an export or import that narrowed the
        // points would change them.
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
        // The save may still be in progress when save() returns. Callers read data.plist right
        // after this method, so it has to wait.
        dm->waitForSaves();
    }

    static engine::ValueMap mapOf(const std::string& path) {
        return engine::FileUtils::instance().getValueMapFromFile(path);
    }
    // Folds names and contents into one text, so a single comparison notices a backup that was
    // added, removed or altered.
    static std::string backupsOf(const testsupport::TempDir& dir) {
        std::string names;
        std::error_code ec;
        // With an error code a missing folder does not throw: the loop runs zero times and the
        // result is empty.
        for (const auto& entry : fs::directory_iterator(dir.path() / "backups", ec))
            names += entry.path().filename().string() + "=" + readFile(entry.path().string()) + "\n";
        return names;
    }

    // These stand before `sandbox` because it is built from `work`. Members are destroyed in
    // reverse order, so the sandbox goes while its directory still exists.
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
    // An hour passes before the import, so a field that the import stamped with its own time would
    // differ from the original below.
    engine::Clock::advance(3600);
    const auto in = host::importSave(theirs.path().string(), file);
    ASSERT_EQ(in.exitCode, 0) << in.message;
    const auto original = mapOf(mine.file("data.plist"));
    const auto installed = mapOf(theirs.file("data.plist"));
    ASSERT_EQ(installed.size(), 100u);  // the 99 fields and the achievement rewards still to show
    // The loop asks only for the keys of the original, so an extra key in the installed save would
    // show in the count above, not here.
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
    // This is no plist at all, so the copy in the backups can match it only if the import keeps
    // the old file's bytes without needing to parse them.
    writeFile(theirs.file("data.plist"), "their own save, even if it cannot be read");

    const auto in = host::importSave(theirs.path().string(), file);
    ASSERT_EQ(in.exitCode, 0) << in.message;
    // Without the flag the test would pass when no file has the prefix, since the checks inside
    // the loop would never run.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(theirs.path() / "backups")) {
        if (entry.path().filename().string().rfind("before-import-", 0) == 0) {
            EXPECT_EQ(readFile(entry.path().string()), "their own save, even if it cannot be read");
            // The message has to give the full path of the copy, so that the player can find the
            // replaced save.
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
    // Swaps the value of one key in a good save. The tags <key> and </key> are 11 characters
    // together, so for _point the search for the value starts 6 + 11 = 17 characters after `at`,
    // just behind the closing tag. The value is taken to end with its line, so it must be a
    // one-line element.
    auto withValue = [&](const std::string& key, const std::string& xml) {
        auto at = good.find("<key>" + key + "</key>");
        auto start = good.find('<', at + key.size() + 11);
        auto end = good.find('\n', start);
        return good.substr(0, start) + xml + good.substr(end);
    };
    // Cuts a key with its value, which stand on two lines: the inner find gives the end of the
    // key's line, the outer one the end of the value's line. Both helpers need a key that is in
    // the save, as they don't check for npos.
    auto without = [&](const std::string& key) {
        auto at = good.find("<key>" + key + "</key>");
        auto end = good.find('\n', good.find('\n', at) + 1);
        return good.substr(0, at) + good.substr(end + 1);
    };
    // The files made by withValue and without differ from a good save in one field, so the refusal
    // must come from that field. The points are stored as text and are checked as a number: 24
    // digits are too many, as 64 bits end at 20. The level is an integer, and "3" as text is
    // refused for its type. The last file puts 2 MiB of spaces before a good save.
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
        {"entity expansion",
         "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaa\">]><plist><dict><key>_opFlg</key>"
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
        // A refusal has to be decided before the current save is copied to the backups; a copy
        // made earlier would show up here.
        EXPECT_EQ(backupsOf(theirs), backups) << name;
    }
    // Paths that give no file to read: a missing one, a folder, and a device that never ends. An
    // import that read /dev/zero to its end would never return.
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
    // Both exports above aimed at this path, so neither the missing save nor the damaged one may
    // leave a file behind.
    EXPECT_FALSE(fs::exists(file));
}

// An export replaces a regular file or makes a new one, and nothing else: not a device, a
// FIFO, a folder, or whatever a link points at (nor the link itself).
TEST_F(SaveTransferTest, ExportReplacesNothingButARegularFile) {
    playAndSave(mine);
    writeFile(work.file("theirs.txt"), "the player's own file");
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;  // false: cannot be made here (skipped)
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"folder", [](const std::string& p) { return fs::create_directory(p); }},
        {"link to a file",
         [this](const std::string& p) {
             // create_symlink reports failure by throwing, so a return means that the link was
             // made.
             fs::create_symlink(work.file("theirs.txt"), p);
             return true;
         }},
        {"link to /dev/null",
         [](const std::string& p) {
             // An export that followed this link would seem to succeed while its bytes vanished.
             fs::create_symlink("/dev/null", p);
             return true;
         }},
        {"dangling link",
         [](const std::string& p) {
             // A check that follows links finds nothing here, so the name would look free for a
             // new file.
             fs::create_symlink("/nonexistent/out", p);
             return true;
         }},
        // A device of its own (the null device's numbers), never the real one.
        {"character device",
         [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0; }},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The number goes up even for a skipped case, so no case meets what another one left.
        const std::string target = work.file("out-" + std::to_string(++n));
        // Making a device node needs rights that an ordinary user lacks; the case is then skipped
        // instead of failing the test.
        if (!c.make(target)) continue;
        // symlink_status looks at the link itself. Plain status would follow it, and a link
        // replaced by a regular file could go unnoticed.
        const auto before = fs::symlink_status(target).type();
        const auto result = host::exportSave(mine.path().string(), target);
        EXPECT_NE(result.exitCode, 0) << c.name;
        EXPECT_NE(result.message.find("nothing exported"), std::string::npos) << c.name << ": " << result.message;
        EXPECT_EQ(fs::symlink_status(target).type(), before) << c.name;
    }
    EXPECT_EQ(readFile(work.file("theirs.txt")), "the player's own file");
    // With enough rights, an export that renamed its file over the link's target would have turned
    // the device into a regular file for the whole machine.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// What an export killed half-way left beside its target goes with the next export to it;
// a file of the player's that only looks like one stays.
TEST_F(SaveTransferTest, ExportCleansWhatAKilledExportLeft) {
    playAndSave(mine);
    const std::string target = work.file("out.plist");
    writeFile(target + ".tmp-Ab12Cd", "half an export");
    // "backup" has six letters, just like "Ab12Cd", so the ending alone does not tell the two
    // apart: the part before .tmp- must be the name of the target.
    writeFile(work.file("notes.tmp-backup"), "the player's notes");
    ASSERT_EQ(host::exportSave(mine.path().string(), target).exitCode, 0);
    EXPECT_FALSE(fs::exists(target + ".tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(work.file("notes.tmp-backup")));
    EXPECT_EQ(readFile(target), readFile(mine.file("data.plist")));
}

// The saves that imports replaced roll out like every other copy: three are kept, the
// newest; a refused import keeps none.
TEST_F(SaveTransferTest, CopiesOfReplacedSavesAreRotatedKeepingThree) {
    playAndSave(mine);
    const std::string file = work.file("exported.plist");
    ASSERT_EQ(host::exportSave(mine.path().string(), file).exitCode, 0);
    // Only the prefix is counted, because the folder also holds backups of other kinds.
    auto beforeImports = [this] {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(theirs.path() / "backups", ec)) {
            const auto name = entry.path().filename().string();
            if (name.rfind("before-import-", 0) == 0) names.push_back(name);
        }
        return names;
    };
    // Gives the first import a save to replace; each later one replaces what the import before it
    // installed.
    playAndSave(theirs);
    for (int i = 0; i < 5; ++i) {
        // 61 seconds put each import in a later minute, so names stamped to the minute cannot
        // collide. Five imports replace five saves, and three copies are left.
        engine::Clock::advance(61);
        ASSERT_EQ(host::importSave(theirs.path().string(), file).exitCode, 0);
    }
    EXPECT_EQ(beforeImports().size(), 3u);
    writeFile(work.file("junk.plist"), "not a save");
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(host::importSave(theirs.path().string(), work.file("junk.plist")).exitCode, 0);
    EXPECT_EQ(beforeImports().size(), 3u);
}

// An empty file name is an error of the command line (exit 2), never a game started.
TEST_F(SaveTransferTest, EmptyFileNamesAreRefusedWithExitTwo) {
    EXPECT_EQ(host::runProgram({"--export-save", "", "--data-dir", mine.str()}), 2);
    EXPECT_EQ(host::runProgram({"--import-save", "", "--data-dir", mine.str()}), 2);
    EXPECT_FALSE(fs::exists(mine.file("data.plist")));
}

// At start only the temporary files of the game's own files go, and only in its own folders.
TEST_F(SaveTransferTest, StartUpCleansOnlyTheGamesOwnTemporaryFiles) {
    fs::create_directories(mine.path() / "backups");
    fs::create_directories(mine.path() / "photos");
    const std::vector<std::string> ours = {"data.plist.tmp-a1B2c3", "settings.plist.tmp-ZZZZZZ",
                                           "backups/minute-20231114-2213.plist.tmp-q9Q9q9"};
    // Each name fails in one respect: a file the game does not write, the right name in a folder
    // that is not searched, and a foreign file inside the backups folder. All three endings have
    // six characters, so a match on the ending alone would remove them.
    const std::vector<std::string> theirsToKeep = {"notes.tmp-backup", "photos/data.plist.tmp-a1B2c3",
                                                   "backups/mine.txt.tmp-abcdef"};
    for (const auto& name : ours) writeFile(mine.file(name), "x");
    for (const auto& name : theirsToKeep) writeFile(mine.file(name), "x");
    EXPECT_EQ(host::Session::removeStaleTemporaryFiles(mine.str()), 3);
    for (const auto& name : ours) EXPECT_FALSE(fs::exists(mine.file(name))) << name;
    for (const auto& name : theirsToKeep) EXPECT_TRUE(fs::exists(mine.file(name))) << name;
}

// The exit status says when the game's last save could not be written.
TEST_F(SaveTransferTest, TheExitStatusSaysWhenTheLastSaveFailed) {
    playAndSave(mine);
    EXPECT_EQ(host::lastSaveStatus(), 0);
    // A regular file in place of the folder makes every path below it fail, even for a user whom
    // missing write permission would not stop.
    fs::remove_all(mine.path());
    writeFile(mine.path().string(), "a file where the folder was: it cannot be made again");
    DataManager::getInstance()->save();
    // The status is read only after the wait, when the outcome of the save is known.
    DataManager::getInstance()->waitForSaves();
    EXPECT_EQ(host::lastSaveStatus(), 4);
    // With the path free again the next save can make the folder anew. The status then returns to
    // 0: it tells of the latest save, not of an earlier failure.
    fs::remove(mine.path());
    DataManager::getInstance()->save();
    DataManager::getInstance()->waitForSaves();
    EXPECT_EQ(host::lastSaveStatus(), 0);
}

}  // namespace
