// The built sounds, decoded the way the game decodes them (SDL2_mixer at 44.1 kHz stereo).
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Judges the built effects and music by measuring their samples. The suite opens the mixer once
// for all tests, and SetUp confirms its format before each one, because decode relies on that
// sample layout. decode turns a file into a Pcm, which peakOf and rmsDb reduce to the levels the
// tests hold against their limits. Lengths are counted in frames, 44100 to the second.
const std::string kAssets = TOMBVALE_ASSET_DIR;

// Both channels have the same length, since decode adds to them in pairs; frames() relies on that.
struct Pcm {
    std::vector<float> left, right;
    std::size_t frames() const { return left.size(); }
};

class SoundsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_InitSubSystem(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        // Only remembered here; SetUp reports a failure in each test, and teardown closes only
        // what was opened.
        opened_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    void SetUp() override {
        // This comes before the check of the device, so a build without sounds skips even where no
        // audio can be opened.
        if (!std::filesystem::exists(kAssets + "/se/collect.mp3")) GTEST_SKIP() << "sounds not built";
        ASSERT_TRUE(opened_) << Mix_GetError();
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Asks what the mixer really runs at, which need not be what was requested.
        Mix_QuerySpec(&rate, &format, &channels);
        ASSERT_EQ(rate, 44100);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }

    static Pcm decode(const std::string& name) {
        Pcm pcm;
        // Mix_LoadWAV also converts the file to the format of the open device, here 16-bit stereo.
        Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + name).c_str());
        EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        // The expectation above doesn't stop the test. The empty Pcm does, at the caller's
        // assertion on the number of frames.
        if (!chunk) return pcm;
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        // alen is in bytes, and a frame is two channels of two bytes: 176400 bytes are 44100
        // frames, one second.
        const std::size_t frames = chunk->alen / 4;
        for (std::size_t i = 0; i < frames; ++i) {
            // Left and right samples alternate. The division maps them to -1 up to just under 1,
            // so -16384 becomes -0.5.
            pcm.left.push_back(samples[2 * i] / 32768.0f);
            pcm.right.push_back(samples[2 * i + 1] / 32768.0f);
        }
        Mix_FreeChunk(chunk);
        return pcm;
    }

    // The loudest sample of either channel in [from, to). The end is cut to the length of the
    // sound, and an empty range gives 0.
    static float peakOf(const Pcm& p, std::size_t from, std::size_t to) {
        float peak = 0;
        for (std::size_t i = from; i < std::min(to, p.frames()); ++i)
            peak = std::max({peak, std::fabs(p.left[i]), std::fabs(p.right[i])});
        return peak;
    }

    // Level relative to full scale, over both channels. Samples all at 0.1 have a mean square of
    // 0.01, which gives -20 dB. The tiny addend keeps the logarithm finite for silence, at -120
    // dB.
    static double rmsDb(const Pcm& p) {
        double sum = 0;
        for (std::size_t i = 0; i < p.frames(); ++i) sum += p.left[i] * p.left[i] + p.right[i] * p.right[i];
        return 10 * std::log10(sum / (2.0 * static_cast<double>(p.frames())) + 1e-12);
    }

    static bool opened_;
};

bool SoundsTest::opened_ = false;

const char* const kEffects[] = {"se/click",      "se/click2",       "se/save",     "se/popup", "se/move",  "se/collect",
                                "se/collect_up", "se/onigiri_kill", "se/ashiotoo", "se/shine", "se/wanwan"};

struct Track {
    const char* name;
    int bpm;  // every loop is sixteen bars of four beats
};
const Track kTracks[] = {{"bgm/main.mp3", 84},  {"bgm/impediment.mp3", 120}, {"bgm/fever.mp3", 140},
                         {"bgm/story.mp3", 72}, {"bgm/ed.mp3", 63},          {"bgm/op.mp3", 100}};

TEST_F(SoundsTest, EffectsAreAudibleUnclippedAndStartAndEndInSilence) {
    for (const char* effect : kEffects) {
        SCOPED_TRACE(effect);
        const Pcm pcm = decode(std::string(effect) + ".mp3");
        // 2205 frames are 50 ms. The assertion also keeps frames() - 1 below from wrapping round
        // on an empty sound.
        ASSERT_GT(pcm.frames(), 2205u);
        const float peak = peakOf(pcm, 0, pcm.frames());
        EXPECT_GT(peak, 0.2f) << "too quiet to hear over the music";
        EXPECT_LT(peak, 0.95f) << "clips or nearly";
        EXPECT_LT(peakOf(pcm, 0, 1), 0.01f) << "starts with a click";
        EXPECT_LT(peakOf(pcm, pcm.frames() - 1, pcm.frames()), 0.01f) << "is cut off at the end";
    }
}

TEST_F(SoundsTest, TheWoodenFishIsAShortKnockNotATone) {
    const Pcm pcm = decode("se/collect.mp3");
    ASSERT_GT(pcm.frames(), 4410u);
    EXPECT_LT(pcm.frames(), 22050u) << "longer than half a second";
    const float attack = peakOf(pcm, 0, 1323);            // the first 30 ms
    const float later = peakOf(pcm, 6615, pcm.frames());  // from 150 ms on
    EXPECT_LT(later, attack * 0.1f) << "the resonance must die away within a tenth of a second or so";
}

TEST_F(SoundsTest, MusicLoopsAreWholeBarsAndJoinWithoutAJump) {
    for (const Track& track : kTracks) {
        SCOPED_TRACE(track.name);
        const Pcm pcm = decode(track.name);
        // At 84 beats a minute this is 2646000 / 84 = 31500 frames, so the loop must have 31500 *
        // 64 = 2016000. The division leaves no remainder for any tempo in kTracks.
        const std::size_t framesPerBeat = 44100 * 60 / track.bpm;
        EXPECT_EQ(pcm.frames(), framesPerBeat * 4 * 16) << "encoder padding left in, or not whole bars";
        ASSERT_GT(pcm.frames(), 44100u);

        const double level = rmsDb(pcm);
        EXPECT_GT(level, -26.0);
        EXPECT_LT(level, -14.0);
        EXPECT_LT(peakOf(pcm, 0, pcm.frames()), 0.95f);
        EXPECT_GT(peakOf(pcm, 0, 441), 0.005f) << "the loop starts with silence";

        // The step from the last frame to the first must look like any step around it.
        const std::size_t n = pcm.frames();
        for (const auto* channel : {&pcm.left, &pcm.right}) {
            const auto& s = *channel;
            // Reads the channel as a ring. In C++ the remainder of a negative number is not
            // positive, hence the added m: with 100 frames, -1 becomes 99, the last one.
            auto at = [&](std::ptrdiff_t i) {
                const auto m = static_cast<std::ptrdiff_t>(n);
                return s[static_cast<std::size_t>(((i % m) + m) % m)];
            };
            float around = 0;
            // Step 0 is the join itself and must stay out of the maximum it is compared with.
            for (std::ptrdiff_t i = -64; i <= 64; ++i)
                if (i != 0) around = std::max(around, std::fabs(at(i) - at(i - 1)));
            EXPECT_LE(std::fabs(at(0) - at(-1)), around * 1.1f);
        }
    }
}

}  // namespace
