#pragma once
// A picture made smaller by averaging the pixels each new pixel covers (weighted by alpha, so
// transparent neighbours do not darken edges): what a picture drawn at a fraction of its size
// looks like, held in that fraction of the memory.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/Image.h"
#include "engine/platform/RowSink.h"

namespace engine {

// A side of `size` pixels at `scale` (0..1], rounded up: never 0, never more than `size`.
int shrunkSize(int size, float scale);

// Shrinks a picture fed one row at a time, top to bottom, and hands each new row to `out` as
// soon as it is finished, so that neither the picture nor its smaller copy is ever held whole:
// each source row counts towards the (at most two) new rows it overlaps.
class ImageShrinker final : public RowSink {
public:
    ImageShrinker(int width, int height, RowSink& out);
    // The source's size. False (and `out` hears nothing) unless the new size is at least 1 and
    // at most the source's on each side, or when `out` refuses the picture. Starts over.
    bool begin(int sourceWidth, int sourceHeight) override;
    // The next source row: sourceWidth RGBA pixels. Rows past the last are ignored; the last
    // one sends the remaining new rows.
    void row(int y, const std::uint8_t* rgba) override;
    // True once every source row has come (and so every new row has gone to `out`).
    bool done() const { return started_ && nextRow_ == sh_; }

private:
    struct Span {
        int first = 0;
        std::vector<float> weights;
    };
    void emit(int row, const std::vector<float>& sum);
    void advance();  // sends the new row whose source rows have all come
    int w_, h_;
    RowSink& out_;
    bool started_ = false;
    int sw_ = 0, sh_ = 0;
    int nextRow_ = 0;
    std::vector<Span> across_;
    std::vector<float> shrunk_, current_, next_;  // a row shrunk across; the two rows it adds to
    std::vector<std::uint8_t> bytes_;             // a finished new row
    int currentRow_ = 0;
};

// The whole picture at once: `width` x `height`; nullptr if either is out of range.
std::shared_ptr<Image> shrinkImage(const Image& source, int width, int height);
// The same from rows of RGBA pixels `pitch` bytes apart.
std::shared_ptr<Image> shrinkPixels(const std::uint8_t* pixels, int sourceWidth, int sourceHeight, int pitch, int width,
                                    int height);

}  // namespace engine
