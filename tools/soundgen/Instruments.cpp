/*
 * Synthesises single notes and drum hits as mono buffers. Struck sounds are sums of decaying modes
 * from renderModes, often with a filtered noise burst added for the strike; the plucked string,
 * the pad and the deeper drums are computed sample by sample. A gentle start and a fade or release
 * at the end keep the edges free of clicks. Functions that take an Rng advance it, so the order of
 * calls and the note lengths affect the sound of whatever is made next from the same generator.
 */
#include "Instruments.h"

#include <algorithm>

namespace soundgen {
namespace {

// Time constant (to 1/e) for a fall of 60 dB in `seconds`.
double tauFor60dB(double seconds) { return seconds / 6.9078; }

// Forces the first sample to 0 and reaches full level after `seconds`. The lower limit of one
// sample keeps the division valid.
void attackRamp(Mono& s, double seconds) {
    const std::size_t n = std::min(s.size(), std::max<std::size_t>(1, framesFor(seconds)));
    for (std::size_t i = 0; i < n; ++i)
        s[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(n)));
}

// Grows dst when src is longer, so a layer is never cut off; a shorter src leaves the rest of dst
// as it was.
void addInto(Mono& dst, const Mono& src, float gain) {
    if (dst.size() < src.size()) dst.resize(src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[i] += src[i] * gain;
}

}  // namespace

// A Karplus-Strong string: a loop about one period long is filled with noise, then read, averaged
// and damped over and over, which leaves a decaying tone at `hz`.
Mono pluck(double hz, double seconds, double brightness, double ringSeconds, Rng& rng) {
    Mono out(framesFor(seconds), 0.0f);
    // The loop delay is the line plus half a sample for the averaging filter plus the allpass.
    const double delay = kRate / hz - 0.5;
    // Whole samples go to the line and the fraction to the allpass, since rounding would put high
    // notes out of tune. At 440 Hz the delay is 99.73: n = 99, frac = 0.73.
    auto n = static_cast<std::size_t>(delay);
    double frac = delay - static_cast<double>(n);
    // At 600 Hz the delay is 73.0, and frac = 0 would make c = 1, an allpass that never settles.
    // Moving one sample over gives n = 72, frac = 1 and c = 0 with the same total delay.
    if (frac < 0.2 && n > 2) {  // keep the allpass coefficient well inside (-1, 1)
        --n;
        frac += 1.0;
    }
    const double c = (1 - frac) / (1 + frac);
    std::vector<double> line(n);
    // Excitation: noise softened by a one-pole filter (darker for a softer finger), without DC.
    const double a = 0.08 + 0.85 * std::clamp(brightness, 0.0, 1.0);
    double lp = 0, mean = 0;
    for (auto& v : line) {
        lp += a * (rng.bipolar() - lp);
        v = lp;
        mean += lp;
    }
    // The averaging filter passes a constant offset untouched, so without this it would linger
    // under the note as long as the fundamental.
    mean /= static_cast<double>(n);
    // The tiny start value avoids a division by zero; scaling to a peak of 1 keeps dark and bright
    // plucks starting equally strong.
    double biggest = 1e-9;
    for (auto& v : line) {
        v -= mean;
        biggest = std::max(biggest, std::fabs(v));
    }
    for (auto& v : line) v /= biggest;

    // The loop runs about hz times a second, so this factor reaches 0.001 (-60 dB) after
    // ringSeconds. At 440 Hz and 2 s that is 880 trips at about 0.992 each. Upper partials fade
    // sooner, through the averaging.
    const double loss = std::exp(std::log(0.001) / (ringSeconds * hz));
    double previous = 0, apIn = 0, apOut = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t idx = i % n;
        const double x = line[idx];
        const double averaged = 0.5 * (x + previous);
        previous = x;
        // A first-order allpass: it delays by the fraction but leaves the level alone, so only the
        // averaging and `loss` shape the decay.
        const double y = c * averaged + apIn - c * apOut;
        apIn = averaged;
        apOut = y;
        line[idx] = y * loss;
        out[i] = static_cast<float>(x * 0.5);
    }
    // The cutoff follows the pitch, so low strings are darker; from about 643 Hz up it stays at
    // 9000.
    Biquad warm = Biquad::lowPass(std::min(9000.0, hz * 14));
    warm.run(out);
    attackRamp(out, 0.002);
    fadeEdges(out, 0, 0.04);
    return out;
}

