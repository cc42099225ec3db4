#pragma once
// The last step before a sound is written: levels, no DC, no clipping.
#include "Dsp.h"

namespace soundgen {

// A one-shot effect: a short silent lead-in, DC removed, edges faded so it starts and stops at
// silence, peak at `peakDb`.
void finishEffect(Stereo& sound, double peakDb);

// A music loop: DC removed around the loop, level set to `rmsDb`, peaks above the knee softly
// rounded so nothing exceeds `ceilingDb`. The loop's end still runs straight into its start.
void finishLoop(Stereo& loop, double rmsDb, double ceilingDb);

// The step across the loop point compared with the largest step inside the loop (0..);
// well below 1 means the seam cannot be told apart from the music around it.
double seamRatio(const Stereo& loop);

}  // namespace soundgen
