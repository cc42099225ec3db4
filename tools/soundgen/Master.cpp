#include "Master.h"

#include <algorithm>

namespace soundgen {
namespace {

// First-order DC blocker; `passes` > 1 runs it around a loop until its state has settled.
void removeDc(Mono& s, int passes) {
    const double r = 1.0 - kTwoPi * 15.0 / kRate;
    double x1 = 0, y1 = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& v : s) {
            const double y = v - x1 + r * y1;
            x1 = v;
            y1 = y;
            if (pass == passes - 1) v = static_cast<float>(y);
        }
    }
}

void applyGain(Stereo& s, float gain) {
    scale(s.l, gain);
    scale(s.r, gain);
}

// Identity below the knee, then a smooth curve that approaches the ceiling and never passes it.
float softLimit(float x, float knee, float ceiling) {
    const float a = std::fabs(x);
    if (a <= knee) return x;
    const float room = ceiling - knee;
    const float over = (a - knee) / room;
    const float shaped = knee + room * std::tanh(over);
    return x < 0 ? -shaped : shaped;
}

}  // namespace

void finishEffect(Stereo& s, double peakDb) {
    // A few milliseconds of silence first: the MP3 encoder smears a sharp onset slightly
    // backwards, and it must not land on the very first sample.
    const std::size_t lead = framesFor(0.006);
    s.l.insert(s.l.begin(), lead, 0.0f);
    s.r.insert(s.r.begin(), lead, 0.0f);
    removeDc(s.l, 1);
    removeDc(s.r, 1);
    fadeEdges(s, 0.0005, 0.02);
    const float p = peak(s);
    if (p > 0) applyGain(s, dbToGain(peakDb) / p);
}

void finishLoop(Stereo& s, double rmsDb, double ceilingDb) {
    removeDc(s.l, 3);
    removeDc(s.r, 3);
    const double level = rms(s);
    if (level > 0) applyGain(s, static_cast<float>(dbToGain(rmsDb) / level));
    const float ceiling = dbToGain(ceilingDb);
    const float knee = ceiling * 0.7f;
    for (std::size_t i = 0; i < s.frames(); ++i) {
        s.l[i] = softLimit(s.l[i], knee, ceiling);
        s.r[i] = softLimit(s.r[i], knee, ceiling);
    }
}

double seamRatio(const Stereo& s) {
    const std::size_t n = s.frames();
    if (n < 2) return 0;
    double largest = 1e-9;
    for (std::size_t i = 1; i < n; ++i)
        largest = std::max({largest, double(std::fabs(s.l[i] - s.l[i - 1])), double(std::fabs(s.r[i] - s.r[i - 1]))});
    const double seam = std::max(std::fabs(s.l[0] - s.l[n - 1]), std::fabs(s.r[0] - s.r[n - 1]));
    return seam / largest;
}

}  // namespace soundgen
