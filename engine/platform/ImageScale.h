#pragma once
// A picture made smaller by averaging the pixels each new pixel covers (weighted by alpha, so
// transparent neighbours do not darken edges): what a picture drawn at a fraction of its size
// looks like, held in that fraction of the memory.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Image.h"

namespace engine {

// A side of `size` pixels at `scale` (0..1], rounded up: never 0, never more than `size`.
int shrunkSize(int size, float scale);

// Shrinks a picture fed one row at a time, top to bottom, so that a large one never has to be
// held whole: each source row counts towards the (at most two) new rows it overlaps.
class ImageShrinker {
public:
    // `width` x `height` each at least 1 and at most the source's; otherwise valid() is false.
    ImageShrinker(int sourceWidth, int sourceHeight, int width, int height);
    bool valid() const { return image_ != nullptr; }
    // The next source row: sourceWidth RGBA pixels. Rows past the last are ignored.
    void addRow(const std::uint8_t* rgba);
    // The picture, once every source row has come (nullptr before, or when not valid).
    std::shared_ptr<Image> finish();

private:
    struct Span {
        int first = 0;
        std::vector<float> weights;
    };
    void emit(int row, const std::vector<float>& sum);
    int sw_, sh_, w_, h_;
    int nextRow_ = 0;
    std::vector<Span> across_;
    std::vector<float> shrunk_, current_, next_;  // a row shrunk across; the two rows it adds to
    int currentRow_ = 0;
    std::shared_ptr<Image> image_;
};

// The whole picture at once: `width` x `height`; nullptr if either is out of range.
std::shared_ptr<Image> shrinkImage(const Image& source, int width, int height);
// The same from rows of RGBA pixels `pitch` bytes apart.
std::shared_ptr<Image> shrinkPixels(const std::uint8_t* pixels, int sourceWidth, int sourceHeight, int pitch,
                                    int width, int height);

}  // namespace engine
