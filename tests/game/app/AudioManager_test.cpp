// The audio manager's switches, track memory and the player's name.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "game/app/AudioManager.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

// Drives the audio manager inside a sandbox that records sound calls, and judges it mostly by the
// engine's call log. Each log entry is one string, the call's name followed by its argument, so a
// test can check what reached the engine, how often and in which order. The log grows through a
// test, so counts cover all calls since its start unless the test clears it.
class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override { audio = AudioManager::getInstance(); }
    // Matches whole entries, so the same call with another file name is not counted.
    static long count(const std::string& call) {
        const auto& log = engine::Audio::instance().callLog();
        return std::count(log.begin(), log.end(), call);
    }
    // Declared before the sandbox, which takes it in its constructor; members are destroyed in
    // reverse, so the directory outlives the sandbox.
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir, {.recordAudio = true}};
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(audio->getFormName(), "无名");
    EXPECT_EQ(audio->getBgm(), 1);
    EXPECT_EQ(audio->getSe(), 1);
    EXPECT_EQ(audio->getPush(), 1);
}

TEST_F(AudioManagerTest, TheSameTrackTwiceStartsOnce) {
    audio->playBgm("bgm/impediment.mp3");
    audio->playBgm("bgm/main.mp3");
    audio->playBgm("bgm/main.mp3");
    EXPECT_EQ(count("playMusic bgm/main.mp3"), 1);
    EXPECT_EQ(audio->getNowPlayBgm(), "bgm/main.mp3");

    // stopBgm keeps the name, so asking for the same track again stays silent.
    audio->stopBgm();
    audio->playBgm("bgm/main.mp3");
    EXPECT_EQ(count("playMusic bgm/main.mp3"), 1);
}

TEST_F(AudioManagerTest, WithMusicOffOnlyTheNameChangesUntilMusicIsOn) {
    // Written straight to the settings, since setBgm(0) would add its own stop and click to the
    // log counted below.
    engine::Settings::instance().setInteger("bgmKey", 0);
    audio->playBgm("bgm/fever.mp3");
    EXPECT_EQ(count("playMusic bgm/fever.mp3"), 0);
    EXPECT_EQ(audio->getNowPlayBgm(), "bgm/fever.mp3");

    // Starts the track that playBgm only remembered while music was off.
    audio->setBgm(1);
    EXPECT_EQ(count("playMusic bgm/fever.mp3"), 1);
    EXPECT_EQ(count("playEffect se/click.mp3"), 1);

    audio->setBgm(0);
    // The click is the last entry, so the stop has to be logged before it.
    EXPECT_EQ(engine::Audio::instance().callLog().back(), "playEffect se/click.mp3");
    EXPECT_EQ(count("stopMusic"), 1);
    audio->resumeBgm();
    EXPECT_EQ(count("resumeMusic"), 0);
}

TEST_F(AudioManagerTest, SwitchesAreStoredAndFlushedAndClickOnlyWithEffectsOn) {
    audio->setSe(0);
    EXPECT_EQ(count("playEffect se/click.mp3"), 0);
    audio->playSound("se/save.mp3");
    EXPECT_EQ(count("playEffect se/save.mp3"), 0);
    audio->setPush(0);
    audio->setFormName("无名");

    // Read back from the file, as the next launch would.
    engine::Settings::instance().reload();
    EXPECT_EQ(audio->getSe(), 0);
    EXPECT_EQ(audio->getPush(), 0);
    EXPECT_EQ(audio->getFormName(), "无名");

    // The click follows the new value: setSe(0) above was silent, setSe(1) is heard once.
    audio->setSe(1);
    EXPECT_EQ(count("playEffect se/click.mp3"), 1);
}

TEST_F(AudioManagerTest, PreloadsEveryTrackAndEffectInOrder) {
    audio->preloadBgm(1);
    audio->preloadSe();
    audio->unloadSe();
    const std::vector<std::string> expected = {
        "setMusicVolume 0.5",
        "preloadMusic bgm/main.mp3",
        "preloadMusic bgm/impediment.mp3",
        "preloadMusic bgm/fever.mp3",
        "preloadMusic bgm/story.mp3",
        "preloadMusic bgm/ed.mp3",
        "setEffectsVolume 0.5",
        "preloadEffect se/click.mp3",
        "preloadEffect se/click2.mp3",
        "preloadEffect se/save.mp3",
        "preloadEffect se/popup.mp3",
        "preloadEffect se/move.mp3",
        "preloadEffect se/collect.mp3",
        "preloadEffect se/collect_up.mp3",
        "preloadEffect se/onigiri_kill.mp3",
        "preloadEffect se/ashiotoo.mp3",
        "preloadEffect se/shine.mp3",
        "preloadEffect se/wanwan.mp3",
    };
    const auto& log = engine::Audio::instance().callLog();
    // 18 expected entries plus one unload for each of the 11 effects make 29. This must be an
    // ASSERT: with a shorter log, begin() + 18 below would run past the end.
    ASSERT_EQ(log.size(), expected.size() + 11);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + expected.size()), expected);
    EXPECT_EQ(log.back(), "unloadEffect se/wanwan.mp3");

    engine::Audio::instance().clearCallLog();
    audio->preloadBgm(0);  // a player who has not seen the opening
    // The opening track comes after the others when the flag is 0; with 1 it was absent from the
    // list above.
    EXPECT_EQ(engine::Audio::instance().callLog().back(), "preloadMusic bgm/op.mp3");
}

}  // namespace
