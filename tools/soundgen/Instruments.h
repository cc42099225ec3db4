#pragma once
// The voices of the game's sound: plucked strings, bells, pads, wood and soft drums.
// Each returns a mono note that starts at 0, rises without a click and dies away to 0.
#include "Dsp.h"

namespace soundgen {

// A plucked string (Karplus-Strong), like a koto or guzheng. `brightness` 0..1 colours the pluck,
// `ringSeconds` is the time to fall by 60 dB.
Mono pluck(double hz, double seconds, double brightness, double ringSeconds, Rng& rng);

// A small metal bar or chime: a celesta-like tone for melodies and sparkles.
Mono bell(double hz, double ringSeconds, double brightness = 1.0);

// A large temple bell: a hum an octave below, beating partials and a long tail.
Mono templeBell(double hz, double ringSeconds);

// A soft, slowly breathing pad; the note holds for `seconds` and then fades over `releaseSeconds`.
Mono pad(double hz, double seconds, double attackSeconds, double releaseSeconds, double warmth, Rng& rng);

// A wooden mallet bar (marimba-like).
Mono marimba(double hz, double ringSeconds);

// A round, soft bass note: a warm plucked string under a sine.
Mono softBass(double hz, double seconds, Rng& rng);

// The wooden fish: a hollow wooden knock with a brief resonance. `pitch` 1 is the fish of the game.
Mono woodenFish(double pitch, Rng& rng);

// Percussion.
Mono softKick(double punch = 1.0);
Mono taiko(double hz, Rng& rng);
Mono shaker(Rng& rng, double seconds = 0.06);
Mono woodBlock(double hz, Rng& rng);
Mono fingerCymbal(double hz);

}  // namespace soundgen
