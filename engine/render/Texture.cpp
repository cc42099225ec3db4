#include "engine/render/Texture.h"

#include <atomic>
#include <utility>

namespace engine {

std::uint64_t Texture::nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::takePixelsOf(Texture& other) {
    std::swap(pixelWidth_, other.pixelWidth_);
    std::swap(pixelHeight_, other.pixelHeight_);
    std::swap(handle_, other.handle_);
    std::swap(owner_, other.owner_);
    std::swap(serial_, other.serial_);
}

Texture::~Texture() {
    if (!handle_) return;
    if (auto owner = owner_.lock()) owner->releaseHandle(handle_);
}

}  // namespace engine
