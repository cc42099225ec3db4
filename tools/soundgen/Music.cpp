// The six music loops. All pentatonic melodies over soft chords; every loop is a whole number
// of bars rendered around a circle, so its end flows into its start.
#include <algorithm>

#include "Instruments.h"
#include "Master.h"
#include "Score.h"
#include "Sounds.h"

namespace soundgen {
namespace {

// ---- voices -------------------------------------------------------------------------------

Voice koto(double brightness, double ring) {
    // The string sounds for the written length plus 45% of its ring, but never longer than the
    // ring itself. With a ring of 2.2 at 84 bpm, one beat (0.71 s) gives about 1.70 s, while three
    // beats (2.14 s) stop at 2.2 s. A softer note is also duller: brightness falls towards 75% of
    // its setting as velocity nears 0.
    return [=](double hz, double seconds, float velocity, Rng& rng) {
        return pluck(hz, std::min(ring, seconds + ring * 0.45), brightness * (0.75 + 0.25 * velocity), ring, rng);
    };
}

Voice chime(double ring, double brightness) {
    // The written length and velocity are ignored here, so even a half-beat note asks for the full
    // `ring`. Velocity still counts, through the gain in Loop::play.
    return [=](double hz, double, float, Rng&) { return bell(hz, ring, brightness); };
}

Voice softPad(double attack, double release, double warmth) {
    // The written length is only the hold. The release comes after it, so with chords back to back
    // each one fades underneath its successor.
    return [=](double hz, double seconds, float, Rng& rng) { return pad(hz, seconds, attack, release, warmth, rng); };
}

Voice bass() {
    // Asks for slightly less than the written length: two beats at 84 bpm are 1.43 s and become
    // 1.31 s.
    return [](double hz, double seconds, float, Rng& rng) { return softBass(hz, seconds * 0.92, rng); };
}

Voice mallet(double ring) {
    return [=](double hz, double, float, Rng&) { return marimba(hz, ring); };
}

Voice kick() {
    // Pitch and length are ignored, but a score line must still name a valid pitch or parsing
    // throws. Velocity counts twice, as punch here and as gain in Loop::play, so a *0.6 hit is
    // reduced in both.
    return [](double, double, float velocity, Rng&) { return softKick(velocity); };
}

Voice shakers() {
    return [](double, double, float, Rng& rng) { return shaker(rng); };
}

// The same wooden fish as the tap, tuned by the note ("c5" is the fish itself).
Voice fish() {
    // c5 is 523.25 Hz and so gives a pitch of 1; c6 would give 2.
    return [](double hz, double, float, Rng& rng) { return woodenFish(hz / 523.25, rng); };
}

Voice block() {
    return [](double hz, double, float, Rng& rng) { return woodBlock(hz, rng); };
}

Voice drum() {
    return [](double hz, double, float, Rng& rng) { return taiko(hz, rng); };
}

Voice cymbal() {
    return [](double hz, double, float, Rng&) { return fingerCymbal(hz); };
}

Voice deepBell(double ring) {
    return [=](double hz, double, float, Rng&) { return templeBell(hz, ring); };
}

std::string repeat(const std::string& phrase, int times) {
    std::string out;
    // The space keeps the last token of one copy from fusing with the first token of the next.
    for (int i = 0; i < times; ++i) out += phrase + " ";
    return out;
}

Stereo finish(const Loop& loop, const ReverbSettings& room, float wet, double rmsDb) {
    // Each loop leaves through here, so they share one ceiling of -1.5 dB and differ in room, wet
    // gain and rms level, from -18 dB for fever down to -20 dB for the slower pieces.
    Stereo out = loop.render(room, wet);
    finishLoop(out, rmsDb, -1.5);
    return out;
}

// Sixteen bars of accompaniment, one chord, arpeggio and bass root a bar: the chord and the
// root held for the whole bar, the arpeggio's notes as written.
void playBars(Loop& loop, int pads, int arp, int low, const char* const (&chords)[16], const char* const (&arps)[16],
              const char* const (&roots)[16]) {
    // The array size of 16 in the signature turns a missing or extra bar into a compile error. The
    // three arrays share one type, though, as do the three part numbers, so swapped arguments
    // still compile and play the wrong material.
    std::string padLine, arpLine, bassLine;
    for (int bar = 0; bar < 16; ++bar) {
        padLine += std::string(chords[bar]) + ":4 ";
        // No length is added here: the first bar sets one and later bars inherit it. After "g3:1
        // d4 g4 b4", the notes of "e3 b3 e4 g4" also last one beat each.
        arpLine += std::string(arps[bar]) + " ";
        bassLine += std::string(roots[bar]) + ":4 ";
    }
    // Each line goes out in a single call because parseNotes starts again at a length of 1 beat
    // every time. Played bar by bar, eight notes that rely on an inherited 0.5 would fill eight
    // beats instead of four.
    loop.play(pads, 0, padLine);
    loop.play(arp, 0, arpLine);
    loop.play(low, 0, bassLine);
}

// ---- the main screen: warm and unhurried, D major pentatonic -------------------------------

Stereo mainTheme() {
    // Sixteen bars of four beats are 64 beats, about 45.7 s at 84 bpm. The seed starts the one
    // generator that the play calls below share, so moving a call changes the small variations of
    // the notes after it.
    Loop loop(84, 4, 16, 2001);
    const int melody = loop.addPart(koto(0.55, 2.2), {.gain = 0.55f, .pan = 0.1f, .reverbSend = 0.3f});
    const int bells = loop.addPart(chime(2.0, 0.6), {.gain = 0.16f, .pan = -0.35f, .reverbSend = 0.5f});
    // A chordSpread of 0.6 shifts the pan of a three-note chord by -0.6, 0 and 0.6, and that of a
    // four-note chord by -0.6, -0.2, 0.2 and 0.6.
    const int pads = loop.addPart(softPad(0.9, 1.4, 0.35), {.gain = 0.07f, .reverbSend = 0.4f, .chordSpread = 0.6f});
    const int low = loop.addPart(bass(), {.gain = 0.32f, .reverbSend = 0.08f});
    const int arp = loop.addPart(mallet(0.7), {.gain = 0.13f, .pan = -0.45f, .reverbSend = 0.3f});
    const int kicks = loop.addPart(kick(), {.gain = 0.22f, .reverbSend = 0.05f, .jitterMs = 1});
    const int fishes = loop.addPart(fish(), {.gain = 0.09f, .pan = 0.3f, .reverbSend = 0.2f});
    const int shake = loop.addPart(shakers(), {.gain = 0.05f, .pan = 0.5f, .reverbSend = 0.1f});

    // A length holds until another is given, so `b5` after `a5:0.5` is half a beat too. Each bar
    // must add up to 4 beats by hand: bar lines are not checked, and a short bar would pull all
    // later notes forward. The | that ends each string also keeps its last token apart from the
    // next string, since adjacent literals join without a space.
    loop.play(melody, 0,
              "f#5:1 a5:0.5 b5 a5:1 f#5 | e5:1 f#5:0.5 e5 d5:2 | b4:1 d5 e5 d5:0.5 b4 | a4:3 r:1 |"
              "f#5:1 a5:0.5 b5 d6:1 b5 | a5:1 b5:0.5 a5 f#5:2 | e5:1 f#5 a5 e5:0.5 d5 | d5:3 r:1 |"
              "b5:1.5 a5:0.5 f#5:1 e5 | e5:1.5 f#5:0.5 a5:2 | f#5:1.5 e5:0.5 d5:1 b4 | d5:2 e5:1 f#5 |"
              "b5:1 a5:0.5 f#5 a5:1 b5 | a5:2 e5:1 f#5 | e5:1 d5:0.5 e5 f#5:1 a4 | d5:3 r:1");
    // Bars count from 0, so this starts in the fifth bar; after three beats of rest, d6 falls on
    // beat 19 of the loop.
    loop.play(bells, 4, "r:3 d6:0.5 e6 | f#6:4 | r:3 b5:0.5 d6 | e6:4");
    loop.play(bells, 12, "r:2 d6:1 e6 | f#6:2 e6:2 | r:2 a5:1 b5 | a5:4");
    const std::string chords =
        "d4+f#4+a4:4 | b3+d4+f#4 | g3+b3+d4+a4 | a3+c#4+e4 | d4+f#4+a4 | b3+d4+f#4 | g3+b3+d4+a4 | a3+d4+e4 |"
        "g3+b3+d4 | a3+c#4+e4 | f#3+a3+c#4 | b3+d4+f#4 | g3+b3+d4 | a3+c#4+e4 | d4+f#4+a4 | d4+e4+f#4+a4";
    loop.play(pads, 0, chords);
    // Four bars played twice plus eight written out make sixteen. Each bar has a root and then the
    // fifth above it, except the last, which holds its root for four beats.
    loop.play(low, 0,
              repeat("d2:2 a2 | b1:2 f#2 | g1:2 d2 | a1:2 e2 |", 2) +
                  "g1:2 d2 | a1:2 e2 | f#1:2 c#2 | b1:2 f#2 | g1:2 d2 | a1:2 e2 | d2:2 a2 | d2:4");
    // Enters halfway and fills the last eight bars. The opening 0.5 carries through to the final
    // d5:1, which completes a bar of six half-beat notes.
    loop.play(arp, 8,
              "g4:0.5 b4 d5 b4 g4 b4 d5 b4 | a4 c#5 e5 c#5 a4 c#5 e5 c#5 | f#4 a4 c#5 a4 f#4 a4 c#5 a4 |"
              "b4 d5 f#5 d5 b4 d5 f#5 d5 | g4 b4 d5 b4 g4 b4 d5 b4 | a4 c#5 e5 c#5 a4 c#5 e5 c#5 |"
              "d5 f#5 a5 f#5 d5 f#5 a5 f#5 | d5 e5 f#5 a5 f#5 e5 d5:1");
    // Velocity is not carried on as length is: *0.6 softens the second hit alone, and the next bar
    // starts at the default again.
    loop.play(kicks, 0, repeat("c2:2 c2:2*0.6 |", 16));
    // Knocks on the second and fourth beats. From the ninth bar the fourth beat splits into two
    // half-beat knocks, at 0.7 and 0.9.
    loop.play(fishes, 0, repeat("r:1 c5:2 c5:1*0.8 |", 8) + repeat("r:1 c5:1 r:1 c5:0.5*0.7 c5:0.5*0.9 |", 8));
    // Each copy is one beat with the hit on its second half, so 32 copies cover the eight bars
    // that are left.
    loop.play(shake, 8, repeat("r:0.5 c5:0.5 ", 32));

    return finish(loop, {.roomSize = 0.82, .damping = 0.45}, 0.9f, -19);
}

// ---- a robber or a worry: tense but playful, A minor pentatonic ----------------------------

Stereo impediment() {
    Loop loop(120, 4, 16, 2002);
    const int melody = loop.addPart(koto(0.75, 0.9), {.gain = 0.5f, .pan = 0.15f, .reverbSend = 0.2f});
    const int echo = loop.addPart(chime(0.8, 0.6), {.gain = 0.12f, .pan = -0.3f, .reverbSend = 0.35f});
    // Very short on purpose of the numbers: a half beat at 120 bpm is 0.25 s, and 0.25 + 0.16
    // exceeds the ring, so each stab is cut at 0.35 s.
    const int stabs = loop.addPart(koto(0.45, 0.35),
                                   {.gain = 0.18f, .pan = -0.3f, .reverbSend = 0.15f, .chordSpread = 0.4f});
    const int low = loop.addPart(koto(0.35, 0.6), {.gain = 0.5f, .reverbSend = 0.05f});
    const int ticks = loop.addPart(block(), {.gain = 0.12f, .pan = 0.35f, .reverbSend = 0.1f, .jitterMs = 1.5});
    const int kicks = loop.addPart(kick(), {.gain = 0.24f, .reverbSend = 0.05f, .jitterMs = 1});
    const int bellPart = loop.addPart(deepBell(4.0), {.gain = 0.16f, .pan = -0.1f, .reverbSend = 0.4f});
    const int shake = loop.addPart(shakers(), {.gain = 0.05f, .pan = 0.5f, .reverbSend = 0.1f});

    const std::string tune =
        "e5:0.5 r e5:0.25 g5 e5:0.5 d5 c5 d5 r | a4:0.5 r c5 r a4:1 r | "
        "c5:0.5 r c5:0.25 d5 c5:0.5 a4 g4 a4 r | g4:0.5 a4 c5 d5 e5:1 r | "
        "e5:0.5 r e5:0.25 g5 e5:0.5 d5 c5 d5 r | a5:0.5 g5 e5 d5 c5:1 r | "
        "d5:0.5 r d5:0.25 e5 d5:0.5 c5 a4 c5 r | e5:0.5 r d5 r e5:1 r";
    loop.play(melody, 0, tune);
    loop.play(melody, 8, tune);
    // Doubles the tune's second pass an octave higher, but rests in its second, fourth and seventh
    // bars so that the melody is heard alone there.
    loop.play(echo, 8,
              "e6:0.5 r e6:0.25 g6 e6:0.5 d6 c6 d6 r | r:4 | c6:0.5 r c6:0.25 d6 c6:0.5 a5 g5 a5 r | r:4 |"
              "e6:0.5 r e6:0.25 g6 e6:0.5 d6 c6 d6 r | a6:0.5 g6 e6 d6 c6:1 r | r:4 | e6:0.5 r d6 r e6:1 r");
    // Four cells of a half-beat rest and a half-beat chord fill one bar, with hits at beats 0.5,
    // 1.5, 2.5 and 3.5.
    const auto stab = [](const char* chord) { return repeat(std::string("r:0.5 ") + chord + ":0.5", 4) + "| "; };
    const std::string harmony = stab("a3+c4+e4") + stab("a3+c4+e4") + stab("a3+c4+f4") + stab("b3+d4+g4") +
                                stab("a3+c4+e4") + stab("a3+c4+e4") + stab("a3+d4+f4") + stab("g#3+b3+e4");
    // Eight stabs make half the loop. The two halves can be joined directly because each stab ends
    // in "| ".
    loop.play(stabs, 0, harmony + harmony);
    const std::string walk =
        "a2:0.5 r a2 r e2 r g2 r | a2 r a2 r c3 r e2 r | f2 r f2 r c3 r a2 r | g2 r g2 r d3 r b2 r |"
        "a2 r a2 r e2 r g2 r | a2 r a2 r c3 r e2 r | d2 r d2 r a2 r f2 r | e2 r e2 r b2 r g#2 r";
    // `walk` ends in a bare "r", so the space is needed: without it the join would read "ra2:0.5",
    // which parsePitch rejects.
    loop.play(low, 0, walk + " " + walk);
    loop.play(ticks, 0, repeat("a5:1 e5 a5 e5 |", 16));
    loop.play(kicks, 0, repeat("c2:2 c2:2*0.7 |", 16));
    // Strikes at the start and at the halfway point. The :4 does not shape the sound, since
    // deepBell uses its own ring of 4 s, two bars at this tempo.
    loop.playAt(bellPart, {0, 8}, "a3:4");
    loop.play(shake, 8, repeat("c5:0.5*0.6 c5:0.5 ", 32));

    return finish(loop, {.roomSize = 0.7, .damping = 0.5}, 0.8f, -19);
}

// ---- fever: faster and festive, C major pentatonic -----------------------------------------

Stereo fever() {
    Loop loop(140, 4, 16, 2003);
    const int melody = loop.addPart(chime(0.9, 0.9), {.gain = 0.3f, .pan = 0.1f, .reverbSend = 0.3f});
    const int pluckLead = loop.addPart(koto(0.8, 1.0), {.gain = 0.35f, .pan = -0.15f, .reverbSend = 0.2f});
    const int mallets = loop.addPart(mallet(0.5),
                                     {.gain = 0.17f, .pan = -0.4f, .reverbSend = 0.2f, .chordSpread = 0.3f});
    const int low = loop.addPart(bass(), {.gain = 0.3f, .reverbSend = 0.05f});
    const int drums = loop.addPart(drum(), {.gain = 0.3f, .pan = 0.05f, .reverbSend = 0.15f, .jitterMs = 1});
    const int kicks = loop.addPart(kick(), {.gain = 0.22f, .reverbSend = 0.05f, .jitterMs = 1});
    const int shake = loop.addPart(shakers(), {.gain = 0.07f, .pan = 0.45f, .reverbSend = 0.1f, .jitterMs = 2});
    const int fishes = loop.addPart(fish(), {.gain = 0.07f, .pan = -0.3f, .reverbSend = 0.15f});
    const int sparkle = loop.addPart(cymbal(), {.gain = 0.035f, .pan = 0.3f, .reverbSend = 0.4f});

    // The closing g5 and a5 are a pickup: they lead across the loop point into the e5 that opens
    // the tune.
    const std::string tune =
        "e5:0.5 g5 a5 g5 e5 g5 c6:1 | a5:0.5 g5 e5 d5 c5:1 a4 | c5:0.5 d5 e5 g5 a5:1 g5:0.5 a5 | g5:1.5 e5:0.5 d5:1 r |"
        "e5:0.5 g5 a5 g5 e5 g5 c6 d6 | e6:1 d6:0.5 c6 a5:1 g5 | a5:0.5 c6 a5 g5 e5 d5 e5 g5 | d5:1.5 e5:0.5 g5:1 r |"
        "a5:1 c6:0.5 a5 g5:1 e5 | d5:0.5 e5 g5 a5 g5:2 | e5:1 g5:0.5 e5 d5:1 e5 | a5:1 g5:0.5 a5 c6:2 |"
        "c6:0.5 a5 g5 a5 c6 d6 e6:1 | d6:1 c6:0.5 a5 g5:1 d5 | e5:0.5 g5 c6 e6 d6 c6 a5 g5 | c6:2 r:1 g5:0.5 a5";
    loop.play(melody, 0, tune);
    // Both leads play the same line in unison, panned slightly to opposite sides.
    loop.play(pluckLead, 0, tune);
    const std::string chords[] = {"c4+e4+g4", "a3+c4+e4", "f3+a3+c4", "g3+b3+d4", "c4+e4+g4", "a3+c4+e4",
                                  "d4+f4+a4", "g3+b3+d4", "f3+a3+c4", "g3+b3+d4", "e3+g3+b3", "a3+c4+e4",
                                  "f3+a3+c4", "g3+b3+d4", "c4+e4+g4", "c4+e4+g4"};
    const char* roots[] = {"c", "a", "f", "g", "c", "a", "d", "g", "f", "g", "e", "a", "f", "g", "c", "c"};
    std::string comp, line;
    for (int bar = 0; bar < 16; ++bar) {
        comp += repeat("r:0.5 " + chords[bar] + ":0.5", 4) + "| ";
        // A std::string is needed because two plain character pointers cannot be added. For root
        // "c" the bar becomes "c2:0.5 c3:0.5" four times, a bass that jumps an octave on each half
        // beat.
        const std::string r = roots[bar];
        line += repeat(r + "2:0.5 " + r + "3:0.5", 4) + "| ";
    }
    loop.play(mallets, 0, comp);
    loop.play(low, 0, line);
    loop.play(kicks, 0, repeat("c2:1 ", 64));
    // The pattern is two bars long, so eight copies fill the loop; its second bar splits the last
    // beat into two hits.
    loop.play(drums, 0, repeat("r:1 c3:0.5*0.8 c3:0.5 r:1 c3:1 | r:1 c3:0.5*0.8 c3:0.5 r:1 c3:0.5 c3:0.5*0.7 |", 8));
    loop.play(shake, 0, repeat("c5:0.5*0.6 c5:0.5 ", 64));
    // One knock on the last half beat of each bar, pushing into the next.
    loop.play(fishes, 0, repeat("r:3.5 c5:0.5 |", 16));
    loop.playAt(sparkle, {0, 4, 8, 12}, "a6:4");

    return finish(loop, {.roomSize = 0.65, .damping = 0.45}, 0.7f, -18);
}

// ---- stories: calm, G major pentatonic -----------------------------------------------------

Stereo story() {
    Loop loop(72, 4, 16, 2004);
    const int melody = loop.addPart(chime(2.6, 0.55), {.gain = 0.26f, .pan = 0.1f, .reverbSend = 0.5f});
    const int arp = loop.addPart(koto(0.4, 2.5), {.gain = 0.28f, .pan = -0.3f, .reverbSend = 0.35f});
    const int pads = loop.addPart(softPad(1.5, 2.0, 0.5), {.gain = 0.09f, .reverbSend = 0.5f, .chordSpread = 0.7f});
    const int low = loop.addPart(bass(), {.gain = 0.28f, .reverbSend = 0.1f});

    loop.play(melody, 0,
              "b4:1.5 d5:0.5 e5:2 | d5:1.5 b4:0.5 g4:2 | e4:1 g4 a4 b4 | a4:3 r:1 |"
              "b4:1.5 d5:0.5 e5:1 g5 | e5:1.5 d5:0.5 b4:2 | a4:1 b4:0.5 a4 g4:1 e4 | d4:3 r:1 |"
              "g4:1 a4 b4:2 | e5:1.5 d5:0.5 b4:2 | d5:1 b4 a4 g4 | a4:3 r:1 |"
              "e5:1 g5 e5 d5 | d5:1.5 b4:0.5 a4:2 | g4:2 a4:1 b4 | g4:3 r:1");
    const char* chords[] = {"g3+b3+d4", "e3+g3+b3",  "c4+e4+g4", "d4+f#4+a4",  "g3+b3+d4", "e3+g3+b3",
                            "c4+e4+g4", "d4+f#4+a4", "e3+g3+b3", "c4+e4+g4",   "g3+b3+d4", "d4+f#4+a4",
                            "c4+e4+g4", "d4+f#4+a4", "g3+b3+d4", "g3+b3+d4+e4"};
    // The :1 in the first bar sets the length for all sixteen, so each bar needs exactly four
    // notes.
    const char* arps[] = {"g3:1 d4 g4 b4", "e3 b3 e4 g4",  "c4 g4 c5 e4", "d4 a4 d5 f#4", "g3 d4 g4 b4", "e3 b3 e4 g4",
                          "c4 g4 c5 e4",   "d4 a4 d5 a4",  "e3 b3 e4 g4", "c4 g4 c5 e4",  "g3 d4 g4 b4", "d4 a4 d5 f#4",
                          "c4 g4 c5 e4",   "d4 a4 d5 f#4", "g3 d4 g4 b4", "g3 d4 e4 b4"};
    const char* roots[] = {"g2", "e2", "c2", "d2", "g2", "e2", "c2", "d2",
                           "e2", "c2", "g2", "d2", "c2", "d2", "g2", "g2"};
    playBars(loop, pads, arp, low, chords, arps, roots);

    return finish(loop, {.roomSize = 0.88, .damping = 0.4}, 1.0f, -20);
}

// ---- the ending: a slow farewell, A minor / C major pentatonic -----------------------------

Stereo ending() {
    Loop loop(63, 4, 16, 2005);
    const int melody = loop.addPart(chime(3.0, 0.5), {.gain = 0.26f, .pan = 0.05f, .reverbSend = 0.55f});
    const int lead = loop.addPart(koto(0.45, 3.0), {.gain = 0.22f, .pan = 0.25f, .reverbSend = 0.4f});
    const int arp = loop.addPart(koto(0.35, 2.0), {.gain = 0.2f, .pan = -0.35f, .reverbSend = 0.35f});
    const int pads = loop.addPart(softPad(2.0, 2.5, 0.55), {.gain = 0.1f, .reverbSend = 0.5f, .chordSpread = 0.7f});
    const int low = loop.addPart(bass(), {.gain = 0.26f, .reverbSend = 0.1f});
    const int bellPart = loop.addPart(deepBell(6.0), {.gain = 0.08f, .pan = -0.2f, .reverbSend = 0.5f});

    const std::string tune =
        "e5:2 d5:1 c5 | c5:2 a4:2 | g4:1 a4 c5 d5 | d5:3 r:1 |"
        "e5:2 g5:1 e5 | d5:2 c5:1 a4 | g4:1 a4 c5 d5 | e5:3 r:1 |"
        "a5:2 g5:1 e5 | d5:2 e5:1 g5 | e5:1.5 d5:0.5 c5:1 a4 | a4:3 r:1 |"
        "c5:2 d5:1 e5 | d5:2 c5:1 a4 | g4:1 a4 c5:2 | c5:3 r:1";
    loop.play(melody, 0, tune);
    // Follows the melody's third line an octave lower, then stays silent for the last four bars.
    loop.play(lead, 8, "a4:2 g4:1 e4 | d4:2 e4:1 g4 | e4:1.5 d4:0.5 c4:1 a3 | a3:4 |");
    const char* chords[] = {"a3+c4+e4", "f3+a3+c4", "c4+e4+g4", "g3+b3+d4",   "a3+c4+e4", "f3+a3+c4",
                            "g3+b3+d4", "e3+g3+b3", "f3+a3+c4", "g3+b3+d4",   "e3+g3+b3", "a3+c4+e4",
                            "f3+a3+c4", "g3+b3+d4", "c4+e4+g4", "c4+e4+g4+a4"};
    // The 0.5 in the first bar applies to the whole table, so each bar needs exactly eight notes.
    const char* arps[] = {"a3:0.5 e4 a4 c5 e4 a4 c5 e4", "f3 c4 f4 a4 c4 f4 a4 c4", "c4 g4 c5 e4 g4 c5 e4 g4",
                          "g3 d4 g4 b4 d4 g4 b4 d4",     "a3 e4 a4 c5 e4 a4 c5 e4", "f3 c4 f4 a4 c4 f4 a4 c4",
                          "g3 d4 g4 b4 d4 g4 b4 d4",     "e3 b3 e4 g4 b3 e4 g4 b3", "f3 c4 f4 a4 c4 f4 a4 c4",
                          "g3 d4 g4 b4 d4 g4 b4 d4",     "e3 b3 e4 g4 b3 e4 g4 b3", "a3 e4 a4 c5 e4 a4 c5 e4",
                          "f3 c4 f4 a4 c4 f4 a4 c4",     "g3 d4 g4 b4 d4 g4 b4 d4", "c4 g4 c5 e4 g4 c5 e4 g4",
                          "c4 g4 a4 e4 g4 c5 e4 g4"};
    const char* roots[] = {"a2", "f2", "c3", "g2", "a2", "f2", "g2", "e2",
                           "f2", "g2", "e2", "a2", "f2", "g2", "c3", "c3"};
    playBars(loop, pads, arp, low, chords, arps, roots);
    loop.playAt(bellPart, {0, 8}, "a3:4");

    return finish(loop, {.roomSize = 0.9, .damping = 0.4}, 1.0f, -20);
}

// ---- the opening: a soft mystery that warms, E minor pentatonic ----------------------------

Stereo opening() {
    Loop loop(100, 4, 16, 2006);
    const int bells = loop.addPart(chime(2.4, 0.5), {.gain = 0.26f, .pan = 0.15f, .reverbSend = 0.6f});
    const int lead = loop.addPart(koto(0.5, 2.0), {.gain = 0.4f, .pan = -0.1f, .reverbSend = 0.35f});
    const int pads = loop.addPart(softPad(1.5, 2.0, 0.45), {.gain = 0.09f, .reverbSend = 0.5f, .chordSpread = 0.7f});
    const int low = loop.addPart(bass(), {.gain = 0.26f, .reverbSend = 0.1f});
    const int kicks = loop.addPart(kick(), {.gain = 0.18f, .reverbSend = 0.05f, .jitterMs = 1});
    const int fishes = loop.addPart(fish(), {.gain = 0.07f, .pan = 0.35f, .reverbSend = 0.25f});
    const int sparkle = loop.addPart(cymbal(), {.gain = 0.04f, .pan = -0.3f, .reverbSend = 0.5f});

    const std::string tune =
        "b4:1 e5 g5:2 | a5:1 g5 e5:2 | d5:1 e5 g5 b4 | a4:3 r:1 |"
        "b4:1 e5 g5 a5 | b5:2 a5:1 g5 | e5:1 g5 a5 e5 | d5:3 r:1";
    loop.play(bells, 0, tune);
    // The plucked lead takes over the eight-bar tune, which frees the bells for the sparse replies
    // below, in the second half of every other bar.
    loop.play(lead, 8, tune);
    loop.play(bells, 8, "r:4 | r:2 b5:1 d6 | r:4 | r:2 e6:2 | r:4 | r:2 g6:1 e6 | r:4 | r:2 b5:2");
    const char* chords[] = {"e3+g3+b3", "c4+e4+g4", "g3+b3+d4", "d4+f#4+a4",
                            "e3+g3+b3", "c4+e4+g4", "a3+c4+e4", "b3+d4+f#4+a4"};
    const char* roots[] = {"e2", "c2", "g1", "d2", "e2", "c2", "a1", "b1"};
    std::string padLine, bassLine;
    // The tables hold eight bars, so two passes fill the sixteen. Each bass bar strikes its root
    // twice, the second time at 0.7.
    for (int pass = 0; pass < 2; ++pass)
        for (int bar = 0; bar < 8; ++bar) {
            padLine += std::string(chords[bar]) + ":4 ";
            bassLine += std::string(roots[bar]) + ":2 " + roots[bar] + ":2*0.7 ";
        }
    loop.play(pads, 0, padLine);
    loop.play(low, 0, bassLine);
    loop.play(kicks, 8, repeat("c2:2 c2:2*0.6 |", 8));
    // One knock on the last beat of each bar at first, then two a bar, on the second and fourth
    // beats.
    loop.play(fishes, 0, repeat("r:3 c5:1 |", 8) + repeat("r:1 c5:1 r:1 c5:1 |", 8));
    loop.playAt(sparkle, {0, 8}, "e7:4");

    return finish(loop, {.roomSize = 0.86, .damping = 0.4}, 1.0f, -20);
}

}  // namespace

// Pairs each output name with the function that renders it; no music is rendered while the list is
// built.
std::vector<SoundRecipe> musicRecipes() {
    return {
        {"bgm/main", mainTheme}, {"bgm/impediment", impediment},
        {"bgm/fever", fever},    {"bgm/story", story},
        {"bgm/ed", ending},      {"bgm/op", opening},
    };
}

}  // namespace soundgen
