#pragma once
// A picture uploaded to the renderer (or, with the null renderer, only its size).
#include <memory>
#include <string>

namespace engine {

class Texture {
public:
    Texture(int width, int height, void* handle, std::string key)
        : width_(width), height_(height), handle_(handle), key_(std::move(key)) {}
    ~Texture();  // releases the renderer's handle
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    void* handle() const { return handle_; }  // SDL_Texture* for the GL renderer, nullptr for null
    const std::string& key() const { return key_; }  // the file it came from, or "" for generated ones

private:
    int width_, height_;
    void* handle_;
    std::string key_;
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
