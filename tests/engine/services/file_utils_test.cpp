/*
 * Checks file lookup, writing, change notices and clean-up against real files in temporary
 * directories. The FileUtils singleton keeps its search paths, writable path and listener between
 * tests, so a test that changes one of them puts it back at its end. Writes are judged by two
 * things: the content of the target afterwards, and a listing of its directory, which would show a
 * temporary file left behind.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "engine/platform/FileUtils.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;

namespace {

// Lists one level only, subfolders by name. Directory iteration has no defined order, so the names
// are sorted to be comparable with a literal list.
std::vector<std::string> entriesOf(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileUtils, SearchPathsAreTriedInOrder) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "first");
    std::filesystem::create_directories(dir.path() / "second/se");
    testsupport::writeFile(dir.file("first/a.txt"), "first");
    testsupport::writeFile(dir.file("second/a.txt"), "second");
    testsupport::writeFile(dir.file("second/se/b.txt"), "b");

    auto& fu = FileUtils::instance();
    const auto saved = fu.getSearchPaths();
    fu.setSearchPaths({dir.file("first"), dir.file("second")});
    EXPECT_EQ(fu.fullPathForFilename("a.txt"), dir.file("first/a.txt"));
    // Not in the first directory, so the lookup falls through to the second.
    EXPECT_EQ(fu.getStringFromFile("se/b.txt"), "b");
    EXPECT_TRUE(fu.isDirectoryExist("se"));
    EXPECT_EQ(fu.fullPathForFilename("nowhere.txt"), "");
    EXPECT_FALSE(fu.getStringFromFile("nowhere.txt"));
    EXPECT_FALSE(fu.isFileExist("se")) << "a directory is not a file";
    // With true the path goes to the front. The same name now gives the other file, so the earlier
    // lookup of a.txt must not be remembered past this change.
    fu.addSearchPath(dir.file("second"), true);
    EXPECT_EQ(fu.getStringFromFile("a.txt"), "second");
    EXPECT_EQ(fu.getStringFromFile(dir.file("first/a.txt")), "first") << "absolute paths bypass the search";
    fu.setSearchPaths(saved);
}

TEST(FileUtils, WritablePathIsCreatedAndEndsInSlash) {
    testsupport::TempDir dir;
    auto& fu = FileUtils::instance();
    const std::string saved = fu.getWritablePath();
    // Neither a nor a/b exists yet, so both levels have to be created.
    fu.setWritablePath(dir.file("a/b"));
    EXPECT_EQ(fu.getWritablePath(), dir.file("a/b") + "/");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a/b"));
    fu.setWritablePath(dir.str());
    EXPECT_EQ(fu.getWritablePath(), dir.str());
    fu.setWritablePath(saved);
}

TEST(FileUtils, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("data.plist");
    ASSERT_TRUE(FileUtils::instance().writeStringToFile("old", path));
    // The length is given because the text holds a zero byte: 3 + 1 + 5 = 9. Without it the string
    // would end after "new" and the test would not show that binary content survives.
    ASSERT_TRUE(FileUtils::instance().writeStringToFile(std::string("new\0bytes", 9), path));
    EXPECT_EQ(testsupport::readFile(path), std::string("new\0bytes", 9));
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.plist"});
}

// A write that fails half way (here: the file-size limit is hit, as on a full disk) must leave the
// previous file whole and clean up its temporary file.
TEST(FileUtils, FailedWriteKeepsTheOldFileWhole) {
    testsupport::TempDir dir;
    const std::string path = dir.file("data.plist");
    const std::string old = "<plist>the previous save</plist>";
    testsupport::writeFile(path, old);

    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write return an error that the code under test can handle.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tight = before;
    // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
    // without privileges. At 4096 bytes the 100000-byte write gets started but cannot finish.
    tight.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is only stored here and checked later, so that the limit and the signal handler
    // are back in place before a failed check has to write its message.
    const bool ok = FileUtils::instance().writeStringToFile(std::string(100000, 'x'), path);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(testsupport::readFile(path), old);
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"data.plist"});
}

TEST(FileUtils, WriteFailsCleanlyWhereNoFileCanBe) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "taken/inside");
    auto& fu = FileUtils::instance();
    // Writing does not create missing parent directories, unlike setWritablePath().
    EXPECT_FALSE(fu.writeStringToFile("x", dir.file("no/such/dir/file")));
    EXPECT_FALSE(fu.writeStringToFile("x", dir.file("taken"))) << "a directory is in the way";
    EXPECT_FALSE(fu.writeStringToFile("x", dir.str()));
    // Neither failed attempt may leave a temporary file beside the directory that was in the way.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"taken"});
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "taken/inside"));
}

TEST(FileUtils, TheChangeListenerHearsOfEveryWriteRenameAndRemovalThatHappened) {
    testsupport::TempDir dir;
    auto& fu = FileUtils::instance();
    std::vector<std::string> heard;
    fu.setChangeListener([&](const std::string& path) { heard.push_back(path); });
    EXPECT_TRUE(fu.writeStringToFile("x", dir.file("a")));
    EXPECT_TRUE(fu.writeValueMapToFile({}, dir.file("b.plist")));
    EXPECT_TRUE(fu.renameFile(dir.file("a"), dir.file("c")));
    EXPECT_TRUE(fu.removeFile(dir.file("c")));
    EXPECT_FALSE(fu.writeStringToFile("x", dir.file("no/such/dir/file")));  // what failed changed nothing
    EXPECT_FALSE(fu.removeFile(dir.file("c")));
    EXPECT_FALSE(fu.renameFile(dir.file("c"), dir.file("d")));
    // The listener captures the local heard by reference, so it must be removed before the test
    // returns. The write that follows shows that it is no longer called.
    fu.setChangeListener(nullptr);
    EXPECT_TRUE(fu.writeStringToFile("x", dir.file("e")));
    // A rename is reported once, under the new name. The first "c" is the rename from a, the
    // second the removal.
    EXPECT_EQ(heard, (std::vector<std::string>{dir.file("a"), dir.file("b.plist"), dir.file("c"), dir.file("c")}));
}

}  // namespace

namespace {

// A file larger than the reader's limit reads as absent, whatever its size.
TEST(FileUtils, ReadsStopAtTheirSizeLimit) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("big.txt"), std::string(1001, 'x'));
    auto& fu = FileUtils::instance();
    // One byte over the limit gives no result at all, not the first 1000 bytes. The limit itself
    // is still allowed, as the read with 1001 shows.
    EXPECT_FALSE(fu.getStringFromFile(dir.file("big.txt"), 1000));
    EXPECT_FALSE(fu.getDataFromFile(dir.file("big.txt"), 1000));
    ASSERT_TRUE(fu.getStringFromFile(dir.file("big.txt"), 1001));
    EXPECT_EQ(fu.getStringFromFile(dir.file("big.txt"))->size(), 1001u);
}

// What a kill during a write leaves behind goes at the next start; nothing else does: not a
// file of another name, not a subfolder's, not a temporary-looking name of the player's own.
TEST(FileUtils, StaleTemporaryFilesOfWritesAreRemovedAndNothingElse) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "shares");
    // A leftover is named after its target, then ".tmp-" and six letters or digits.
    // data.plist.tmp-abc has only three and stays, although its target would be accepted.
    for (const char* name : {"data.plist.tmp-a1B2c3", "shares/share.png.tmp-ZZZZZZ", "data.plist", "notes.tmp-",
                             "data.plist.tmp-abc", "x.tmp-abcdefg", ".tmp-abcdef", "notes.tmp-backup"}) {
        testsupport::writeFile(dir.file(name), "x");
    }
    // The caller decides by target name which leftovers are its own. "backup" happens to have six
    // letters, so notes.tmp-backup could pass for a leftover of notes; it stays because this
    // accepts data.plist alone.
    const auto ours = [](const std::string& target) { return target == "data.plist"; };
    // The result is the number of files removed, here data.plist.tmp-a1B2c3.
    EXPECT_EQ(FileUtils::instance().removeStaleTemporaryFiles(dir.str(), ours), 1);
    EXPECT_EQ(entriesOf(dir.path()),
              (std::vector<std::string>{".tmp-abcdef", "data.plist", "data.plist.tmp-abc", "notes.tmp-",
                                        "notes.tmp-backup", "shares", "x.tmp-abcdefg"}));
    EXPECT_EQ(entriesOf(dir.path() / "shares"), std::vector<std::string>{"share.png.tmp-ZZZZZZ"});
    // The name is judged as text, without looking at the disk. An empty result means that it is
    // not the name of a temporary file.
    EXPECT_EQ(FileUtils::temporaryFileTarget("share.png.tmp-ZZZZZZ"), "share.png");
    EXPECT_EQ(FileUtils::temporaryFileTarget("notes.tmp-"), "");
}

}  // namespace