// The partials are deliberately not whole multiples of hz, which gives the metallic colour.
// Brightness scales only the upper three, and those die away first. For high notes renderModes
// drops what does not fit: at 2500 Hz the top partial would be 22332 Hz.
Mono bell(double hz, double ringSeconds, double brightness) {
    const double tau = tauFor60dB(ringSeconds);
    const double b = std::clamp(brightness, 0.0, 1.5);
    std::vector<Mode> modes = {
        {hz, 1.0, tau},
        {hz + 0.9, 0.25, tau * 0.9},  // a slow shimmer against the fundamental
        {hz * 2.0, 0.07, tau * 0.45},
        {hz * 2.756, 0.28 * b, tau * 0.3},
        {hz * 5.404, 0.10 * b, tau * 0.14},
        {hz * 8.933, 0.04 * b, tau * 0.07},
    };
    Mono out = renderModes(modes, ringSeconds, 0.001);
    fadeEdges(out, 0, std::min(0.2, ringSeconds * 0.25));
    return out;
}

// The partial an octave below outlasts the rest, and the pair at hz and hz * 1.003 beats slowly,
// 0.6 times a second at 200 Hz. With its longer decay the low partial is only 50 dB down at the
// end, so the fade has to finish it.
Mono templeBell(double hz, double ringSeconds) {
    const double tau = tauFor60dB(ringSeconds);
    std::vector<Mode> modes = {
        {hz * 0.5, 0.6, tau * 1.2},  {hz, 0.8, tau},
        {hz * 1.003, 0.4, tau},      {hz * 1.19, 0.3, tau * 0.7},
        {hz * 1.5, 0.18, tau * 0.5}, {hz * 2.0, 0.28, tau * 0.45},
        {hz * 2.51, 0.1, tau * 0.3}, {hz * 3.01, 0.05, tau * 0.2},
    };
    Mono out = renderModes(modes, ringSeconds, 0.004);
    fadeEdges(out, 0, std::min(0.4, ringSeconds * 0.25));
    return out;
}

// `seconds` is the time until the release begins, so the buffer is longer by releaseSeconds. Three
// slightly detuned voices, each with its own vibrato and random phases, drift against each other
// and avoid a static tone.
Mono pad(double hz, double seconds, double attackSeconds, double releaseSeconds, double warmth, Rng& rng) {
    Mono out(framesFor(seconds + releaseSeconds), 0.0f);
    const double detuneCents[] = {-7.0, 0.0, 6.0};
    const double ceiling = 4500.0;
    for (double cents : detuneCents) {
        const double base = hz * std::pow(2.0, cents / 1200.0);
        const double lfoHz = rng.range(0.15, 0.45);
        const double lfoPhase = rng.range(0, kTwoPi);
        std::vector<double> phases;
        std::vector<double> amps;
        // At 440 Hz the ceiling leaves 10 partials. A note above it gets none and comes out
        // silent.
        for (int k = 1; k <= 12 && base * k < ceiling; ++k) {
            phases.push_back(rng.range(0, kTwoPi));
            amps.push_back(1.0 / std::pow(k, 1.4 + warmth));
        }
        double phase = 0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double vibrato = 1.0 + 0.0012 * std::sin(kTwoPi * lfoHz * t + lfoPhase);
            // Phase is accumulated rather than computed from t, so vibrato bends the pitch without
            // jumps.
            phase += kTwoPi * base * vibrato / kRate;
            double v = 0;
            for (std::size_t k = 0; k < amps.size(); ++k)
                v += amps[k] * std::sin(phase * static_cast<double>(k + 1) + phases[k]);
            out[i] += static_cast<float>(v / 3.0);
        }
    }
    // Slow swell and release.
    const std::size_t attack = std::max<std::size_t>(1, framesFor(attackSeconds));
    const std::size_t hold = framesFor(seconds);
    // Taking the smaller value prevents an unsigned wrap-around, and the minimum of 1 a division
    // by zero.
    const std::size_t release = std::max<std::size_t>(1, out.size() - std::min(hold, out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
        double env = 1.0;
        if (i < attack) env = 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / static_cast<double>(attack));
        // Multiplied into the swell rather than replacing it, so a release that starts before the
        // attack is over does not jump in level.
        if (i >= hold) env *= 0.5 + 0.5 * std::cos(kPi * static_cast<double>(i - hold) / static_cast<double>(release));
        out[i] *= static_cast<float>(env);
    }
    Biquad soft = Biquad::lowPass(std::min(3200.0, hz * (5.0 - 2.0 * warmth)));
    soft.run(out);
    return out;
}

// The upper partials last only a fraction of the fundamental's time, so they are heard as the
// mallet's knock and leave an almost pure tone.
Mono marimba(double hz, double ringSeconds) {
    const double tau = tauFor60dB(ringSeconds);
    std::vector<Mode> modes = {
        {hz, 1.0, tau},
        {hz * 3.93, 0.22, tau * 0.22},
        {hz * 9.2, 0.05, tau * 0.06},
    };
    Mono out = renderModes(modes, ringSeconds, 0.0015);
    fadeEdges(out, 0, std::min(0.1, ringSeconds * 0.2));
    return out;
}

