// The real program in scripted mode, from a save past the tutorial: a share through Twitter
// saved under shares/, its reward window and the fever fruit offered; then the settings: a new
// name on the grave, music and notifications off, and the switches kept when reopened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "tests/e2e/FinishedTutorialSave.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

using e2e::kStart;

// Design points of the windows' buttons at 640 x 1136 (their layouts are fixed by the windows).
// The node trees go to `GRAVE` and `SETTINGS`.
const char* kScript = R"(wait 7
expect-tag kTagMain
# the share button: the window with the composed picture, then Twitter
tap-tag kTagMain/kTagShareMenu
wait 1.5
expect-tag kTagWindow
screenshot share-window
tap 435 531
wait 0.5
expect-tag kTagShareLoading
screenshot share-loading
# the dialog reports its end; the next once-a-second tick shows the reward
wait 3
expect-tag kTagWindow
screenshot share-reward
tap 430 372
wait 1
screenshot share-fever
# settings: a new name, then music and notifications off
tap-tag kTagMain/kTagSettingMenu
wait 0.5
tap 555 798
wait 0.3
tap 320 650
key backspace
key backspace
key backspace
key backspace
key backspace
type 阿福
tap 320 476
wait 0.3
tap 305 694
tap 305 590
wait 0.2
screenshot settings
tap 585 873
wait 0.5
screenshot grave
dump GRAVE
background
foreground
wait 1
tap-tag kTagMain/kTagSettingMenu
wait 0.5
screenshot settings-reopened
dump SETTINGS
)";

TEST(ShareSettingsE2E, ShareIsSavedRewardedAndSettingsAreKept) {
    const testsupport::ScriptedGame game;
    const auto& data = game.data;
    const auto& shots = game.shots;
    const auto& dir = game.dir;
    ASSERT_TRUE(e2e::writeFinishedTutorialSave((data / "data.plist").string()));
    std::string script = kScript;
    const auto graveDump = (dir.path() / "grave.txt").string(), settingsDump = (dir.path() / "settings.txt").string();
    script.replace(script.find("GRAVE"), 5, graveDump);
    script.replace(script.find("SETTINGS"), 8, settingsDump);
    const auto run = game.run(TOMBVALE_BINARY, kStart, script);
    const std::string output = run.output();
    ASSERT_NE(run.exitCode, -1) << output;
    EXPECT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("missing"), std::string::npos) << output;
    for (const char* shot : {"share-window", "share-loading", "share-reward", "settings", "settings-reopened"})
        EXPECT_GT(std::filesystem::file_size(shots / (std::string(shot) + ".png")), 10000u) << shot;

    // The Twitter share: its message and the composed picture at design size.
    std::vector<std::filesystem::path> saved;
    for (const auto& entry : std::filesystem::directory_iterator(data / "shares")) saved.push_back(entry.path());
    std::sort(saved.begin(), saved.end());
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].extension(), ".png");
    EXPECT_NE(saved[1].filename().string().find("twitter"), std::string::npos);
    const auto message = engine::FileUtils::instance().getStringFromFile(saved[1].string());
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, "无名已经入土，每秒能积0.1德。#来秘密墓园建座坟吧\u3000https://tombvale.example/\n");
    auto picture = engine::Image::load(saved[0].string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 640);
    EXPECT_EQ(picture->height(), 1136);
    // Near its bottom edge the picture shows the game's night-blue band, not the wooden footer.
    const std::uint8_t* pixel = picture->data() + (std::size_t(1112) * 640 + 320) * 4;
    EXPECT_LT(pixel[0], 90);
    EXPECT_GT(pixel[2], pixel[0] + 10);

    // The reward was granted and offered: a fever ran, with no fruit left over from the share.
    const auto save = engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    EXPECT_GT(engine::valueAt(save, "_feverTime").asInt(), kStart);
    EXPECT_GT(engine::valueAt(save, "_snsItemTime").asInt(), kStart);

    // The new name on the grave, the switches kept, and no reminders after the move to the background.
    const auto grave = engine::FileUtils::instance().getStringFromFile(graveDump);
    ASSERT_TRUE(grave);
    for (const char* character : {"text=\"阿\"", "text=\"福\"", "text=\"之\"", "text=\"墓\""})
        EXPECT_NE(grave->find(character), std::string::npos) << character;
    const auto settings = engine::FileUtils::instance().getStringFromFile(settingsDump);
    ASSERT_TRUE(settings);
    EXPECT_NE(settings->find("text=\"阿福\""), std::string::npos);
    const auto stored = engine::FileUtils::instance().getValueMapFromFile((data / "settings.plist").string());
    EXPECT_EQ(engine::valueAt(stored, "bgmKey").asInt(), 0);
    EXPECT_EQ(engine::valueAt(stored, "pushKey").asInt(), 0);
    EXPECT_EQ(engine::valueAt(stored, "formNameKey").asString(), "阿福");
    EXPECT_EQ(output.find("notification 1 in"), std::string::npos) << output;
}

}  // namespace
