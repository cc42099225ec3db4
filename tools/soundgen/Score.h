#pragma once
// Music as text, rendered into a loop that repeats without a seam.
//
// Notes are written as space-separated tokens: a pitch ("d5", "f#4", "bb3"), several pitches
// joined by "+" for a chord ("d4+f#4+a4"), or "r" for a rest; then optionally ":beats" (the
// length in beats, kept for the following tokens until changed) and "*velocity" (0..1, for this
// token only). "|" marks bars for the reader and counts as a space.
//   "f#5:1 a5:0.5 b5 | a5:2 r:2"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Dsp.h"

namespace soundgen {

struct Note {
    double beat = 0;  // from the start of the phrase
    double beats = 1;
    std::vector<int> pitches;  // MIDI note numbers; empty for a rest
    float velocity = 1.0f;
};

// Throws std::invalid_argument on a token it cannot read.
std::vector<Note> parseNotes(const std::string& text);
int parsePitch(const std::string& name);

// An instrument: renders one note of `hz` held for `seconds`.
using Voice = std::function<Mono(double hz, double seconds, float velocity, Rng& rng)>;

struct PartSettings {
    float gain = 1.0f;
    float pan = 0.0f;          // -1 left .. 1 right
    float reverbSend = 0.2f;   // share of the part sent to the room
    float chordSpread = 0.0f;  // pan spread across the notes of a chord
    double jitterMs = 4.0;     // small timing looseness, so the loop breathes
};

class Loop {
public:
    // The tempo must give a whole number of frames per beat, so the loop is a whole number of bars.
    Loop(double bpm, int beatsPerBar, int bars, std::uint64_t seed);

    std::size_t frames() const { return dry_.frames(); }
    double beatsTotal() const { return static_cast<double>(beatsPerBar_ * bars_); }

    int addPart(Voice voice, PartSettings settings);
    // Plays a phrase starting at `bar` (0-based; fractions allowed). Notes running past the end
    // of the loop sound again at its start.
    void play(int part, double bar, const std::string& notes);
    // Plays the same phrase at each of the given bars.
    void playAt(int part, std::initializer_list<double> bars, const std::string& notes);

    Stereo render(const ReverbSettings& room, float wetGain) const;

private:
    struct Part {
        Voice voice;
        PartSettings settings;
    };
    double bpm_;
    int beatsPerBar_;
    int bars_;
    std::size_t framesPerBeat_;
    Rng rng_;
    std::vector<Part> parts_;
    Stereo dry_, send_;
};

}  // namespace soundgen
