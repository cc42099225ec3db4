/*
 * Makes and shapes sample buffers at kRate: it renders decaying sines and noise, designs filters,
 * fades and measures signals, and adds a reverb. Generators return new Mono buffers that are
 * filtered and faded in place, then added into a Stereo by its mix methods. Mixing only adds and
 * nothing here limits the sum, so levels are left to the caller. Filters and the room remember
 * earlier samples: feed them in time order, and give separate signals separate objects.
 */
#include "Dsp.h"

#include <algorithm>

namespace soundgen {

void Stereo::mix(const Mono& src, std::ptrdiff_t at, float gain, float pan, bool wrap) {
    // Maps pan -1..1 to an angle of 0..pi/2, so the squares of the two gains add up to gain
    // squared. At pan 0 the angle is pi/4 and each side gets about 0.707 of the gain.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4;
    const float gl = gain * static_cast<float>(std::cos(angle));
    const float gr = gain * static_cast<float>(std::sin(angle));
    const auto n = static_cast<std::ptrdiff_t>(frames());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.size(); ++i) {
        std::ptrdiff_t j = at + static_cast<std::ptrdiff_t>(i);
        // The remainder of a negative number is negative in C++, hence the second step: with n =
        // 10, j = -3 gives -3, then 7. Sources longer than the buffer simply go round again.
        if (wrap) j = ((j % n) + n) % n;
        else if (j < 0 || j >= n) continue;
        l[static_cast<std::size_t>(j)] += src[i] * gl;
        r[static_cast<std::size_t>(j)] += src[i] * gr;
    }
}

// There is no pan law here, so a gain of 1 adds each channel unchanged, whereas a centred mono
// source loses about 3 dB per side.
void Stereo::mix(const Stereo& src, std::ptrdiff_t at, float gain, bool wrap) {
    const auto n = static_cast<std::ptrdiff_t>(frames());
    if (n == 0) return;
    for (std::size_t i = 0; i < src.frames(); ++i) {
        std::ptrdiff_t j = at + static_cast<std::ptrdiff_t>(i);
        if (wrap) j = ((j % n) + n) % n;
        else if (j < 0 || j >= n) continue;
        l[static_cast<std::size_t>(j)] += src.l[i] * gain;
        r[static_cast<std::size_t>(j)] += src.r[i] * gain;
    }
}

// process() has no a0 term, so the other coefficients are divided by it here.
Biquad Biquad::make(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0_ = b0 / a0;
    f.b1_ = b1 / a0;
    f.b2_ = b2 / a0;
    f.a1_ = a1 / a0;
    f.a2_ = a2 / a0;
    return f;
}

Biquad Biquad::lowPass(double hz, double q) {
    // The cutoff is held at 0.45 of the rate (19845 Hz), which keeps w below pi, where the design
    // would break down. At 0 Hz the gain is exactly 1: both coefficient sums come to 2 - 2c.
    const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double hz, double q) {
    // The same limit as in lowPass; here the numerator sums to zero, so any constant offset is
    // removed.
    const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double hz, double q) {
    // The gain at the centre is 1 whatever q is; a larger q only narrows the band, so filtered
    // noise gets quieter.
    const double w = kTwoPi * std::min(hz, kRate * 0.45) / kRate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w);
    return make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Mono renderModes(const std::vector<Mode>& modes, double seconds, double attackSeconds) {
    Mono out(framesFor(seconds), 0.0f);
    const std::size_t attack = std::max<std::size_t>(1, framesFor(attackSeconds));
    for (const Mode& m : modes) {
        if (m.hz >= kRate * 0.48) continue;  // above what the file can hold
        const double w = kTwoPi * m.hz / kRate;
        // Multiplying by this once per sample brings the envelope to 1/e after decaySeconds,
        // without an exp() call for each sample. decaySeconds must be above zero.
        const double fall = std::exp(-1.0 / (m.decaySeconds * kRate));
        double env = m.amplitude;
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i] += static_cast<float>(env * std::sin(w * static_cast<double>(i) + m.phase));
            env *= fall;
        }
    }
    // The ramp starts at exactly 0, which matters for modes with a phase: their sine starts away
    // from zero and would click. The bound covers buffers shorter than the attack.
    for (std::size_t i = 0; i < std::min(attack, out.size()); ++i)
        out[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / attack));
    return out;
}

// Takes one random number per output sample, so changing the length also changes what later users
// of the same Rng get. The rise is linear and, as attack is at least 1, the first sample is always
// 0.
Mono noiseBurst(Rng& rng, double seconds, double decaySeconds, double attackSeconds) {
    Mono out(framesFor(seconds));
    const double fall = std::exp(-1.0 / (decaySeconds * kRate));
    const std::size_t attack = std::max<std::size_t>(1, framesFor(attackSeconds));
    double env = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double rise = i < attack ? static_cast<double>(i) / attack : 1.0;
        out[i] = static_cast<float>(rng.bipolar() * env * rise);
        env *= fall;
    }
    return out;
}

namespace {

// Rises from 0 at i = 0 through 0.5 halfway and stays just short of 1 at i = n - 1. n must not be
// zero; the loops below never call it then.
double raisedCosine(std::size_t i, std::size_t n) {
    return 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n));
}

}  // namespace

