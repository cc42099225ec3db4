/*
 * Checks that settings reach settings.plist in the writable directory only on flush(), and that
 * reload() stands in for a restart by going back to what the file holds. Settings is a singleton,
 * so the fixture gives each test a directory of its own. The last test shows that the store
 * belongs to the current writable directory.
 */
#include <gtest/gtest.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

using engine::FileUtils;
using engine::Settings;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    // Built from dir, so it must be declared after it; members are destroyed in reverse, and the
    // sandbox goes first.
    testsupport::Sandbox sandbox{dir};
};

TEST_F(SettingsTest, PersistsAcrossARestart) {
    auto& s = Settings::instance();
    EXPECT_FALSE(s.hasKey("bgmKey"));
    EXPECT_TRUE(s.getBool("bgmKey", true)) << "defaults apply to missing keys";
    s.setBool("bgmKey", false);
    s.setInteger("pushKey", 3);
    s.setDouble("volume", 0.25);
    s.setString("formNameKey", "守墓人的徒弟");
    s.setString("gone", "x");
    s.remove("gone");
    s.flush();

    s.reload();
    EXPECT_FALSE(s.getBool("bgmKey", true));
    EXPECT_EQ(s.getInteger("pushKey"), 3);
    EXPECT_DOUBLE_EQ(s.getDouble("volume"), 0.25);
    EXPECT_EQ(s.getString("formNameKey"), "守墓人的徒弟");
    EXPECT_FALSE(s.hasKey("gone"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.plist"));
}

TEST_F(SettingsTest, UnflushedChangesAreLostOnRestart) {
    auto& s = Settings::instance();
    s.setInteger("seKey", 1);
    s.flush();
    s.setInteger("seKey", 0);
    // Drops the 0 that was only in memory and brings back the flushed 1.
    s.reload();
    EXPECT_EQ(s.getInteger("seKey"), 1);
}

TEST_F(SettingsTest, ACorruptStoreStartsEmptyAndIsRepairedByFlush) {
    // Cut off inside a tag, so even the key that can be made out is not taken over.
    testsupport::writeFile(dir.file("settings.plist"), "<plist><dict><key>bgmKey</key><tr");
    auto& s = Settings::instance();
    EXPECT_FALSE(s.hasKey("bgmKey"));
    s.setBool("bgmKey", true);
    s.flush();
    s.reload();
    EXPECT_TRUE(s.getBool("bgmKey"));
}

TEST_F(SettingsTest, FollowsTheWritableDirectory) {
    auto& s = Settings::instance();
    s.setString("formNameKey", "一");
    s.flush();
    testsupport::TempDir other;
    FileUtils::instance().setWritablePath(other.str());
    EXPECT_FALSE(s.hasKey("formNameKey"));
    // Switching back finds the value because it was flushed before the move. It also takes the
    // singleton off the second directory before that is deleted.
    FileUtils::instance().setWritablePath(dir.str());
    EXPECT_EQ(s.getString("formNameKey"), "一");
}

}  // namespace
