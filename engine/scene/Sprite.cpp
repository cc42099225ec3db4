/*
 * Draws a picture or a named frame as one piece, or in nine pieces whose corners keep their size
 * while the rest stretches. A frame may have had transparent margins trimmed: its rectangle covers
 * just the held pixels, while its full size sets the layout. Sprite copies these values into its
 * own fields through setSpriteFrame or setTextureRect, and draw works from the copies.
 * NineSliceSprite keeps the frame itself and computes its grid anew in draw. Without a texture,
 * both draw nothing.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Quad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/FramePart.h"

namespace engine {
namespace {

// A frame by name from the cache, else the whole picture of that name; nullptr if neither.
SpriteFramePtr frameOrPicture(const std::string& name) {
    auto& director = Director::instance();
    // Cached frames win over a picture of the same name. A whole picture is wrapped in a new frame
    // on each call and not added to the frame cache here.
    if (auto frame = director.spriteFrames().getSpriteFrameByName(name)) return frame;
    auto texture = director.textures().addImage(name);  // logs a missing picture
    if (!texture) return nullptr;
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture = texture;
    frame->rect = Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    frame->name = name;
    return frame;
}

}  // namespace

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

bool Sprite::init() { return Node::init(); }

std::shared_ptr<Sprite> Sprite::create() { return make<Sprite>(); }

std::shared_ptr<Sprite> Sprite::create(const std::string& name) {
    auto sprite = make<Sprite>();
    if (auto frame = frameOrPicture(name)) sprite->setSpriteFrame(frame);
    // Set after the frame, so the requested name shows in describe() even when nothing was found.
    sprite->frameName_ = name;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(frameName);
    // Keeps the requested name even if the lookup failed, so describe() tells which frame is
    // absent.
    sprite->frameName_ = frameName;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(const SpriteFramePtr& frame) {
    auto sprite = make<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture) {
    auto sprite = make<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::createWithTexture(const TexturePtr& texture, const Rect& rect) {
    auto sprite = make<Sprite>();
    // Assigned directly because setTexture would first set the rectangle to the whole picture;
    // frame_ stays null.
    sprite->texture_ = texture;
    sprite->frameName_ = texture ? texture->key() : std::string();
    sprite->setTextureRect(rect);
    return sprite;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    auto frame = Director::instance().spriteFrames().getSpriteFrameByName(frameName);
    if (!frame) {
        logMissing("frame", frameName);
        // An unknown name leaves the current picture and size as they were.
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(const SpriteFramePtr& frame) {
    if (!frame) return;
    frame_ = frame;
    texture_ = frame->texture;
    frameName_ = frame->name;
    rect_ = frame->rect;
    heldOffset_ = frame->offset;
    // The full size, trimmed margins included, becomes the content size, so trimming a frame does
    // not shift the anchor or layout.
    frameSize_ = frame->size();
    setContentSize(frameSize_);
}

const std::string& Sprite::getFrameName() const { return frameName_; }

bool Sprite::isFrameDisplayed(const SpriteFramePtr& frame) const {
    if (!frame) return false;
    // Two frame objects can show the same pixels, for instance when frameOrPicture wraps one
    // picture twice, so texture and rectangle are compared as well as the pointer.
    return frame == frame_ || (frame->texture == texture_ && frame->rect == rect_);
}

void Sprite::setTexture(const TexturePtr& texture) {
    // The old frame is dropped, or isFrameDisplayed would still match it by pointer. A null
    // texture leads to an empty rectangle and content size zero.
    frame_ = nullptr;
    texture_ = texture;
    frameName_ = texture ? texture->key() : std::string();
    setTextureRect(texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                           : Rect());
}

const TexturePtr& Sprite::getTexture() const { return texture_; }

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    // A plain rectangle has no trimmed margins: with offset zero and the frame size equal to the
    // rectangle, draw takes its direct path.
    heldOffset_ = Vec2();
    frameSize_ = rect.size;
    setContentSize(rect.size);
}

void Sprite::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    const Color4B colour(state.color, state.opacity);
    // Nothing was trimmed, so one quad covers the frame. Otherwise drawFramePart gets the full
    // frame plus the held rectangle, to place the pixels within the margins.
    if (heldOffset_ == Vec2() && frameSize_ == rect_.size) {
        Vec2 corners[4];
        quadCorners(transform, 0, 0, rect_.size.width, rect_.size.height, corners);
        ctx.drawQuad(texture_, rect_, corners, colour, blend_, flippedX_, flippedY_);
        return;
    }
    const HeldPixels pixels{&texture_, rect_, getHeldRect()};
    drawFramePart(ctx, transform, pixels, Rect(0, 0, frameSize_.width, frameSize_.height), 0, 0, frameSize_.width,
                  frameSize_.height, colour, blend_, flippedX_, flippedY_);
}

std::string Sprite::describe() const { return frameName_.empty() ? "Sprite" : "Sprite frame=" + frameName_; }

// ---- nine-slice ----

NineSliceSprite::NineSliceSprite() { anchor_ = Vec2(0.5f, 0.5f); }

std::shared_ptr<NineSliceSprite> NineSliceSprite::create(const std::string& name, float left, float top, float right,
                                                         float bottom) {
    auto sprite = make<NineSliceSprite>();
    sprite->name9_ = name;
    sprite->frame_ = frameOrPicture(name);
    // The content size starts as the picture's own; setting another one later is what stretches
    // the middle, as draw fills the content size.
    if (sprite->frame_) sprite->setContentSize(sprite->frame_->size());
    sprite->setInsets(left, top, right, bottom);
    return sprite;
}

std::shared_ptr<NineSliceSprite> NineSliceSprite::createWithCapRect(const std::string& name, const Rect& centre) {
    // Created with zero insets first, because the right and bottom insets need the frame's size:
    // in a picture 40 wide, a centre from x 10 to 25 gives left 10 and right 15. Without a frame
    // they stay zero.
    auto sprite = create(name, 0, 0, 0, 0);
    if (sprite->frame_) {
        const Size s = sprite->frame_->size();
        sprite->setInsets(centre.getMinX(), centre.getMinY(), s.width - centre.getMaxX(), s.height - centre.getMaxY());
    }
    return sprite;
}

void NineSliceSprite::setInsets(float left, float top, float right, float bottom) {
    // Negative insets occur when a centre rectangle reaches beyond the picture; they count as no
    // cap on that side.
    left_ = std::max(0.0f, left);
    top_ = std::max(0.0f, top);
    right_ = std::max(0.0f, right);
    bottom_ = std::max(0.0f, bottom);
}

void NineSliceSprite::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    if (!frame_ || !frame_->texture) return;
    const Size src = frame_->size();
    const float w = contentSize_.width, h = contentSize_.height;
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0 || frame_->rect.size.width <= 0 ||
        frame_->rect.size.height <= 0)
        return;

    // Insets larger than the picture keep their proportions within it.
    float l = left_, r = right_, t = top_, b = bottom_;
    // Insets of 30 and 30 on a picture 40 wide are scaled by 2/3 to 20 and 20. The middle column
    // then has no width and is skipped in the loop.
    if (l + r > src.width) {
        const float k = src.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > src.height) {
        const float k = src.height / (t + b);
        t *= k;
        b *= k;
    }
    // A target smaller than the caps shrinks the caps instead of overlapping them.
    const float kx = (l + r > w) ? w / (l + r) : 1.0f;
    const float ky = (t + b > h) ? h / (t + b) : 1.0f;

    // The cuts in the source and the target pair up by index. A picture 40 wide with caps of 10,
    // drawn 100 wide, has source cuts 0, 10, 30, 40 and target cuts 0, 10, 90, 100, so the middle
    // 20 pixels stretch over 80.
    const float srcX[4] = {0, l, src.width - r, src.width};
    const float srcY[4] = {0, t, src.height - b, src.height};  // top down
    const float dstX[4] = {0, l * kx, w - r * kx, w};
    const float dstY[4] = {h, h - t * ky, b * ky, 0};  // the picture's top row is drawn at the top
    const Color4B colour(state.color, state.opacity);
    const HeldPixels pixels{&frame_->texture, frame_->rect, frame_->held()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            // Cells without area in the source or target are skipped. dstY falls as the row number
            // rises, so the lower edge of a cell is dstY[row + 1].
            if (sw <= 0 || sh <= 0 || dstX[col + 1] <= dstX[col] || dstY[row] <= dstY[row + 1]) continue;
            drawFramePart(ctx, transform, pixels, Rect(srcX[col], srcY[row], sw, sh), dstX[col], dstY[row + 1],
                          dstX[col + 1], dstY[row], colour);
        }
    }
}

std::string NineSliceSprite::describe() const {
    return name9_.empty() ? "NineSliceSprite" : "NineSliceSprite frame=" + name9_;
}

}  // namespace engine
