#pragma once
// Sprites: a sprite frame (or a whole picture) drawn at its content size.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    static std::shared_ptr<Sprite> create();  // empty: draws nothing until given a frame/texture
    // By name: the cached sprite frame of that name if there is one, else the picture file.
    // A missing name is logged; the sprite is still created (empty, size 0).
    static std::shared_ptr<Sprite> create(const std::string& name);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::shared_ptr<Sprite> createWithSpriteFrame(const SpriteFramePtr& frame);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture);
    static std::shared_ptr<Sprite> createWithTexture(const TexturePtr& texture, const Rect& rect);
    Sprite();
    bool init() override;

    void setSpriteFrame(const std::string& frameName);  // from the cache; logged if missing
    void setSpriteFrame(const SpriteFramePtr& frame);
    SpriteFramePtr getSpriteFrame() const { return frame_; }
    // The name of the frame (or file) shown now.
    const std::string& getFrameName() const;
    bool isFrameDisplayed(const SpriteFramePtr& frame) const;

    void setTexture(const TexturePtr& texture);  // whole texture
    const TexturePtr& getTexture() const;
    // Shows `rect` (texture pixels) and sets the content size to it. With no texture the
    // sprite stays invisible but keeps the size (hit boxes).
    void setTextureRect(const Rect& rect);
    // The texture pixels shown, and the part of the frame they are (frame pixels, top-left
    // origin): the whole frame, unless its transparent margins were not packed.
    const Rect& getTextureRect() const { return rect_; }
    Rect getHeldRect() const { return Rect(heldOffset_.x, heldOffset_.y, rect_.size.width, rect_.size.height); }
    // The frame's size as drawn (the content size it was given).
    const Size& getFrameSize() const { return frameSize_; }

    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

protected:
    SpriteFramePtr frame_;
    TexturePtr texture_;
    Rect rect_;
    Vec2 heldOffset_;
    Size frameSize_;
    BlendMode blend_ = BlendMode::Normal;
    std::string frameName_;
};

// A nine-slice sprite: corners kept, edges and centre stretched to the content size.
class NineSliceSprite : public Node {
public:
    // Cap insets: the left, top, right and bottom margins (picture pixels) that keep their size.
    static std::shared_ptr<NineSliceSprite> create(const std::string& name, float left, float top, float right,
                                                   float bottom);
    // Cap rectangle form: the stretchable centre rectangle (x, y, w, h) in picture pixels.
    static std::shared_ptr<NineSliceSprite> createWithCapRect(const std::string& name, const Rect& centre);
    NineSliceSprite();
    void setInsets(float left, float top, float right, float bottom);
    void setPreferredSize(const Size& s) { setContentSize(s); }
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    SpriteFramePtr frame_;
    std::string name9_;  // the frame or file asked for
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace engine
