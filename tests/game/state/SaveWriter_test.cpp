// The save's writer thread: saves never wait for the disk, only the newest of the waiting
// ones is written, a collection's save waits its gap and anything else goes first, and
// nothing queued is dropped when the writer is flushed or goes away. Then the same through
// DataManager: a burst of collections is one write, a purchase right after is on disk at once.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "game/state/SaveWriter.h"
#include "tests/game/state/StateFixture.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A disk that writes down what it was given, and can be held up until released.
struct FakeDisk {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> writes;
    std::vector<Clock::time_point> times;
    std::vector<std::thread::id> threads;
    bool held = false;
    bool failNext = false;
    int entered = 0;

    SaveWriter::Write write() {
        return [this](const SaveWriter::Save& save) {
            std::unique_lock<std::mutex> lock(mutex);
            ++entered;
            changed.notify_all();
            changed.wait(lock, [this] { return !held; });
            writes.push_back(save.text);
            times.push_back(Clock::now());
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
            return std::exchange(failNext, false) ? ENOSPC : 0;
        };
    }
    void hold(bool on) {
        std::lock_guard<std::mutex> lock(mutex);
        held = on;
        changed.notify_all();
    }
    bool waitEntered(int n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return entered >= n; });
    }
    // Waits (up to a few seconds) until `n` writes are done.
    bool waitFor(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, 5s, [&] { return writes.size() >= n; });
    }
    std::vector<std::string> written() {
        std::lock_guard<std::mutex> lock(mutex);
        return writes;
    }
};

struct Reports {
    std::vector<std::pair<int, std::int64_t>> seen;  // error, savedAt
    SaveWriter::Written written() {
        return [this](int error, std::int64_t at) { seen.emplace_back(error, at); };
    }
};

TEST(SaveWriterTest, SavesNeverWaitForTheDiskAndOnlyTheNewestWaitingOneIsWritten) {
    FakeDisk disk;
    Reports reports;
    SaveWriter writer(disk.write(), reports.written(), 10s);
    disk.hold(true);
    writer.submit({"data.plist", "first", 1, 1}, false);
    ASSERT_TRUE(disk.waitEntered(1));
    // The first write is under way and stuck: the next saves still return at once.
    writer.submit({"data.plist", "second", 2, 2}, false);
    writer.submit({"data.plist", "third", 3, 3}, true);
    EXPECT_TRUE(writer.busy());
    disk.hold(false);
    writer.flush();
    EXPECT_FALSE(writer.busy());
    EXPECT_EQ(disk.written(), (std::vector<std::string>{"first", "third"}));
    // Reported on the thread that flushed, oldest first; the writes ran on another one.
    EXPECT_EQ(reports.seen, (std::vector<std::pair<int, std::int64_t>>{{0, 1}, {0, 3}}));
    EXPECT_NE(disk.threads.front(), std::this_thread::get_id());
}

TEST(SaveWriterTest, ACollectionWaitsItsGapAndAnyOtherSaveGoesFirst) {
    FakeDisk disk;
    Reports reports;
    {
        SaveWriter writer(disk.write(), reports.written(), 300ms);
        writer.submit({"data.plist", "purchase", 1, 1}, false);
        ASSERT_TRUE(disk.waitFor(1));
        // A collection after a write waits for the gap, then goes by itself: the newest one.
        writer.submit({"data.plist", "collection 1", 2, 2}, true);
        writer.submit({"data.plist", "collection 2", 3, 3}, true);
        ASSERT_TRUE(disk.waitFor(2));
        EXPECT_GE(disk.times[1] - disk.times[0], 250ms);
        EXPECT_EQ(disk.written().back(), "collection 2");
    }
    // A collection waiting (here for a minute) when a save that must not wait comes: that one
    // is written at once, in its place.
    SaveWriter writer(disk.write(), reports.written(), 60s);
    writer.submit({"data.plist", "purchase", 4, 4}, false);
    ASSERT_TRUE(disk.waitFor(3));
    writer.submit({"data.plist", "collection 3", 5, 5}, true);
    writer.submit({"data.plist", "robber", 6, 6}, false);
    ASSERT_TRUE(disk.waitFor(4));
    EXPECT_EQ(disk.written().back(), "robber");
    writer.flush();
    EXPECT_EQ(disk.written().size(), 4u);
}

TEST(SaveWriterTest, FlushAndTheEndWriteWhatWaitsAndFailuresAreReported) {
    FakeDisk disk;
    Reports reports;
    {
        SaveWriter writer(disk.write(), reports.written(), 10s);
        disk.failNext = true;
        writer.submit({"data.plist", "full disk", 1, 1}, false);
        ASSERT_TRUE(disk.waitFor(1));
        writer.submit({"data.plist", "collection", 2, 2}, true);  // would wait ten seconds
        writer.flush();                                           // but not when flushed
        EXPECT_EQ(reports.seen, (std::vector<std::pair<int, std::int64_t>>{{ENOSPC, 1}, {0, 2}}));
        writer.submit({"data.plist", "last collection", 3, 3}, true);
    }  // the writer goes: what waited is written first, and no one is told
    EXPECT_EQ(disk.written(), (std::vector<std::string>{"full disk", "collection", "last collection"}));
    EXPECT_EQ(reports.seen.size(), 2u);
}

}  // namespace

namespace statetest {
namespace {

TEST_F(StateTest, ABurstOfCollectionsIsOneWriteAndAPurchaseRightAfterIsOnDiskAtOnce) {
    finishTutorial();
    auto points = [&] { return engine::valueAt(savedMap(), "_point").asString(); };
    dm->addCurrentPoint(20);
    dm->saveSoon();  // nothing written for a while: at once
    EXPECT_EQ(points(), "20");
    dm->addCurrentPoint(20);
    dm->saveSoon();  // a few seconds to wait
    dm->addCurrentPoint(20);
    dm->saveSoon();
    const auto file = engine::FileUtils::instance().getValueMapFromFile(savePath());
    EXPECT_EQ(engine::valueAt(file, "_point").asString(), "20");  // still the first

    dm->usePoint(10);  // a purchase saves at once, with the collections before it
    const auto deadline = Clock::now() + 2s;
    std::string onDisk;
    while (Clock::now() < deadline) {
        onDisk = engine::valueAt(engine::FileUtils::instance().getValueMapFromFile(savePath()), "_point").asString();
        if (onDisk == "50") break;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(onDisk, "50");
}

}  // namespace
}  // namespace statetest
