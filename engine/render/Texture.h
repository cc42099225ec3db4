#pragma once
// A picture uploaded to the renderer (or, with the null renderer, only its size).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;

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
        : width_(width),
          height_(height),
          pixelWidth_(width),
          pixelHeight_(height),
          handle_(handle),
          key_(std::move(key)),
          owner_(std::move(owner)),
          serial_(nextSerial()) {}
    ~Texture();  // releases the renderer's handle
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The picture's size: what frames and texture coordinates are measured in.
    int width() const { return width_; }
    int height() const { return height_; }
    // The size the renderer holds it at: the picture's size, or less for a picture loaded to
    // be drawn smaller (texture coordinates are fractions, so they do not change).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    // A picture held smaller than it is: from now on it answers with its own size.
    void setPictureSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    // Takes the pixels of another texture of the same picture (held at another size): `other`
    // gets these and frees them when it goes. A new serial, since what it shows has changed.
    void takePixelsOf(Texture& other);
    // Which parts of the picture are wholly opaque, from its pixels as held (in blocks of
    // kOpacityBlock pixels), so that what it covers need not be drawn. Unknown (never opaque)
    // until set; pictures from files have it.
    static constexpr int kOpacityBlock = 8;
    void setOpacity(const Image& held);
    // The same built band by band as the pixels come: startOpacity with the size held, then
    // every row once (in bands of any height, in any order) through addOpacityRows.
    void startOpacity(int width, int height);
    void addOpacityRows(int y, int rows, const std::uint8_t* rgba, std::size_t pitch);
    // True when every pixel a draw of this texture rectangle can sample (0..1, top-left origin)
    // is opaque.
    bool opaqueWithin(float u0, float v0, float u1, float v1) const;
    void* handle() const { return handle_; }         // SDL_Texture* for the GL renderer, nullptr for null
    const std::string& key() const { return key_; }  // the file it came from, or "" for generated ones
    bool isOwnedBy(const TextureOwner* owner) const { return owner && owner_.lock().get() == owner; }
    // Unique for the process: a new texture at a freed one's address is still told apart.
    std::uint64_t serial() const { return serial_; }

private:
    int width_, height_, pixelWidth_, pixelHeight_;
    void* handle_;
    std::string key_;
    std::weak_ptr<TextureOwner> owner_;
    std::uint64_t serial_;
    int blockColumns_ = 0, blockRows_ = 0, opacityWidth_ = 0, opacityHeight_ = 0;
    std::vector<std::uint8_t> opaqueBlocks_;  // 1 for a block whose pixels all have alpha 255
    static std::uint64_t nextSerial();
};
using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
