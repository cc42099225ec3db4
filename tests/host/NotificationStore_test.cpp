// The desktop's pending notifications and their file.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "host/NotificationStore.h"
#include "tests/support/TempDir.h"

namespace {

using host::Notification;
using host::NotificationStore;

// Drives the store through one file in a temporary directory. A first store schedules and cancels,
// and others opened later on the same path must load what it left; no test calls a save, so the
// changes have to reach the file without one. Unreadable files are then loaded in turn, to see
// where their bytes end up.
TEST(NotificationStore, ScheduleReplacesCancelRemovesAndTheFileKeepsThem) {
    testsupport::TempDir dir;
    const std::string file = dir.file("notifications.json");
    {
        NotificationStore store(file);
        store.load();
        store.schedule(3, "盗墓者正在盗墓", 1000);
        store.schedule(1, "布谷…", 500);
        store.schedule(3, "盗墓者正在盗墓", 2000);  // the same id again replaces it
        store.schedule(2, "叮…", 900);
        store.cancel(2);
        store.cancel(4);  // not pending: nothing happens
    }
    NotificationStore reopened(file);
    reopened.load();
    // Id 3 was scheduled before id 1 but comes after it: the list is not in order of scheduling.
    EXPECT_EQ(reopened.pending(), (std::vector<Notification>{{1, "布谷…", 500}, {3, "盗墓者正在盗墓", 2000}}));

    // At 999 the one due at 500 is taken and the one due at 2000 stays. `reopened` is still alive
    // when `again` loads, so takeDue itself must have written the removal.
    EXPECT_EQ(reopened.takeDue(999), (std::vector<Notification>{{1, "布谷…", 500}}));
    NotificationStore again(file);
    again.load();
    EXPECT_EQ(again.pending(), (std::vector<Notification>{{3, "盗墓者正在盗墓", 2000}}));
}

TEST(NotificationStore, UnreadableFileIsSetAsideNotOverwritten) {
    testsupport::TempDir dir;
    const std::string file = dir.file("notifications.json");
    // Each unreadable file keeps its own copy: the second does not replace the first.
    const std::pair<const char*, const char*> cases[] = {
        {"{not json", ".bad"},
        {"{\"id\": 1}", ".bad-2"},
        {"[{\"id\": \"one\", \"text\": \"x\", \"due\": 1}]", ".bad-3"},
    };
    // The texts fail at different depths: no JSON, an object instead of a list, and a list whose
    // entry has a text as its id.
    for (const auto& [broken, kept] : cases) {
        testsupport::writeFile(file, broken);
        NotificationStore store(file);
        store.load();
        EXPECT_TRUE(store.pending().empty()) << broken;
        EXPECT_EQ(testsupport::readFile(file + kept), broken);
        EXPECT_EQ(testsupport::readFile(file + ".bad"), "{not json");
        store.schedule(1, "布谷…", 5);
        EXPECT_NE(testsupport::readFile(file).find("布谷…"), std::string::npos);
    }
}

}  // namespace
