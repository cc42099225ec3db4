#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

std::uint64_t Texture::nextSerial() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Texture::~Texture() {
    if (!handle_) return;
    if (auto owner = owner_.lock()) owner->releaseHandle(handle_);
}

}  // namespace engine
