/*
 * Gathers picture rows into one reusable band buffer and passes each full band to the texture's
 * opacity map and to the renderer. A begin starts over with a new texture, the rows must then come
 * in order from 0, and finish hands the texture out. A failure along the way sticks until the next
 * begin and makes finish return nullptr.
 */
#include "engine/render/TextureUpload.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/Renderer.h"

namespace engine {

TextureUpload::TextureUpload(Renderer& renderer, std::string key, int bandRows)
    : renderer_(renderer), key_(std::move(key)), bandRows_(std::max(1, bandRows)) {}

bool TextureUpload::begin(int width, int height) {
    texture_.reset();
    band_.clear();
    width_ = width;
    height_ = height;
    bandStart_ = bandFill_ = 0;
    failed_ = true;
    if (width < 1 || height < 1) return false;
    texture_ = renderer_.createStaticTexture(width, height, key_);
    if (!texture_) return false;
    texture_->startOpacity(width, height);
    band_.resize(static_cast<std::size_t>(width) * 4 * static_cast<std::size_t>(std::min(bandRows_, height)));
    failed_ = false;
    return true;
}

void TextureUpload::row(int y, const std::uint8_t* rgba) {
    if (failed_ || !texture_ || y != bandStart_ + bandFill_ || y >= height_) {
        failed_ = true;  // out of order: the texture would have holes
        return;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * 4;
    std::memcpy(band_.data() + static_cast<std::size_t>(bandFill_) * rowBytes, rgba, rowBytes);
    // The last band may be short: with 32-row bands, 70 rows go out as 32, 32 and 6.
    if (++bandFill_ == bandRows_ || y + 1 == height_) sendBand();
}

void TextureUpload::sendBand() {
    const int pitch = width_ * 4;
    texture_->addOpacityRows(bandStart_, bandFill_, band_.data(), static_cast<std::size_t>(pitch));
    if (!renderer_.fillRows(*texture_, bandStart_, bandFill_, band_.data(), pitch)) failed_ = true;
    bandStart_ += bandFill_;
    bandFill_ = 0;
}

TexturePtr TextureUpload::finish() {
    band_.clear();
    band_.shrink_to_fit();
    // bandStart_ counts rows already sent, so a decoder that stopped early leaves it below
    // height_.
    if (failed_ || bandStart_ != height_) texture_.reset();
    return std::move(texture_);
}

}  // namespace engine
