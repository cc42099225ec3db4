// The eleven sound effects. Short, soft and warm: they are heard hundreds of times.
#include <algorithm>

#include "Instruments.h"
#include "Master.h"
#include "Score.h"
#include "Sounds.h"

namespace soundgen {
namespace {

// A little air around a dry sound, so it sits in the same night as the music; then the
// effect's level.
Stereo finishInRoom(const Stereo& dry, double roomSize, float wet, double loudnessDb) {
    ReverbSettings room;
    room.roomSize = roomSize;
    room.damping = 0.55;
    Stereo out = dry;
    out.mix(reverb(dry, room), 0, wet);
    finishEffect(out, loudnessDb);
    return out;
}

// A burst of noise narrowed to one band: a tick on wood, grass under a paw.
Mono bandNoise(Rng& rng, double seconds, double decay, double attack, double bandHz, double q) {
    Mono noise = noiseBurst(rng, seconds, decay, attack);
    Biquad band = Biquad::bandPass(bandHz, q);
    band.run(noise);
    return noise;
}

double hz(const char* pitch) { return midiToHz(parsePitch(pitch)); }

Stereo click() {
    // A light tap on a wooden plaque: a short pitched tick with a warm body under it.
    Rng rng(101);
    Stereo s(framesFor(0.12));
    s.mix(renderModes({{1650, 1.0, 0.0065}, {2750, 0.3, 0.0035, 1.0}, {820, 0.45, 0.013, 0.4}}, 0.12, 0.0006), 0, 1.0f,
          0);
    s.mix(bandNoise(rng, 0.01, 0.0012, 0.0003, 3200, 1.0), 0, 0.3f, 0);
    return finishInRoom(s, 0.25, 0.6f, -9);
}

Stereo click2() {
    // The same plaque, lower and softer: closing a window, a second choice.
    Rng rng(102);
    Stereo s(framesFor(0.14));
    s.mix(renderModes({{960, 1.0, 0.010}, {1580, 0.3, 0.005, 0.7}, {500, 0.4, 0.02, 0.2}}, 0.14, 0.0008), 0, 1.0f, 0);
    s.mix(bandNoise(rng, 0.012, 0.0015, 0.0004, 2000, 1.0), 0, 0.22f, 0);
    return finishInRoom(s, 0.25, 0.6f, -11);
}

Stereo save() {
    // Two small bells a fifth apart, over a soft wooden note: something was bought.
    Stereo s(framesFor(1.3));
    s.mix(marimba(hz("e5"), 0.6), 0, 0.45f, 0);
    s.mix(bell(hz("e6"), 0.9, 0.8), 0, 0.7f, -0.25f);
    s.mix(bell(hz("b6"), 1.1, 0.8), static_cast<std::ptrdiff_t>(framesFor(0.085)), 0.6f, 0.25f);
    return finishInRoom(s, 0.55, 0.9f, -5);
}

Stereo popup() {
    // A soft "pwip" that rises into a tiny chime: a picture slides in.
    Stereo s(framesFor(0.6));
    Mono sweep(framesFor(0.22));
    double phase = 0;
    for (std::size_t i = 0; i < sweep.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 360 + 420 * (1 - std::exp(-t / 0.05));
        phase += kTwoPi * f / kRate;
        const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.055);
        sweep[i] = static_cast<float>((std::sin(phase) + 0.15 * std::sin(2 * phase)) * env);
    }
    fadeEdges(sweep, 0, 0.03);
    s.mix(sweep, 0, 0.8f, 0);
    s.mix(bell(hz("a6"), 0.45, 0.5), static_cast<std::ptrdiff_t>(framesFor(0.055)), 0.25f, 0.1f);
    return finishInRoom(s, 0.4, 0.6f, -7);
}

Stereo move() {
    // A quick harp run up the scale: the reward-video window opens.
    Rng rng(105);
    Stereo s(framesFor(1.5));
    const char* run[] = {"d5", "e5", "f#5", "a5", "b5", "d6", "e6"};
    for (int i = 0; i < 7; ++i) {
        const float pan = -0.5f + static_cast<float>(i) / 6.0f;
        s.mix(pluck(hz(run[i]), 1.2, 0.6, 1.4, rng), static_cast<std::ptrdiff_t>(framesFor(0.04 * i)),
              0.55f + 0.05f * static_cast<float>(i), pan);
    }
    s.mix(bell(hz("e7"), 0.8, 0.4), static_cast<std::ptrdiff_t>(framesFor(0.28)), 0.12f, 0.4f);
    return finishInRoom(s, 0.6, 0.8f, -6);
}

Stereo collect() {
    // The wooden fish: the sound of every tap. A hollow knock with a brief resonance, no edge.
    Rng rng(106);
    Stereo s(framesFor(0.38));
    s.mix(woodenFish(1.0, rng), 0, 1.0f, 0);
    // Only a touch of room: fast tapping must not smear into a wash.
    return finishInRoom(s, 0.2, 0.18f, -5);
}

Stereo collectUp() {
    // Twenty souls rise: a bright run of bells up the scale and a shimmer.
    Stereo s(framesFor(1.6));
    s.mix(marimba(hz("d5"), 0.8), 0, 0.4f, 0);
    const char* run[] = {"d6", "f#6", "a6", "d7"};
    for (int i = 0; i < 4; ++i)
        s.mix(bell(hz(run[i]), 1.0 + 0.15 * i, 0.7), static_cast<std::ptrdiff_t>(framesFor(0.05 * i)), 0.55f,
              -0.3f + 0.2f * static_cast<float>(i));
    s.mix(fingerCymbal(hz("a7")), static_cast<std::ptrdiff_t>(framesFor(0.2)), 0.06f, 0.3f);
    return finishInRoom(s, 0.6, 0.9f, -4);
}

Stereo onigiriKill() {
    // The robber is chased off: a comic bonk, then a whistle sliding down and away.
    Rng rng(108);
    Stereo s(framesFor(1.0));
    s.mix(woodBlock(330, rng), 0, 0.8f, 0);
    s.mix(softKick(1.0), 0, 0.5f, 0);
    Mono whistle(framesFor(0.55));
    double phase = 0;
    for (std::size_t i = 0; i < whistle.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = (1300 - 800 * (t / 0.55)) * (1 + 0.012 * std::sin(kTwoPi * 7 * t));
        phase += kTwoPi * f / kRate;
        const double env = std::min(1.0, t / 0.03) * (1 - t / 0.55);
        whistle[i] = static_cast<float>((std::sin(phase) + 0.1 * std::sin(2 * phase)) * env);
    }
    fadeEdges(whistle, 0, 0.05);
    s.mix(whistle, static_cast<std::ptrdiff_t>(framesFor(0.09)), 0.35f, 0.2f);
    return finishInRoom(s, 0.45, 0.6f, -5);
}

Mono footstep(Rng& rng, double weight) {
    // A soft paw on earth: a dull heel thud and a little grass under it.
    Mono thud = noiseBurst(rng, 0.12, 0.022 * weight, 0.004);
    Biquad low = Biquad::lowPass(260 * weight);
    low.run(thud);
    Biquad low2 = Biquad::lowPass(400);
    low2.run(thud);
    const Mono grass = bandNoise(rng, 0.09, 0.02, 0.01, 2400, 0.8);
    Mono out(thud.size(), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = thud[i] * 2.2f + (i < grass.size() ? grass[i] * 0.12f : 0.0f);
    fadeEdges(out, 0, 0.03);
    return out;
}

Stereo ashiotoo() {
    // The keeper walks in from the right: a step every half second, coming closer.
    Rng rng(109);
    Stereo s(framesFor(4.8));
    for (int i = 0; i < 8; ++i) {
        const double at = 0.7 + 0.5 * i;
        const double closer = static_cast<double>(i) / 7.0;
        const float pan = static_cast<float>(0.6 - 0.6 * closer);
        const float gain = static_cast<float>(0.55 + 0.45 * closer) * (i % 2 ? 0.9f : 1.0f);
        s.mix(footstep(rng, i % 2 ? 0.9 : 1.1), static_cast<std::ptrdiff_t>(framesFor(at + rng.range(-0.01, 0.01))),
              gain, pan);
    }
    return finishInRoom(s, 0.35, 0.4f, -6);
}

Stereo shine() {
    // The sky opens after the worry is gone: a warm swell, bells rising, a few sparkles.
    Rng rng(110);
    Stereo s(framesFor(2.6));
    for (const char* note : {"d5", "f#5", "a5"}) s.mix(pad(hz(note), 0.9, 0.35, 1.2, 0.3, rng), 0, 0.18f, 0);
    const char* run[] = {"d6", "e6", "f#6", "a6", "b6", "d7"};
    for (int i = 0; i < 6; ++i)
        s.mix(bell(hz(run[i]), 1.4, 0.6), static_cast<std::ptrdiff_t>(framesFor(0.15 + 0.09 * i)), 0.4f,
              -0.5f + 0.2f * static_cast<float>(i));
    const char* sparkles[] = {"d7", "e7", "f#7", "a7", "b7"};
    for (int i = 0; i < 10; ++i)
        s.mix(bell(hz(sparkles[rng.next() % 5]), 0.5, 0.3), static_cast<std::ptrdiff_t>(framesFor(rng.range(0.5, 1.7))),
              0.08f, static_cast<float>(rng.bipolar() * 0.8));
    return finishInRoom(s, 0.8, 1.0f, -5);
}

// One small "wan": a voiced bark whose formants open from "w" to "a" and close to "n".
Mono bark(double startHz, double endHz, double seconds, Rng& rng) {
    Mono out(framesFor(seconds));
    double phase = 0;
    const double top = 6000;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = t / seconds;
        const double f0 = endHz + (startHz - endHz) * std::exp(-t / 0.045) + 40 * std::sin(kPi * std::min(1.0, u * 4));
        phase += kTwoPi * f0 / kRate;
        const double open = std::min(1.0, t / 0.035);
        const double close = u > 0.7 ? (u - 0.7) / 0.3 : 0.0;
        const double f1 = 350 + 500 * open - 250 * close;
        const double f2 = 750 + 600 * open - 300 * close;
        double v = 0;
        for (int k = 1; k * f0 < top; ++k) {
            const double f = k * f0;
            const double g = 1.0 / (1 + std::pow((f - f1) / 160, 2)) + 0.6 / (1 + std::pow((f - f2) / 220, 2)) +
                             0.15 / (1 + std::pow((f - 2600) / 400, 2));
            v += g * std::sin(phase * k) / std::sqrt(static_cast<double>(k));
        }
        const double env = std::min(1.0, t / 0.008) * (u > 0.75 ? 1 - (u - 0.75) / 0.25 : 1.0) * (1 - 0.35 * close);
        out[i] = static_cast<float>(v * env + rng.bipolar() * 0.02 * env);
    }
    fadeEdges(out, 0.002, 0.015);
    return out;
}

Stereo wanwan() {
    // The keeper answers a touch: two small, friendly barks.
    Rng rng(111);
    Stereo s(framesFor(0.6));
    s.mix(bark(660, 520, 0.14, rng), static_cast<std::ptrdiff_t>(framesFor(0.01)), 1.0f, -0.05f);
    s.mix(bark(620, 480, 0.15, rng), static_cast<std::ptrdiff_t>(framesFor(0.24)), 0.9f, 0.05f);
    return finishInRoom(s, 0.3, 0.35f, -5);
}

}  // namespace

std::vector<SoundRecipe> effectRecipes() {
    return {
        {"se/click", click},
        {"se/click2", click2},
        {"se/save", save},
        {"se/popup", popup},
        {"se/move", move},
        {"se/collect", collect},
        {"se/collect_up", collectUp},
        {"se/onigiri_kill", onigiriKill},
        {"se/ashiotoo", ashiotoo},
        {"se/shine", shine},
        {"se/wanwan", wanwan},
    };
}

}  // namespace soundgen
