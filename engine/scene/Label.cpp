/*
 * Turns text into a picture with SDL_ttf and draws it as one textured quad. Setters that affect
 * measurements call layout(), which wraps and measures at once in design units, sets the content
 * size and marks the texture stale; colour and alignment setters only mark it stale. The costly
 * part waits for draw(), which goes through render() and renderImage() when the texture is stale,
 * the render scale has changed or the renderer does not own the texture. renderImage() relies on
 * the lines, line skip and content size left by layout(), and needs no renderer, so inkBounds()
 * can scan the same picture.
 */
#include "engine/scene/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/Quad.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextLayout.h"

namespace engine {
namespace {

// Rounds to the nearest whole point but never below 1, so 0.3 gives 1 and not 0.
int pointSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }

// SDL_ttf wants a NUL-terminated string, which a view does not promise, hence the copy. A failed
// measurement counts as zero width.
float measure(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

// Source-over of a straight-alpha surface into a straight-alpha image.
void compositeOver(Image& dst, SDL_Surface* surface, int left, int top) {
    // In RGBA32 the bytes lie in memory as R, G, B, A on any byte order, which the indexing below
    // needs. The converted copy is freed here; the caller still owns `surface`.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!src) return;
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= dst.height()) continue;
        // Rows are stepped by pitch because a surface may pad them beyond w * 4 bytes.
        const auto* row = static_cast<const std::uint8_t*>(src->pixels) + std::size_t(y) * src->pitch;
        for (int x = 0; x < src->w; ++x) {
            const int dx = left + x;
            if (dx < 0 || dx >= dst.width()) continue;
            const std::uint8_t* s = row + x * 4;
            // Besides saving work, this keeps `oa` above zero for the division below.
            if (s[3] == 0) continue;
            std::uint8_t* d = dst.data() + (std::size_t(dy) * dst.width() + dx) * 4;
            // On an empty pixel da is 0, so oa equals sa and the source colour passes through
            // unchanged. White at alpha 128 over opaque black gives oa = 1 and 255 * 0.502, so 128
            // in each channel.
            const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            const float oa = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(std::lround((s[c] * sa + d[c] * da * (1 - sa)) / oa));
            d[3] = static_cast<std::uint8_t>(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(src);
    SDL_FreeSurface(src);
}

SDL_Color sdlColour(Color4B c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// Texts are rendered at the screen's scale so they stay sharp; in steps so a window being
// resized does not re-render on every pixel.
float renderScaleFor(const Renderer& renderer) {
    // Steps of one eighth: 1.3 * 8 = 10.4 rounds to 10, which gives 1.25. The clamp bounds the
    // texture size on very small or very large views.
    const float s = renderer.currentViewScale();
    return std::clamp(std::round(s * 8) / 8, 0.5f, 4.0f);
}

}  // namespace

Label::Label() { anchor_ = Vec2(0.5f, 0.5f); }

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                            Size dimensions, TextHAlignment h, TextVAlignment v) {
    auto label = make<Label>();
    label->initWithTTF(text, fontFile, fontSize, dimensions, h, v);
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                        TextHAlignment h, TextVAlignment v) {
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    hAlign_ = h;
    vAlign_ = v;
    // The width serves both as wrap width and as box width. Negative values become 0, which means
    // "not set" for both.
    fixedWidth_ = maxLineWidth_ = std::max(0.0f, dimensions.width);
    fixedHeight_ = std::max(0.0f, dimensions.height);
    text_ = text;
    layout();
    return fonts::open(fontFile_, pointSize(fontSize_)) != nullptr;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

// Colour does not change any measurement, so the layout stays and only the texture is rebuilt.
void Label::setTextColor(Color4B c) {
    if (c == textColor_) return;
    textColor_ = c;
    textureDirty_ = true;
}

// Needs a full layout because the outline is part of the content size.
void Label::enableOutline(Color4B colour, int size) {
    size = std::max(0, size);
    if (colour == outlineColor_ && size == outlineSize_) return;
    outlineColor_ = colour;
    outlineSize_ = size;
    layout();
}

void Label::disableOutline() { enableOutline(Color4B(0, 0, 0, 0), 0); }

// Unlike setDimensions(), this leaves fixedWidth_ alone: a label created with a fixed width keeps
// that box while its text wraps at the new width.
void Label::setMaxLineWidth(float width) {
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    layout();
}

void Label::setDimensions(float width, float height) {
    fixedWidth_ = maxLineWidth_ = std::max(0.0f, width);
    fixedHeight_ = std::max(0.0f, height);
    layout();
}

void Label::setAlignment(TextHAlignment h) {
    if (h == hAlign_) return;
    hAlign_ = h;
    textureDirty_ = true;
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    // This overload marks the texture stale by itself, so the early return below does not lose a
    // horizontal change.
    setAlignment(h);
    if (v == vAlign_) return;
    vAlign_ = v;
    textureDirty_ = true;
}

void Label::setLineSpacing(float extra) {
    if (extra == lineSpacing_) return;
    lineSpacing_ = extra;
    layout();
}

void Label::setFont(const std::string& fontFile, float fontSize) {
    if (fontFile == fontFile_ && fontSize == fontSize_) return;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    layout();
}

void Label::layout() {
    textureDirty_ = true;
    TTF_Font* font = fontFile_.empty() ? nullptr : fonts::open(fontFile_, pointSize(fontSize_));
    lineWidths_.clear();
    // With no font there is nothing to measure. The zero line skip is what makes renderImage()
    // return nothing later, and the size falls back to the fixed dimensions, 0 where none is set.
    if (!font) {
        lines_ = text::wrapLines(text_, 0, nullptr);
        lineSkip_ = 0;
        setContentSize(Size(fixedWidth_, fixedHeight_));
        return;
    }
    // Measured at the design point size, not the rendered one, so line breaks stay the same at
    // every screen scale.
    lines_ = text::wrapLines(text_, maxLineWidth_, [font](std::string_view s) { return measure(font, s); });
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(font));
    float widest = 0;
    for (const auto& line : lines_) {
        lineWidths_.push_back(measure(font, line));
        widest = std::max(widest, lineWidths_.back());
    }
    const float n = static_cast<float>(lines_.size());
    const float outline = static_cast<float>(outlineSize_) * 2;
    // Spacing goes between lines only, and the outline is counted once for the block. Three lines
    // with skip 20, spacing 4 and outline 2 give 60 + 8 + 4 = 72.
    const float blockHeight = text_.empty() ? 0 : n * lineSkip_ + std::max(0.0f, n - 1) * lineSpacing_ + outline;
    const float blockWidth = text_.empty() ? 0 : widest + outline;
    setContentSize(Size(fixedWidth_ > 0 ? fixedWidth_ : blockWidth, fixedHeight_ > 0 ? fixedHeight_ : blockHeight));
}

void Label::render(Renderer& renderer, float scale) {
    // Both marks are updated before anything can fail, so a label with nothing to draw is not
    // tried again each frame, only after a change.
    textureDirty_ = false;
    renderedScale_ = scale;
    texture_.reset();
    drawSize_ = getContentSize();
    std::optional<Image> image = renderImage(scale);
    if (!image) return;
    // The font at the scaled point size can run a pixel or two wider than the design
    // measure; the texture then grows to the right and is drawn as much wider.
    const Size size = getContentSize();
    // Keeps the pixel density when the picture came out larger than asked. A width of 100 at scale
    // 1.5 asks for 150 pixels; a picture of 153 is then drawn 102 units wide instead of being
    // squeezed into 100.
    drawSize_.width = size.width * static_cast<float>(image->width()) / std::ceil(size.width * scale);
    drawSize_.height = size.height * static_cast<float>(image->height()) / std::ceil(size.height * scale);
    texture_ = renderer.createTexture(*image, "");
    ++renders_;
}

std::optional<Image> Label::renderImage(float scale) const {
    const Size size = getContentSize();
    if (text_.empty() || size.width <= 0 || size.height <= 0 || lineSkip_ <= 0) return std::nullopt;
    TTF_Font* fill = fonts::open(fontFile_, pointSize(fontSize_ * scale));
    // An outline that is wanted stays at least one pixel wide: size 1 at scale 0.25 rounds to 0
    // and is raised to 1.
    const int outlinePx = outlineSize_ > 0 ? std::max(1, static_cast<int>(std::lround(outlineSize_ * scale))) : 0;
    TTF_Font* stroke = outlinePx > 0 ? fonts::open(fontFile_, pointSize(fontSize_ * scale), outlinePx) : nullptr;
    if (!fill) return std::nullopt;

    const int contentW = static_cast<int>(std::ceil(size.width * scale));
    const int contentH = static_cast<int>(std::ceil(size.height * scale));
    const float outline = static_cast<float>(outlineSize_);
    const float n = static_cast<float>(lines_.size());
    const float blockHeight = n * lineSkip_ + std::max(0.0f, n - 1) * lineSpacing_ + outline * 2;
    // Goes negative when the block is taller than a fixed height; rows that fall above the picture
    // are dropped by compositeOver(). A block of 72 centred in 100 starts at 14.
    float top = 0;  // design units from the top of the label
    if (vAlign_ == TextVAlignment::Center) top = (size.height - blockHeight) / 2;
    else if (vAlign_ == TextVAlignment::Bottom) top = size.height - blockHeight;

    // Lines placed in pixels by their rendered widths, so alignment holds at any scale.
    struct Placed {
        int x, y;
    };
    std::vector<Placed> placed(lines_.size());
    int width = contentW;
    int height = contentH;
    const int lineH = TTF_FontHeight(fill) + 2 * outlinePx;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // An empty line is neither measured nor drawn, but it keeps its index and so its vertical
        // step.
        if (lines_[i].empty()) continue;
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(fill, lines_[i].c_str(), &w, &h);
        const int lineW = w + 2 * outlinePx;
        int x = 0;
        // A line wider than the content starts at 0 rather than losing its left end. With 200
        // pixels of content, a 150 pixel line starts at 25 when centred and at 50 when
        // right-aligned.
        if (hAlign_ == TextHAlignment::Center) x = std::max(0, static_cast<int>(std::lround((contentW - lineW) / 2.0)));
        else if (hAlign_ == TextHAlignment::Right) x = std::max(0, contentW - lineW);
        const float y = top + static_cast<float>(i) * (lineSkip_ + lineSpacing_);
        // Each position is computed in design units and rounded once, so rounding errors do not
        // add up from line to line.
        placed[i] = {x, static_cast<int>(std::lround(y * scale))};
        // The picture grows only to the right and downwards, so its top-left corner stays on that
        // of the content box, as draw() and inkBounds() assume.
        width = std::max(width, x + lineW);
        height = std::max(height, placed[i].y + lineH);
    }

    Image image(width, height);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (lines_[i].empty()) continue;
        const auto [px, py] = placed[i];
        // The outline goes down first so that the fill covers its inner part.
        if (stroke && outlineColor_.a > 0) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(stroke, lines_[i].c_str(), sdlColour(outlineColor_))) {
                compositeOver(image, s, px, py);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines_[i].c_str(), sdlColour(textColor_))) {
            // The outlined glyphs extend outlinePx further on each side, so the fill is shifted by
            // that much to sit in their middle.
            compositeOver(image, s, px + outlinePx, py + outlinePx);
            SDL_FreeSurface(s);
        }
    }
    return image;
}

