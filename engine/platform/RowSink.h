#pragma once
// Where a picture goes a row at a time as it is decoded or shrunk, so that a large one need not
// be held whole on its way: into a whole Image, through a shrinker, or into a texture in bands.
#include <cstdint>

namespace engine {

class RowSink {
public:
    virtual ~RowSink() = default;
    // A picture of this size follows, its rows top to bottom. It may come again when a decoder
    // gave up halfway and another one starts over: what came before is then void. False when
    // the picture is not taken (nothing should follow).
    virtual bool begin(int width, int height) = 0;
    // Row `y` (0 is the top; rows come in order): `width` RGBA pixels, valid during the call only.
    virtual void row(int y, const std::uint8_t* rgba) = 0;
};

}  // namespace engine
