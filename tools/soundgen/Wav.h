#pragma once
#include <string>

#include "Dsp.h"

namespace soundgen {

// Writes 16-bit PCM stereo at 44.1 kHz; samples outside [-1, 1] are clamped.
bool writeWav(const std::string& path, const Stereo& sound);

}  // namespace soundgen
