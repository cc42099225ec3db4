#pragma once
// A picture uploaded to the renderer (or, with the null renderer, only its size).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Whoever made a texture's handle frees it. A texture that outlives its renderer (held by a
// node after the renderer was replaced) drops the handle without freeing it twice.
class TextureOwner {
public:
    virtual ~TextureOwner() = default;
    virtual void releaseHandle(void* handle) = 0;
};

class Texture {
public:
    Texture(int width, int height, void* handle, std::string key, std::weak_ptr<TextureOwner> owner = {})
        : width_(width), height_(height), handle_(handle), key_(std::move(key)), owner_(std::move(owner)),
          serial_(nextSerial()) {}
    ~Texture();  // releases the renderer's handle
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void* handle() const { return handle_; }  // SDL_Texture* for the GL renderer, nullptr for null
    const std::string& key() const { return key_; }  // the file it came from, or "" for generated ones
    bool isOwnedBy(const TextureOwner* owner) const { return owner && owner_.lock().get() == owner; }
    // Unique for the process: a new texture at a freed one's address is still told apart.
    std::uint64_t serial() const { return serial_; }

private:
    int width_, height_;
    void* handle_;
    std::string key_;
    std::weak_ptr<TextureOwner> owner_;
    std::uint64_t serial_;
    static std::uint64_t nextSerial();
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
