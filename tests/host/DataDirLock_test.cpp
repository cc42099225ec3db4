// One game per data directory: the lock is exclusive, and a refused copy changes nothing.
// Deleting the lock file or the folder itself admits no second copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/DataDirLock.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(DataDirLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testsupport::TempDir dir;
    std::string error;
    {
        host::DataDirLock first;
        ASSERT_TRUE(first.acquire(dir.str(), error)) << error;
        const auto written = fs::last_write_time(dir.file(host::DataDirLock::kFileName));

        host::DataDirLock second;
        EXPECT_FALSE(second.acquire(dir.str(), error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        EXPECT_FALSE(second.held());
        EXPECT_EQ(fs::last_write_time(dir.file(host::DataDirLock::kFileName)), written);
    }
    host::DataDirLock later;
    EXPECT_TRUE(later.acquire(dir.str(), error)) << error;
}

TEST(DataDirLock, UnusableDirectoryIsAnErrorNotACrash) {
    testsupport::TempDir dir;
    std::string error;
    host::DataDirLock lock;
    EXPECT_FALSE(lock.acquire(dir.str() + "missing/", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

// What a player (or a cleaner) removes while the game runs: the lock file, the folder, or the
// folder put back by another. Each time a second copy is refused, and the lock file is back.
TEST(DataDirLock, RemovingTheLockFileOrTheFolderAdmitsNoSecondCopy) {
    struct Case {
        const char* name;
        void (*spoil)(const testsupport::TempDir&);
        bool heldAtOnce;  // refused even before the first copy looks again
    };
    const Case cases[] = {
        {"lock file deleted", [](const testsupport::TempDir& d) { fs::remove(d.file(host::DataDirLock::kFileName)); },
         true},
        {"folder removed", [](const testsupport::TempDir& d) { fs::remove_all(d.path()); }, false},
        {"folder replaced",
         [](const testsupport::TempDir& d) {
             fs::remove_all(d.path());
             fs::create_directories(d.path());
         },
         false},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        std::string error;
        host::DataDirLock first;
        ASSERT_TRUE(first.acquire(dir.str(), error)) << c.name << ": " << error;
        c.spoil(dir);
        if (c.heldAtOnce) {
            host::DataDirLock early;
            EXPECT_FALSE(early.acquire(dir.str(), error)) << c.name;
        }
        EXPECT_TRUE(first.keep(error)) << c.name << ": " << error;
        EXPECT_TRUE(fs::exists(dir.file(host::DataDirLock::kFileName))) << c.name;
        host::DataDirLock second;
        EXPECT_FALSE(second.acquire(dir.str(), error)) << c.name;
        EXPECT_NE(error.find("already running"), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
