#pragma once
// A picture's texture filled as its rows come from the decoder (or the shrinker): they are
// gathered into bands of a few rows and each band goes to the renderer, and to the texture's
// opacity map, as soon as it is full. No whole copy of the pixels is held beside the texture.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RowSink.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

class TextureUpload final : public RowSink {
public:
    static constexpr int kBandRows = 32;
    TextureUpload(Renderer& renderer, std::string key, int bandRows = kBandRows);

    bool begin(int width, int height) override;  // makes the texture (again, dropping any earlier one)
    void row(int y, const std::uint8_t* rgba) override;
    // The texture once every row has reached it; nullptr when rows are missing or the renderer
    // failed.
    TexturePtr finish();

private:
    void sendBand();
    Renderer& renderer_;
    std::string key_;
    int bandRows_;
    TexturePtr texture_;
    int width_ = 0, height_ = 0;
    int bandStart_ = 0, bandFill_ = 0;  // the band's first row, and how many it has
    bool failed_ = false;
    std::vector<std::uint8_t> band_;
};

}  // namespace engine
