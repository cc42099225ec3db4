// The desktop's pending notifications and their file.
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "host/NotificationStore.h"
#include "tests/support/TempDir.h"

namespace {

using host::Notification;
using host::NotificationStore;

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
    EXPECT_EQ(reopened.pending(),
              (std::vector<Notification>{{1, "布谷…", 500}, {3, "盗墓者正在盗墓", 2000}}));

    EXPECT_EQ(reopened.takeDue(999), (std::vector<Notification>{{1, "布谷…", 500}}));
    NotificationStore again(file);
    again.load();
    EXPECT_EQ(again.pending(), (std::vector<Notification>{{3, "盗墓者正在盗墓", 2000}}));
}

TEST(NotificationStore, UnreadableFileIsSetAsideNotOverwritten) {
    testsupport::TempDir dir;
    const std::string file = dir.file("notifications.json");
    for (const char* broken : {"{not json", "{\"id\": 1}", "[{\"id\": \"one\", \"text\": \"x\", \"due\": 1}]"}) {
        testsupport::writeFile(file, broken);
        NotificationStore store(file);
        store.load();
        EXPECT_TRUE(store.pending().empty()) << broken;
        EXPECT_EQ(testsupport::readFile(file + ".bad"), broken);
        store.schedule(1, "布谷…", 5);
        EXPECT_NE(testsupport::readFile(file).find("布谷…"), std::string::npos);
    }
}

}  // namespace
