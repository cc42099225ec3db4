#pragma once
// Decoded RGBA8 pictures (SDL2_image) and PNG output.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/RowSink.h"

namespace engine {

class Image {
public:
    // Decode a file (asset name or full path) or memory; nullptr when missing or undecodable.
    // A `scale` below 1 gives the picture shrunk to that fraction of its size (shrunkSize),
    // made straight from the decoded rows.
    static std::shared_ptr<Image> load(const std::string& path, float scale = 1);
    static std::shared_ptr<Image> decode(const std::uint8_t* data, std::size_t size, float scale = 1);
    // The same, a row at a time into `sink` (shrunk on the way when `scale` is below 1): a
    // PNG is never held whole; other formats are decoded whole first. False when undecodable
    // or refused by the sink.
    static bool decodeRows(const std::uint8_t* data, std::size_t size, float scale, RowSink& sink);
    // Reads only the size (for the null renderer); false when missing or undecodable.
    static bool probeSize(const std::string& path, int& width, int& height);
    // The size written in a PNG or JPEG header, without decoding; false for anything else.
    static bool headerSize(const std::vector<std::uint8_t>& bytes, int& width, int& height);
    static bool headerSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);

    Image(int width, int height);  // transparent black
    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, 4 bytes (R, G, B, A) per pixel.
    std::uint8_t* data() { return pixels_.data(); }
    const std::uint8_t* data() const { return pixels_.data(); }

    bool savePNG(const std::string& fullPath) const;  // atomic
    void flipVertical();

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

// Rows gathered into a whole Image.
class ImageSink final : public RowSink {
public:
    bool begin(int width, int height) override;
    void row(int y, const std::uint8_t* rgba) override;
    // The picture once every row has come; nullptr otherwise.
    std::shared_ptr<Image> take();

private:
    std::shared_ptr<Image> image_;
    int rows_ = 0;
};

}  // namespace engine
