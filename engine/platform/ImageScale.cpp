#include "engine/platform/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

// The source pixels one destination pixel covers along an axis, with their shares of it.
struct Span {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Span> spans(int from, int to) {
    std::vector<Span> out(static_cast<std::size_t>(to));
    const double step = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        const double lo = i * step, hi = std::min<double>(from, (i + 1) * step);
        Span& s = out[static_cast<std::size_t>(i)];
        s.first = static_cast<int>(lo);
        for (int p = s.first; p < from && p < hi; ++p) {
            const double cover = std::min<double>(hi, p + 1) - std::max<double>(lo, p);
            if (cover > 0) s.weights.push_back(static_cast<float>(cover / step));
        }
    }
    return out;
}

}  // namespace

int shrunkSize(int size, float scale) {
    if (size < 1) return size;
    if (!(scale < 1)) return size;
    return std::clamp(static_cast<int>(std::ceil(static_cast<double>(size) * scale - 1e-6)), 1, size);
}

std::shared_ptr<Image> shrinkImage(const Image& source, int width, int height) {
    return shrinkPixels(source.data(), source.width(), source.height(), source.width() * 4, width, height);
}

std::shared_ptr<Image> shrinkPixels(const std::uint8_t* src, int sw, int sh, int pitch, int width, int height) {
    if (!src || width < 1 || height < 1 || width > sw || height > sh || pitch < sw * 4) return nullptr;
    auto out = std::make_shared<Image>(width, height);
    const auto across = spans(sw, width), down = spans(sh, height);
    // One destination row at a time: the source rows it covers, each shrunk across and added
    // in with its share. Colours are carried premultiplied by alpha.
    std::vector<float> sum(static_cast<std::size_t>(width) * 4);
    std::uint8_t* dst = out->data();
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        const Span& vy = down[static_cast<std::size_t>(y)];
        for (std::size_t k = 0; k < vy.weights.size(); ++k) {
            const std::uint8_t* line = src + static_cast<std::size_t>(vy.first + static_cast<int>(k)) * static_cast<std::size_t>(pitch);
            const float wy = vy.weights[k];
            for (int x = 0; x < width; ++x) {
                const Span& vx = across[static_cast<std::size_t>(x)];
                float r = 0, g = 0, b = 0, a = 0;
                const std::uint8_t* p = line + static_cast<std::size_t>(vx.first) * 4;
                for (float wx : vx.weights) {
                    const float wa = wx * p[3];
                    r += wa * p[0];
                    g += wa * p[1];
                    b += wa * p[2];
                    a += wa;
                    p += 4;
                }
                float* s = &sum[static_cast<std::size_t>(x) * 4];
                s[0] += wy * r;
                s[1] += wy * g;
                s[2] += wy * b;
                s[3] += wy * a;
            }
        }
        std::uint8_t* o = dst + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x, o += 4) {
            const float* s = &sum[static_cast<std::size_t>(x) * 4];
            if (s[3] <= 0) continue;  // stays transparent black
            auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f)); };
            o[0] = byte(s[0] / s[3]);
            o[1] = byte(s[1] / s[3]);
            o[2] = byte(s[2] / s[3]);
            o[3] = byte(s[3]);
        }
    }
    return out;
}

}  // namespace engine
