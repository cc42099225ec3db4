#pragma once
// Drawing part of a sprite frame whose transparent margins may not have been packed: what lies
// in those margins is simply not drawn, so a trimmed frame looks as the whole one did.
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Where a frame's pixels are: the texture, the rectangle of it they fill, and the part of the
// frame they are (frame pixels, top-left origin). For an untrimmed frame `held` is the whole frame.
struct HeldPixels {
    const TexturePtr* texture;
    Rect inTexture;
    Rect held;
};

// Draws `part` of the frame (frame pixels, top-left origin) stretched over the node-space
// rectangle from (x0, y0) to (x1, y1) (y up), mirrored within it when flipped. The piece of
// `part` outside `held` is left out, and the rest keeps its place.
void drawFramePart(RenderContext& ctx, const Affine& transform, const HeldPixels& pixels, const Rect& part, float x0,
                   float y0, float x1, float y1, Color4B colour, BlendMode mode = BlendMode::Normal, bool flipX = false,
                   bool flipY = false);

}  // namespace engine
