/*
 * Keeps a coarse map of which pixel blocks are opaque, and handles the texture's serial and the
 * release of its renderer handle. startOpacity sizes the map and marks it opaque, addOpacityRows
 * clears blocks as pixels arrive, and opaqueWithin reads the result. startOpacity must come first,
 * since rows are clipped to the size it stores.
 */
#include "engine/render/Texture.h"

#include "engine/platform/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

namespace engine {

std::uint64_t Texture::nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    // Relaxed order is enough: only uniqueness matters, and no other data is published through the
    // counter.
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::setOpacity(const Image& held) {
    startOpacity(held.width(), held.height());
    addOpacityRows(0, held.height(), held.data(), static_cast<std::size_t>(held.width()) * 4);
}

void Texture::startOpacity(int width, int height) {
    opacityWidth_ = std::max(0, width);
    opacityHeight_ = std::max(0, height);
    // Rounded up so a partial block at the edge counts: 20 pixels give (20 + 7) / 8 = 3 columns.
    blockColumns_ = (opacityWidth_ + kOpacityBlock - 1) / kOpacityBlock;
    blockRows_ = (opacityHeight_ + kOpacityBlock - 1) / kOpacityBlock;
    opaqueBlocks_.assign(static_cast<std::size_t>(blockColumns_) * static_cast<std::size_t>(blockRows_), 1);
}

// Marks only go from 1 to 0, so a block split between two bands comes out the same in either
// order.
void Texture::addOpacityRows(int y, int rows, const std::uint8_t* rgba, std::size_t pitch) {
    const int end = std::min(opacityHeight_, y + rows);
    for (int row = std::max(0, y); row < end; ++row) {
        // `rgba` points at row y, even a negative one: with y = -2, row 0 is read two pitches in.
        const std::uint8_t* p = rgba + static_cast<std::size_t>(row - y) * pitch;
        std::uint8_t* blocks = &opaqueBlocks_[static_cast<std::size_t>(row / kOpacityBlock) * blockColumns_];
        for (int x = 0; x < opacityWidth_; ++x, p += 4)
            if (p[3] != 255) blocks[x / kOpacityBlock] = 0;
    }
}

bool Texture::opaqueWithin(float u0, float v0, float u1, float v1) const {
    if (opaqueBlocks_.empty()) return false;
    if (u0 > u1) std::swap(u0, u1);
    if (v0 > v1) std::swap(v0, v1);
    const int w = blockColumns_ * kOpacityBlock, h = blockRows_ * kOpacityBlock;
    // A pixel beyond each edge too: filtering reaches half a pixel past the rectangle.
    const int x0 = std::max(0, static_cast<int>(std::floor(u0 * static_cast<float>(pixelWidth_))) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(v0 * static_cast<float>(pixelHeight_))) - 1);
    // With 64 pixels across, u from 0.25 to 0.5 gives x0 = 15 and x1 = 32, so block columns 1 to 4
    // are checked.
    const int x1 = std::min(std::min(w, pixelWidth_) - 1,
                            static_cast<int>(std::ceil(u1 * static_cast<float>(pixelWidth_))));
    const int y1 = std::min(std::min(h, pixelHeight_) - 1,
                            static_cast<int>(std::ceil(v1 * static_cast<float>(pixelHeight_))));
    if (x1 < x0 || y1 < y0) return false;
    for (int by = y0 / kOpacityBlock; by <= y1 / kOpacityBlock; ++by)
        for (int bx = x0 / kOpacityBlock; bx <= x1 / kOpacityBlock; ++bx)
            if (!opaqueBlocks_[static_cast<std::size_t>(by) * blockColumns_ + bx]) return false;
    return true;
}

void Texture::takePixelsOf(Texture& other) {
    std::swap(pixelWidth_, other.pixelWidth_);
    std::swap(pixelHeight_, other.pixelHeight_);
    std::swap(handle_, other.handle_);
    // The owner moves with the handle, so each handle goes back to the renderer that made it.
    std::swap(owner_, other.owner_);
    std::swap(serial_, other.serial_);
    std::swap(blockColumns_, other.blockColumns_);
    std::swap(blockRows_, other.blockRows_);
    std::swap(opacityWidth_, other.opacityWidth_);
    std::swap(opacityHeight_, other.opacityHeight_);
    std::swap(opaqueBlocks_, other.opaqueBlocks_);
}

Texture::~Texture() {
    if (!handle_) return;
    if (auto owner = owner_.lock()) owner->releaseHandle(handle_);
}

}  // namespace engine
