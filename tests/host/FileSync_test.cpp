// The requests to persist a writable directory that the platform keeps itself (a web page's
// IndexedDB): only changes under it count, one request a frame, one sync at a time.
#include <gtest/gtest.h>

#include "host/FileSync.h"

namespace {

TEST(FileSync, AsksOncePerFrameOnlyForChangesInItsDirectoryAndNeverDuringASync) {
    int asked = 0;
    host::FileSync sync("/data/", [&] { ++asked; });
    sync.request();
    sync.changed("/tmp/page.script");
    sync.changed("/database/x");  // a neighbour whose name starts the same
    sync.request();
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(sync.pending());

    sync.changed("/data/settings.plist");
    sync.changed("/data/save.json");
    sync.request();
    sync.request();
    EXPECT_EQ(asked, 1);              // two changes, one sync
    sync.changed("/data/save.json");  // made while it runs: synced after it
    sync.request();
    EXPECT_EQ(asked, 1);
    sync.synced(true);
    sync.request();
    EXPECT_EQ(asked, 2);
    sync.synced(false);  // the platform retries a failed sync by itself
    sync.request();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(sync.pending());
}

}  // namespace
