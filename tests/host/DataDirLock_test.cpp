// One game per data directory: the lock is exclusive, and a refused copy changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/DataDirLock.h"
#include "tests/support/TempDir.h"

namespace {

// The inner block holds the first lock and gives it up only through its destructor, so the last
// acquire proves that leaving the scope is enough to free the directory.
TEST(DataDirLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testsupport::TempDir dir;
    std::string error;
    {
        host::DataDirLock first;
        ASSERT_TRUE(first.acquire(dir.str(), error)) << error;
        // Taken after the first acquire, so a write made by the refused second one would show as a
        // changed time.
        const auto written = std::filesystem::last_write_time(dir.file(host::DataDirLock::kFileName));

        host::DataDirLock second;
        EXPECT_FALSE(second.acquire(dir.str(), error));
        EXPECT_NE(error.find("already running"), std::string::npos) << error;
        EXPECT_FALSE(second.held());
        EXPECT_EQ(std::filesystem::last_write_time(dir.file(host::DataDirLock::kFileName)), written);
    }
    host::DataDirLock later;
    EXPECT_TRUE(later.acquire(dir.str(), error)) << error;
}

TEST(DataDirLock, UnusableDirectoryIsAnErrorNotACrash) {
    testsupport::TempDir dir;
    std::string error;
    host::DataDirLock lock;
    // Nothing creates this directory, so the lock file has no place to go; the call must return
    // false with a reason.
    EXPECT_FALSE(lock.acquire(dir.str() + "missing/", error));
    EXPECT_NE(error.find("lock file"), std::string::npos) << error;
}

}  // namespace