std::optional<Rect> Label::inkBounds() const {
    const auto image = renderImage(1.0f);
    if (!image) return std::nullopt;
    // The limits start inverted, so the first inked pixel sets all four; `right` still at -1 means
    // no ink was found.
    int left = image->width(), right = -1, top = image->height(), bottom = -1;
    const std::uint8_t* px = image->data();
    for (int y = 0; y < image->height(); ++y)
        for (int x = 0; x < image->width(); ++x)
            if (px[(static_cast<std::size_t>(y) * image->width() + x) * 4 + 3] > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    // The picture covers the content box from its top-left corner, one pixel a design unit.
    const float height = getContentSize().height;
    // Picture rows count downwards and node space upwards. With height 40 and ink in rows 10 to
    // 29, the rectangle starts at y = 40 - 30 = 10 and is 20 high.
    return Rect(static_cast<float>(left), height - static_cast<float>(bottom + 1), static_cast<float>(right + 1 - left),
                static_cast<float>(bottom + 1 - top));
}

void Label::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    Renderer& renderer = ctx.renderer();
    if (renderer.isNull()) return;
    const float scale = renderScaleFor(renderer);
    // A null texture_ alone does not trigger a render: it may simply mean that there was nothing
    // to draw at this scale.
    if (textureDirty_ || scale != renderedScale_ || (texture_ && !renderer.owns(*texture_))) render(renderer, scale);
    if (!texture_) return;
    Vec2 corners[4];
    // The top edge is pinned to the top of the content box, so extra height hangs below it, with a
    // negative lower y.
    quadCorners(transform, 0, contentSize_.height - drawSize_.height, drawSize_.width, contentSize_.height, corners);
    ctx.drawQuad(texture_, Rect(0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())),
                 corners, Color4B(state.color, state.opacity));
}

std::string Label::describe() const { return "Label text=\"" + text_ + "\""; }

}  // namespace engine
