/*
 * Plays one fixed sequence of sound calls with a dummy device and again with no device, and checks
 * that the caller sees the same music state, call log and list of missing sounds both times. Each
 * test starts with a temporary folder holding one real sound, made by writing a small WAV by hand,
 * and ends by closing the audio singleton. The driver is chosen through an environment variable,
 * which has to be set before the device is opened. A last test leaves out the explicit open and
 * closes the device in between, to show that playing opens it on demand.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

using engine::Audio;

namespace {

// A short, valid 16-bit stereo WAV of silence.
void writeSilentWav(const std::string& path) {
    // A tenth of a second at 44100 Hz. A frame is two channels of two bytes, so the data takes
    // 4410 * 4 = 17640 bytes.
    const std::uint32_t frames = 4410, dataBytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, two channels, sample rate, bytes per second, bytes
    // per frame and bits per sample. The rates and sizes must agree with the frame size used
    // above.
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(std::string(dataBytes, '\0').data(), dataBytes);
}

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sounds are asked for by relative name, so the temporary folder has to be the search
        // path.
        engine::FileUtils::instance().setSearchPaths({dir.str()});
        std::filesystem::create_directories(dir.path() / "se");
        writeSilentWav(dir.file("se/tap.wav"));
    }
    void TearDown() override { Audio::instance().close(); }

    // Runs the same sequence the game would and checks what every caller can rely on.
    void playTheGame() {
        auto& a = Audio::instance();
        a.preloadEffect("se/tap.wav");
        a.preloadEffect("se/none.mp3");
        a.preloadMusic("bgm/none.mp3");
        a.playMusic("bgm/none.mp3");
        EXPECT_TRUE(a.isMusicPlaying()) << "music state is tracked even when nothing is heard";
        EXPECT_EQ(a.currentMusic(), "bgm/none.mp3");
        a.pauseMusic();
        EXPECT_FALSE(a.isMusicPlaying());
        a.resumeMusic();
        EXPECT_TRUE(a.isMusicPlaying());
        a.setMusicVolume(0.5f);
        a.setEffectsVolume(0.25f);
        // The id depends on the device: without one it is -1. It is kept so that the expected log
        // below fits both cases.
        int id = a.playEffect("se/tap.wav");
        a.stopEffect(id);
        // A missing file gives -1 even when a device is open.
        EXPECT_EQ(a.playEffect("se/none.mp3"), -1);
        a.playEffect("se/none.mp3");
        a.stopAllEffects();
        a.unloadEffect("se/tap.wav");
        a.stopMusic();
        EXPECT_FALSE(a.isMusicPlaying());

        // Only calls that ask for something to be done are logged: the isMusicPlaying() and
        // currentMusic() queries above leave no entry, and neither does open(). Calls for missing
        // files are logged like the others.
        const std::vector<std::string> expected{"preloadEffect se/tap.wav",
                                                "preloadEffect se/none.mp3",
                                                "preloadMusic bgm/none.mp3",
                                                "playMusic bgm/none.mp3",
                                                "pauseMusic",
                                                "resumeMusic",
                                                "setMusicVolume 0.5",
                                                "setEffectsVolume 0.25",
                                                "playEffect se/tap.wav",
                                                "stopEffect " + std::to_string(id),
                                                "playEffect se/none.mp3",
                                                "playEffect se/none.mp3",
                                                "stopAllEffects",
                                                "unloadEffect se/tap.wav",
                                                "stopMusic"};
        EXPECT_EQ(a.callLog(), expected);
        // The missing effect was requested three times and the missing music twice, yet each has
        // one entry.
        EXPECT_EQ(engine::missingAssets(), (std::set<std::string>{"sound: se/none.mp3", "sound: bgm/none.mp3"}))
            << "each missing sound is reported once";
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir, {.recordAudio = true}};
};

TEST_F(AudioTest, DummyDeviceWorksAndLogsEveryCall) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(Audio::instance().open());
    playTheGame();
}

TEST_F(AudioTest, NoDeviceAtAllStaysSilentAndLogsEveryCall) {
    // SDL knows no driver of this name, so opening fails just as on a machine without sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::instance().open());
    EXPECT_FALSE(Audio::instance().hasDevice());
    playTheGame();
    // This file does exist, so the -1 comes from the missing device alone.
    EXPECT_EQ(Audio::instance().playEffect("se/tap.wav"), -1);
    // The environment belongs to the whole process, so a working driver is put back for later
    // tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST_F(AudioTest, OpensLazilyAndSurvivesReopening) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& a = Audio::instance();
    EXPECT_GE(a.playEffect("se/tap.wav"), 0) << "the first call opens the device";
    EXPECT_TRUE(a.hasDevice());
    a.close();
    EXPECT_FALSE(a.hasDevice());
    // Playing after close() opens the device again and loads the sound anew.
    EXPECT_GE(a.playEffect("se/tap.wav"), 0);
}

}  // namespace
