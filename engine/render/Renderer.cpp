/*
 * Reports the size of whatever is being drawn into, and lets a scope borrow the render target: the
 * constructor saves target, scale and offset before setTarget overwrites them, and the destructor
 * hands the three back.
 */
#include "engine/render/Renderer.h"

namespace engine {

int Renderer::targetWidth() const { return target_ ? target_->width() : outputWidth(); }
int Renderer::targetHeight() const { return target_ ? target_->height() : outputHeight(); }

ScopedRenderTarget::ScopedRenderTarget(Renderer& renderer, Texture* target, float viewScale, Vec2 viewOffset)
    : renderer_(renderer),
      previous_(renderer.currentTarget()),
      previousScale_(renderer.currentViewScale()),
      previousOffset_(renderer.currentViewOffset()) {
    renderer_.setTarget(target, viewScale, viewOffset);
}

ScopedRenderTarget::~ScopedRenderTarget() { renderer_.setTarget(previous_, previousScale_, previousOffset_); }

}  // namespace engine