Mono softBass(double hz, double seconds, Rng& rng) {
    // The extra 0.08 s holds the fade, so the note keeps sounding for the full `seconds`. The mode
    // decays are fixed times, so a longer note does not ring more slowly.
    const double length = seconds + 0.08;
    std::vector<Mode> modes = {{hz, 1.0, 0.7}, {hz * 2, 0.22, 0.25}, {hz * 3, 0.06, 0.12}};
    Mono out = renderModes(modes, length, 0.006);
    addInto(out, pluck(hz, length, 0.25, 2.0, rng), 0.6f);
    out.resize(framesFor(length));
    fadeEdges(out, 0, 0.08);
    return out;
}

// `pitch` is a factor, not a frequency: 1.0 puts the main mode at 520 Hz and moves the strike's
// band with it.
Mono woodenFish(double pitch, Rng& rng) {
    const double base = 520.0 * pitch;
    // The hollow body: the cavity below, the shell's first modes above, all short-lived.
    std::vector<Mode> modes = {
        {base * 0.46, 0.45, 0.065, 0.3}, {base, 1.00, 0.045, 0.0},        {base * 1.47, 0.20, 0.028, 0.9},
        {base * 2.31, 0.30, 0.016, 1.1}, {base * 3.98, 0.12, 0.008, 2.0}, {base * 6.10, 0.05, 0.004, 0.7},
    };
    const double seconds = 0.34;
    Mono out = renderModes(modes, seconds, 0.0012);
    // The strike itself: a tiny burst of wooden noise, darker than a click.
    Mono strike = noiseBurst(rng, 0.02, 0.0015, 0.0004);
    Biquad body = Biquad::bandPass(base * 1.6, 1.1);
    body.run(strike);
    Biquad dark = Biquad::lowPass(4200);
    dark.run(strike);
    addInto(out, strike, 0.55f);
    // Runs after the strike is added, so it rounds off body and strike together.
    Biquad soften = Biquad::lowPass(6500);
    soften.run(out);
    fadeEdges(out, 0, 0.05);
    return out;
}

Mono softKick(double punch) {
    const double seconds = 0.4;
    Mono out(framesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The pitch drops from 123 Hz towards 48 Hz within a few hundredths of a second, which is
        // heard as the beat. `punch` changes only the level.
        const double hz = 48 + 75 * std::exp(-t / 0.03);
        phase += kTwoPi * hz / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.11) * (0.8 + 0.2 * punch));
    }
    attackRamp(out, 0.002);
    fadeEdges(out, 0, 0.05);
    return out;
}

Mono taiko(double hz, Rng& rng) {
    const double seconds = 0.7;
    Mono out(framesFor(seconds));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Starts at 1.6 times hz and settles on it, like a skin slackening after the blow.
        const double f = hz * (1 + 0.6 * std::exp(-t / 0.02));
        phase += kTwoPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase) * std::exp(-t / 0.2));
    }
    Mono skin = noiseBurst(rng, 0.08, 0.012, 0.0008);
    Biquad tone = Biquad::bandPass(hz * 3, 1.5);
    tone.run(skin);
    addInto(out, skin, 0.5f);
    // Applied after the skin noise is mixed in, so both share one soft start.
    attackRamp(out, 0.002);
    fadeEdges(out, 0, 0.08);
    return out;
}

Mono shaker(Rng& rng, double seconds) {
    // Rise, decay and final fade are all fractions of `seconds`, so a longer shake keeps its
    // shape.
    Mono out = noiseBurst(rng, seconds, seconds * 0.35, seconds * 0.25);
    Biquad high = Biquad::highPass(5500);
    high.run(out);
    Biquad top = Biquad::lowPass(11000);
    top.run(out);
    fadeEdges(out, 0, seconds * 0.3);
    return out;
}

// The low mode at about half of hz rings longest and gives the hollow body; the noise tick lies
// well within the 0.18 s, so the length stays unchanged.
Mono woodBlock(double hz, Rng& rng) {
    std::vector<Mode> modes = {{hz, 1.0, 0.028}, {hz * 2.72, 0.3, 0.01}, {hz * 0.52, 0.25, 0.035}};
    Mono out = renderModes(modes, 0.18, 0.0008);
    Mono tick = noiseBurst(rng, 0.01, 0.001, 0.0003);
    Biquad band = Biquad::bandPass(hz * 1.8, 1.4);
    band.run(tick);
    addInto(out, tick, 0.35f);
    fadeEdges(out, 0, 0.03);
    return out;
}

Mono fingerCymbal(double hz) {
    const double tau = tauFor60dB(1.4);
    std::vector<Mode> modes = {
        {hz, 0.6, tau}, {hz * 1.51, 0.5, tau * 0.8}, {hz * 2.43, 0.35, tau * 0.6}, {hz * 3.32, 0.2, tau * 0.4}};
    Mono out = renderModes(modes, 1.4, 0.0008);
    fadeEdges(out, 0, 0.3);
    return out;
}

}  // namespace soundgen
