#pragma once
// Building blocks of the synthesiser: a stereo buffer, a seeded random source, filters and a reverb.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

inline std::size_t framesFor(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }

// Equal temperament from MIDI note numbers (69 = A4 = 440 Hz).
inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline float dbToGain(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// Deterministic noise: the same seed always gives the same sound.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }                                           // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

using Mono = std::vector<float>;

struct Stereo {
    std::vector<float> l, r;
    Stereo() = default;
    explicit Stereo(std::size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    std::size_t frames() const { return l.size(); }

    // Mixes `src` in at frame `at` with constant-power panning (-1 left .. 1 right).
    // With `wrap`, whatever runs past the end continues at the start (a seamless loop).
    void mix(const Mono& src, std::ptrdiff_t at, float gain, float pan, bool wrap = false);
    void mix(const Stereo& src, std::ptrdiff_t at, float gain, bool wrap = false);
};

// Robert Bristow-Johnson's biquads.
class Biquad {
public:
    static Biquad lowPass(double hz, double q = 0.7071);
    static Biquad highPass(double hz, double q = 0.7071);
    static Biquad bandPass(double hz, double q);
    float process(float x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return static_cast<float>(y);
    }
    void run(Mono& signal) {
        for (auto& s : signal) s = process(s);
    }

private:
    static Biquad make(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A damped sine: one mode of a struck body (wood, bell, drum skin).
struct Mode {
    double hz;
    double amplitude;
    double decaySeconds;  // time to fall to 1/e
    double phase = 0;
};
// Sum of modes over `seconds`, with a short raised-cosine attack so the start never clicks.
Mono renderModes(const std::vector<Mode>& modes, double seconds, double attackSeconds = 0.0015);

// Short noise burst, shaped by an exponential decay.
Mono noiseBurst(Rng& rng, double seconds, double decaySeconds, double attackSeconds = 0.0005);

// Raised-cosine fades at the start and end (lengths in seconds).
void fadeEdges(Mono& signal, double fadeIn, double fadeOut);
void fadeEdges(Stereo& signal, double fadeIn, double fadeOut);

void scale(Mono& signal, float gain);
float peak(const Stereo& s);
double rms(const Stereo& s);

// A small Freeverb-style room; returns only the wet signal.
struct ReverbSettings {
    double roomSize = 0.8;  // 0..1, longer tail when larger
    double damping = 0.4;   // 0..1, darker when larger
    double width = 1.0;
    double preDelaySeconds = 0.012;
};
Stereo reverb(const Stereo& dry, const ReverbSettings& settings);
// The same for a loop: the room is run over several repetitions so its tail wraps into the start.
Stereo reverbLoop(const Stereo& dry, const ReverbSettings& settings);

}  // namespace soundgen
