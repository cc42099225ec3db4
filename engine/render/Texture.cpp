#include "engine/render/Texture.h"

namespace engine {

Texture::~Texture() {
    if (!handle_) return;
    if (auto owner = owner_.lock()) owner->releaseHandle(handle_);
}

}  // namespace engine
