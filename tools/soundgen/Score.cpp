/*
 * Turns written note lines into a stereo loop of fixed length. Parts are added first; play then
 * parses a line and mixes each pitch, made by its part's voice, into two buffers, dry_ and send_,
 * and render adds the reverberated send_ to a copy of dry_. Timing, velocity and the voices draw
 * on the same rng_, so the order of play calls affects the result. Malformed pitches, lengths that
 * are not positive and tempos that do not fit the sample grid throw.
 */
#include "Score.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace soundgen {

// Gives the MIDI note number: f#4 is 5 + 1 for the name plus (4 + 1) * 12, so 66. A `b` in second
// place is a flat, so "b4" is the note b and "bb3" is b flat, 58.
int parsePitch(const std::string& name) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) throw std::invalid_argument("bad pitch: " + name);
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') throw std::invalid_argument("bad pitch: " + name);
    int note = semitone[letter - 'a'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++note;
        ++i;
    } else if (name[i] == 'b') {
        --note;
        ++i;
    }
    if (i >= name.size()) throw std::invalid_argument("bad pitch: " + name);
    std::size_t used = 0;
    const int octave = std::stoi(name.substr(i), &used);
    if (i + used != name.size()) throw std::invalid_argument("bad pitch: " + name);
    return (octave + 1) * 12 + note;
}

std::vector<Note> parseNotes(const std::string& text) {
    std::vector<Note> notes;
    std::string spaced = text;
    std::replace(spaced.begin(), spaced.end(), '|', ' ');
    std::istringstream in(spaced);
    std::string token;
    double beat = 0, length = 1;
    while (in >> token) {
        Note note;
        std::string pitches = token;
        // Velocity has to come last, as in "c5:0.5*0.7", because everything from the star on is
        // cut off before the length is read.
        const auto star = pitches.find('*');
        if (star != std::string::npos) {
            note.velocity = std::stof(pitches.substr(star + 1));
            pitches.erase(star);
        }
        const auto colon = pitches.find(':');
        if (colon != std::string::npos) {
            length = std::stod(pitches.substr(colon + 1));
            pitches.erase(colon);
        }
        if (length <= 0) throw std::invalid_argument("bad length in " + token);
        if (pitches != "r") {
            std::size_t start = 0;
            for (;;) {
                const auto plus = pitches.find('+', start);
                // With no further plus, the count is huge and substr stops at the end of the
                // string.
                note.pitches.push_back(parsePitch(pitches.substr(start, plus - start)));
                if (plus == std::string::npos) break;
                start = plus + 1;
            }
        }
        note.beat = beat;
        note.beats = length;
        beat += length;
        notes.push_back(note);
    }
    return notes;
}

Loop::Loop(double bpm, int beatsPerBar, int bars, std::uint64_t seed)
    : bpm_(bpm), beatsPerBar_(beatsPerBar), bars_(bars), rng_(seed) {
    const double perBeat = 60.0 * kRate / bpm;
    framesPerBeat_ = static_cast<std::size_t>(std::llround(perBeat));
    // Rounding the beat would make later beats drift from the tempo. At a rate of 44100, 84 bpm
    // gives exactly 31500 frames, while 85 would give about 31129.4 and throw.
    if (std::fabs(perBeat - static_cast<double>(framesPerBeat_)) > 1e-9)
        throw std::invalid_argument("tempo without a whole number of frames per beat");
    const std::size_t total = framesPerBeat_ * static_cast<std::size_t>(beatsPerBar * bars);
    dry_ = Stereo(total);
    send_ = Stereo(total);
}

int Loop::addPart(Voice voice, PartSettings settings) {
    parts_.push_back(Part{std::move(voice), settings});
    return static_cast<int>(parts_.size()) - 1;
}

void Loop::play(int partIndex, double bar, const std::string& text) {
    const Part& part = parts_.at(static_cast<std::size_t>(partIndex));
    const double secondsPerBeat = 60.0 / bpm_;
    for (const Note& note : parseNotes(text)) {
        const std::size_t count = note.pitches.size();
        for (std::size_t k = 0; k < count; ++k) {
            const double beat = bar * beatsPerBar_ + note.beat;
            // Drawn per pitch, so the notes of a chord start slightly apart. The shift can place a
            // note on beat 0 before the start, hence the signed position.
            const double jitter = rng_.bipolar() * part.settings.jitterMs * 0.001 * kRate;
            const auto at = static_cast<std::ptrdiff_t>(
                std::llround(beat * static_cast<double>(framesPerBeat_) + jitter));
            const float velocity = note.velocity * static_cast<float>(1.0 + 0.06 * rng_.bipolar());
            // Spreads pitches evenly from -chordSpread to +chordSpread; a single note skips the
            // division by count - 1, which would be zero.
            const float spread = count > 1 ? part.settings.chordSpread *
                                                 (2.0f * static_cast<float>(k) / static_cast<float>(count - 1) - 1.0f)
                                           : 0.0f;
            Mono sound = part.voice(midiToHz(note.pitches[k]), note.beats * secondsPerBeat, velocity, rng_);
            const float pan = part.settings.pan + spread;
            const float gain = part.settings.gain * velocity;
            dry_.mix(sound, at, gain, pan, true);
            send_.mix(sound, at, gain * part.settings.reverbSend, pan, true);
        }
    }
}

void Loop::playAt(int part, std::initializer_list<double> bars, const std::string& notes) {
    for (double bar : bars) play(part, bar, notes);
}

Stereo Loop::render(const ReverbSettings& room, float wetGain) const {
    // Working on a copy leaves the loop unchanged, so it can be rendered again with another room.
    Stereo out = dry_;
    Stereo wet = reverbLoop(send_, room);
    out.mix(wet, 0, wetGain);
    return out;
}

}  // namespace soundgen
