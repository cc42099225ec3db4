#pragma once
// A picture made smaller by averaging the pixels each new pixel covers (weighted by alpha, so
// transparent neighbours do not darken edges): what a picture drawn at a fraction of its size
// looks like, held in that fraction of the memory.
#include <cstdint>
#include <memory>

#include "engine/platform/Image.h"

namespace engine {

// A side of `size` pixels at `scale` (0..1], rounded up: never 0, never more than `size`.
int shrunkSize(int size, float scale);

// `width` x `height` (each at least 1, at most the source's); nullptr if either is out of range.
std::shared_ptr<Image> shrinkImage(const Image& source, int width, int height);
// The same from rows of RGBA pixels `pitch` bytes apart.
std::shared_ptr<Image> shrinkPixels(const std::uint8_t* pixels, int sourceWidth, int sourceHeight, int pitch,
                                    int width, int height);

}  // namespace engine