// Each fade is cut to the buffer's length, and where the two overlap their gains multiply. The
// fade-out counts back from the end, so the last sample becomes exactly 0; a length of 0 leaves
// that end untouched.
void fadeEdges(Mono& s, double fadeIn, double fadeOut) {
    const std::size_t in = std::min(s.size(), framesFor(fadeIn));
    const std::size_t out = std::min(s.size(), framesFor(fadeOut));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(raisedCosine(i, in));
    for (std::size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(raisedCosine(i, out));
}

void fadeEdges(Stereo& s, double fadeIn, double fadeOut) {
    fadeEdges(s.l, fadeIn, fadeOut);
    fadeEdges(s.r, fadeIn, fadeOut);
}

void scale(Mono& signal, float gain) {
    for (auto& v : signal) v *= gain;
}

float peak(const Stereo& s) {
    float p = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) p = std::max({p, std::fabs(s.l[i]), std::fabs(s.r[i])});
    return p;
}

double rms(const Stereo& s) {
    if (s.frames() == 0) return 0;
    double sum = 0;
    for (std::size_t i = 0; i < s.frames(); ++i) sum += double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i];
    // The mean is over both channels: a constant 1 on one side with silence on the other gives
    // about 0.707.
    return std::sqrt(sum / (2.0 * static_cast<double>(s.frames())));
}

namespace {

// A feedback delay whose repeats pass through a one-pole low-pass.
class Comb {
public:
    explicit Comb(std::size_t size) : buffer_(size, 0.0f) {}
    float process(float x, float feedback, float damp) {
        const float y = buffer_[pos_];
        // With damp 0 the echo returns unchanged; a larger damp keeps more of the previous value,
        // so high frequencies die faster on each trip.
        store_ = y * (1 - damp) + store_ * damp;
        buffer_[pos_] = x + store_ * feedback;
        pos_ = (pos_ + 1) % buffer_.size();
        return y;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
    float store_ = 0;
};

// Smears the combs' echoes into a denser tail without feeding anything back to the combs.
class Allpass {
public:
    explicit Allpass(std::size_t size) : buffer_(size, 0.0f) {}
    float process(float x) {
        const float b = buffer_[pos_];
        buffer_[pos_] = x + b * 0.5f;
        pos_ = (pos_ + 1) % buffer_.size();
        return b - x;
    }

private:
    std::vector<float> buffer_;
    std::size_t pos_ = 0;
};

// Freeverb's tunings (at 44.1 kHz); the right channel is spread by 23 samples.
constexpr std::size_t kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpassTuning[] = {556, 441, 341, 225};
constexpr std::size_t kSpread = 23;

// Pre-delay, then parallel combs, then allpasses in series, for each side. Both sides hear the
// same mono input; only the spread of the delay lengths makes them differ.
class Room {
public:
    // A roomSize of 0..1 gives a feedback of 0.7..0.98; it must stay below 1 or the tail would
    // grow. The pre-delay is at least one sample because process() takes a remainder by it.
    explicit Room(const ReverbSettings& s)
        : feedback_(static_cast<float>(0.7 + 0.28 * s.roomSize)),
          damp_(static_cast<float>(s.damping * 0.4)),
          width_(static_cast<float>(s.width)),
          preDelay_(std::max<std::size_t>(1, framesFor(s.preDelaySeconds))) {
        for (std::size_t t : kCombTuning) {
            combL_.emplace_back(t);
            combR_.emplace_back(t + kSpread);
        }
        for (std::size_t t : kAllpassTuning) {
            allL_.emplace_back(t);
            allR_.emplace_back(t + kSpread);
        }
        delay_.assign(preDelay_, 0.0f);
    }

    void process(float inL, float inR, float& outL, float& outR) {
        // Reading before writing makes the delay exactly preDelay_ samples: 0.012 s is 529. The
        // small input gain makes up for summing many resonant combs.
        const float in = delay_[pos_];
        delay_[pos_] = (inL + inR) * 0.015f;
        pos_ = (pos_ + 1) % preDelay_;
        float l = 0, r = 0;
        for (auto& c : combL_) l += c.process(in, feedback_, damp_);
        for (auto& c : combR_) r += c.process(in, feedback_, damp_);
        for (auto& a : allL_) l = a.process(l);
        for (auto& a : allR_) r = a.process(r);
        // The two weights add up to 1: width 1 keeps the sides apart, width 0 gives both the same
        // average.
        const float wet1 = 0.5f * (1 + width_), wet2 = 0.5f * (1 - width_);
        outL = l * wet1 + r * wet2;
        outR = r * wet1 + l * wet2;
    }

private:
    float feedback_, damp_, width_;
    std::size_t preDelay_;
    std::vector<Comb> combL_, combR_;
    std::vector<Allpass> allL_, allR_;
    std::vector<float> delay_;
    std::size_t pos_ = 0;
};

}  // namespace

// The result is as long as the input, so a tail survives only as far as the dry buffer ends in
// silence.
Stereo reverb(const Stereo& dry, const ReverbSettings& settings) {
    Room room(settings);
    Stereo wet(dry.frames());
    for (std::size_t i = 0; i < dry.frames(); ++i) room.process(dry.l[i], dry.r[i], wet.l[i], wet.r[i]);
    return wet;
}

Stereo reverbLoop(const Stereo& dry, const ReverbSettings& settings) {
    // After two passes the room is in its steady state; the third pass is the loop as it sounds
    // when it repeats, so its end runs straight into its own start.
    Room room(settings);
    Stereo wet(dry.frames());
    float l = 0, r = 0;
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t i = 0; i < dry.frames(); ++i) {
            room.process(dry.l[i], dry.r[i], l, r);
            if (pass == 2) {
                wet.l[i] = l;
                wet.r[i] = r;
            }
        }
    }
    return wet;
}

}  // namespace soundgen
