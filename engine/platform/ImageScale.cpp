/*
 * Shrinks RGBA pictures by area averaging, first across each source row and then down. begin()
 * works out the horizontal shares and opens the output, and must succeed before rows count. Each
 * row() shrinks its pixels into shrunk_ and adds them, by vertical share, to current_ and next_,
 * the sums for two neighbouring new rows. advance() passes a finished sum to emit(), which turns
 * it into bytes for the output sink. shrinkPixels() drives this sequence over a buffer.
 */
#include "engine/platform/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

int shrunkSize(int size, float scale) {
    if (size < 1) return size;
    if (!(scale < 1)) return size;
    // Subtracting 1e-6 absorbs float error: 10 at 0.1f gives about 1.00000001, which would
    // otherwise round up to 2. A scale of zero or less ends at 1.
    return std::clamp(static_cast<int>(std::ceil(static_cast<double>(size) * scale - 1e-6)), 1, size);
}

ImageShrinker::ImageShrinker(int width, int height, RowSink& out) : w_(width), h_(height), out_(out) {}

bool ImageShrinker::begin(int sourceWidth, int sourceHeight) {
    started_ = false;
    if (w_ < 1 || h_ < 1 || w_ > sourceWidth || h_ > sourceHeight) return false;
    sw_ = sourceWidth;
    sh_ = sourceHeight;
    nextRow_ = 0;
    currentRow_ = 0;
    // Across: the source pixels each new pixel covers, with their shares of it.
    across_.assign(static_cast<std::size_t>(w_), Span{});
    // Going from 5 to 2, step is 2.5: new pixel 0 takes source pixels 0, 1, 2 with shares 0.4,
    // 0.4, 0.2; new pixel 1 starts at 2 with 0.2, 0.4, 0.4.
    const double step = static_cast<double>(sw_) / w_;
    for (int i = 0; i < w_; ++i) {
        const double lo = i * step, hi = std::min<double>(sw_, (i + 1) * step);
        Span& s = across_[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(lo);
        for (int p = s.first; p < sw_ && p < hi; ++p) {
            const double cover = std::min<double>(hi, p + 1) - std::max<double>(lo, p);
            if (cover > 0) s.weights.push_back(static_cast<float>(cover / step));
        }
    }
    shrunk_.assign(static_cast<std::size_t>(w_) * 4, 0.0f);
    current_ = shrunk_;
    next_ = shrunk_;
    bytes_.assign(static_cast<std::size_t>(w_) * 4, 0);
    started_ = out_.begin(w_, h_);
    return started_;
}

void ImageShrinker::row(int, const std::uint8_t* rgba) {
    if (!started_ || nextRow_ >= sh_) return;
    const int y = nextRow_++;
    // Colours are carried premultiplied by alpha.
    for (int x = 0; x < w_; ++x) {
        const Span& span = across_[static_cast<std::size_t>(x)];
        float r = 0, g = 0, b = 0, a = 0;
        const std::uint8_t* p = rgba + static_cast<std::size_t>(span.first) * 4;
        for (float wx : span.weights) {
            const float wa = wx * p[3];
            r += wa * p[0];
            g += wa * p[1];
            b += wa * p[2];
            a += wa;
            p += 4;
        }
        float* s = &shrunk_[static_cast<std::size_t>(x) * 4];
        s[0] = r, s[1] = g, s[2] = b, s[3] = a;
    }
    // Down: source row y spans [y, y + 1), new row j spans [j, j + 1) * step.
    const double step = static_cast<double>(sh_) / h_;
    // With 5 rows going to 2, source row 2 gives a share of 0.2 to both new rows; row 3 reaches
    // only new row 1, so new row 0 is sent then.
    for (int j = static_cast<int>(y / step); j < h_ && j * step < y + 1; ++j) {
        const double cover = std::min<double>(y + 1, (j + 1) * step) - std::max<double>(y, j * step);
        if (cover <= 0) continue;
        while (j > currentRow_) advance();  // row currentRow_ has had all its source rows
        auto& sum = j == currentRow_ ? current_ : next_;
        const float wy = static_cast<float>(cover / step);
        for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += wy * shrunk_[k];
    }
    // No later source row is left to push out the last new row, so it goes here.
    if (nextRow_ == sh_)
        while (currentRow_ < h_) advance();
}

void ImageShrinker::advance() {
    emit(currentRow_, current_);
    // next_ already holds what the following new row has gathered, so it becomes current_; the
    // sent sums must be zeroed before they collect again.
    std::swap(current_, next_);
    std::fill(next_.begin(), next_.end(), 0.0f);
    ++currentRow_;
}

void ImageShrinker::emit(int row, const std::vector<float>& sum) {
    if (row < 0 || row >= h_) return;
    std::fill(bytes_.begin(), bytes_.end(), std::uint8_t{0});
    std::uint8_t* o = bytes_.data();
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
    for (int x = 0; x < w_; ++x, o += 4) {
        const float* s = &sum[static_cast<std::size_t>(x) * 4];
        if (s[3] <= 0) continue;  // stays transparent black
        // Dividing by the alpha sum undoes the premultiplying: opaque red averaged with a clear
        // pixel stays red 255, at alpha 128.
        o[0] = byte(s[0] / s[3]);
        o[1] = byte(s[1] / s[3]);
        o[2] = byte(s[2] / s[3]);
        o[3] = byte(s[3]);
    }
    out_.row(row, bytes_.data());
}

std::shared_ptr<Image> shrinkImage(const Image& source, int width, int height) {
    return shrinkPixels(source.data(), source.width(), source.height(), source.width() * 4, width, height);
}

std::shared_ptr<Image> shrinkPixels(const std::uint8_t* src, int sw, int sh, int pitch, int width, int height) {
    if (!src || pitch < sw * 4) return nullptr;
    ImageSink image;
    ImageShrinker shrinker(width, height, image);
    if (!shrinker.begin(sw, sh)) return nullptr;
    for (int y = 0; y < sh; ++y) shrinker.row(y, src + static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch));
    return image.take();
}

}  // namespace engine
