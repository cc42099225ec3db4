// SDL2's renderer: OpenGL (Mesa llvmpipe on machines without a GPU), software as a last resort.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Size of a live texture at 4 bytes a pixel, so 256x128 counts as 131072. A failed query counts as
// 0.
std::size_t pixelBytes(SDL_Texture* texture) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) return 0;
    return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
}

// Frees texture handles while the SDL renderer lives; once it is gone, SDL has freed them all.
// Counts the pixels the live ones hold.
class SdlTextureOwner final : public TextureOwner {
public:
    void adopted(SDL_Texture* handle) { bytes_ += pixelBytes(handle); }
    void releaseHandle(void* handle) override {
        auto* texture = static_cast<SDL_Texture*>(handle);
        // The size has to be read before the handle is destroyed. The min keeps the unsigned total
        // from wrapping below zero should the two counts ever disagree.
        bytes_ -= std::min(bytes_, pixelBytes(texture));
        SDL_DestroyTexture(texture);
    }
    std::size_t bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

// Both equations add their terms: result = source * source factor + destination * destination
// factor, with separate factors for colour and alpha. Composing a mode does not prove the driver
// can use it; that shows only when drawTriangles sets it.
SDL_BlendMode customMode(SDL_BlendFactor srcColour, SDL_BlendFactor dstColour, SDL_BlendFactor srcAlpha,
                         SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColour, dstColour, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Screen:
            // Colour becomes src * (1 - dst) + dst, so 0.5 over 0.5 gives 0.75 and the result
            // never passes 1. The alpha factors leave the target's alpha untouched.
            return customMode(SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
                              SDL_BLENDFACTOR_ONE);
        case BlendMode::EraseAlpha:
            // Nothing of the source is added: the target's colour and alpha are both multiplied by
            // 1 - source alpha. Scaling the two together keeps a premultiplied target consistent.
            // MaskAlpha does the same with the source alpha itself.
            return customMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
        case BlendMode::MaskAlpha:
            return customMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                              SDL_BLENDFACTOR_SRC_ALPHA);
        case BlendMode::Premultiplied:
            // The source colour is added unscaled because it already contains its alpha;
            // multiplying by it again would darken half-transparent edges.
            return customMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    return SDL_BLENDMODE_BLEND;
}

class SdlRenderer final : public Renderer {
public:
    // Takes over the SDL renderer, which the destructor destroys. If its info cannot be read, no
    // finish call is installed and the window picture counts as not kept, so frames are drawn
    // whole.
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), owner_(std::make_shared<SdlTextureOwner>()) {
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer_, &info) == 0) {
            log("renderer: %s", info.name);
            // With no real window (the offscreen driver) presenting swaps nothing, so Mesa never
            // runs the queued commands: they pile up frame after frame. Finishing them each
            // frame keeps memory flat and makes frame times mean what was drawn.
            const char* driver = SDL_GetCurrentVideoDriver();
            const bool offscreen = driver && std::strcmp(driver, "offscreen") == 0;
            // Comparing only six characters accepts both "opengl" and "opengles2".
            const bool gl = std::strncmp(info.name, "opengl", 6) == 0;
            if (offscreen && gl) glFinish_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
            // Mesa's software rasterizer under X11 (and the offscreen driver's pbuffer) draws into
            // one back buffer of its own that presenting copies out and leaves as it was.
            const bool x11 = driver && std::strcmp(driver, "x11") == 0;
            if (gl && (offscreen || x11)) {
                using GetString = const unsigned char* (*)(unsigned);
                constexpr unsigned kGlRenderer = 0x1F01;
                auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
                // Stays false for any other GL driver, whose back buffer may be swapped away by
                // presenting; a partial redraw there could show an older frame.
                keepsPicture_ = name && std::strstr(name, "llvmpipe") != nullptr;
            }
        }
    }
    ~SdlRenderer() override {
        owner_.reset();  // textures still held elsewhere must not free their handles after this
        SDL_DestroyRenderer(renderer_);
    }

    bool isNull() const override { return false; }
    bool keepsWindowPicture() const override { return keepsPicture_; }
    int outputWidth() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return w;
    }
    int outputHeight() const override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        return h;
    }

    TexturePtr createTexture(const Image& image, const std::string& key) override {
        if (image.width() <= 0 || image.height() <= 0) return nullptr;
        SDL_Texture* t = newTexture(SDL_TEXTUREACCESS_STATIC, image.width(), image.height());
        if (!t) return nullptr;
        SDL_UpdateTexture(t, nullptr, image.data(), image.width() * 4);
        return std::make_shared<Texture>(image.width(), image.height(), t, key, owner_);
    }
    // Builds a temporary Image of the full size and uploads it, so it costs a second copy of the
    // pixels while it runs; createStaticTexture avoids that.
    TexturePtr createTexture(int width, int height, const std::string& key) override {
        return createTexture(Image(width, height), key);
    }
    TexturePtr createStaticTexture(int width, int height, const std::string& key) override {
        // Static access suits band-by-band filling, since fillRows uploads through
        // SDL_UpdateTexture. No pixels are uploaded here.
        SDL_Texture* t = newTexture(SDL_TEXTUREACCESS_STATIC, width, height);
        if (!t) return nullptr;
        return std::make_shared<Texture>(width, height, t, key, owner_);
    }
    bool fillRows(Texture& texture, int y, int rows, const std::uint8_t* rgba, int pitch) override {
        if (!owns(texture) || !texture.handle() || !rgba || rows <= 0) return false;
        // A band must lie wholly inside the texture: with a height of 100, y = 96 and rows = 8 is
        // refused because it would end at 104. A pitch shorter than a row of 4-byte pixels is
        // refused too, as rows would overlap in the source.
        if (y < 0 || y + rows > texture.pixelHeight() || pitch < texture.pixelWidth() * 4) return false;
        const SDL_Rect band{0, y, texture.pixelWidth(), rows};
        if (SDL_UpdateTexture(static_cast<SDL_Texture*>(texture.handle()), &band, rgba, pitch) == 0) return true;
        log("texture %dx%d: rows %d-%d failed: %s", texture.pixelWidth(), texture.pixelHeight(), y, y + rows - 1,
            SDL_GetError());
        return false;
    }
    TexturePtr createTargetTexture(int width, int height) override {
        SDL_Texture* t = newTexture(SDL_TEXTUREACCESS_TARGET, width, height);
        if (!t) return nullptr;
        return std::make_shared<Texture>(width, height, t, "", owner_);
    }
    // The owner object serves as this renderer's identity, so a texture made by another renderer
    // fails the test even if its size and key are the same.
    bool owns(const Texture& texture) const override { return texture.isOwnedBy(owner_.get()); }
    std::size_t textureBytes() const override { return owner_->bytes(); }

    void setTarget(Texture* target, float viewScale, Vec2 viewOffset) override {
        // A null target, or one made by another renderer, selects the screen.
        SDL_Texture* handle = target && owns(*target) ? static_cast<SDL_Texture*>(target->handle()) : nullptr;
        if (SDL_SetRenderTarget(renderer_, handle) != 0) {
            log("render target failed: %s", SDL_GetError());
            handle = nullptr;
            target = nullptr;
        }
        rememberTarget(handle ? target : nullptr, viewScale, viewOffset);
    }

    void clear(Color4B c) override {
        // The clip stays off after a clear, so a caller that still needs one must set it again.
        // The blend mode set below does not leak into solid shapes, because drawTriangles sets its
        // own first.
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderClear(renderer_);
    }

    void setClipRect(const Rect* r) override {
        if (!r) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            return;
        }
        // The corners go through the view mapping current at this moment, so a clip has to be set
        // after the target it is meant for.
        Vec2 bottomLeft = toPixel(r->getMinX(), r->getMinY());
        Vec2 topRight = toPixel(r->getMaxX(), r->getMaxY());
        SDL_Rect clip;
        // Rounding outwards keeps partly covered pixels inside. At scale 1.5, no offset and target
        // height 300, x 1..5 and y 10..21 map to 1.5..7.5 and 268.5..285, giving x 1, y 268, width
        // 7, height 17. The design top edge supplies the pixel y because the axis is flipped.
        clip.x = static_cast<int>(std::floor(bottomLeft.x));
        clip.y = static_cast<int>(std::floor(topRight.y));
        clip.w = std::max(0, static_cast<int>(std::ceil(topRight.x)) - clip.x);
        clip.h = std::max(0, static_cast<int>(std::ceil(bottomLeft.y)) - clip.y);
        SDL_RenderSetClipRect(renderer_, &clip);
    }

    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode mode) override {
        if (vertexCount <= 0 || indexCount <= 0) return;
        SDL_Texture* handle = nullptr;
        if (texture) {
            if (!owns(*texture) || !texture->handle()) return;  // made by an earlier renderer
            handle = static_cast<SDL_Texture*>(texture->handle());
        }
        const SDL_BlendMode sdlMode = toSdl(mode);
        // SDL keeps the blend mode on the texture for textured triangles and on the renderer for
        // solid ones. It is set on every call since the same texture may have been drawn last with
        // another mode.
        int failed = handle ? SDL_SetTextureBlendMode(handle, sdlMode) : SDL_SetRenderDrawBlendMode(renderer_, sdlMode);
        if (failed != 0) {
            // Custom modes need a GL renderer; the software fallback draws them as plain blending.
            if (!warnedBlend_) log("blend mode %d unsupported here: %s", static_cast<int>(mode), SDL_GetError());
            warnedBlend_ = true;
            if (handle) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            else SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        }
        // The buffer keeps its capacity between calls, so steady drawing does not allocate for
        // each batch.
        scratch_.resize(static_cast<std::size_t>(vertexCount));
        const float scale = viewScale_;
        const float height = static_cast<float>(targetHeight());
        for (int i = 0; i < vertexCount; ++i) {
            const Vertex& v = vertices[i];
            SDL_Vertex& out = scratch_[static_cast<std::size_t>(i)];
            out.position.x = v.x * scale + viewOffset_.x;
            // Design y points up and pixel y down. With scale 2, offset (10, 20) and height 600,
            // the point (50, 100) lands at x 110, y 600 - 220 = 380. Texture coordinates need no
            // flip, as both sides use a top-left origin.
            out.position.y = height - (v.y * scale + viewOffset_.y);
            out.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            out.tex_coord.x = v.u;
            out.tex_coord.y = v.v;
        }
        // The draw stands first in the condition so that it still runs after a failure has been
        // logged; only the message is limited to once.
        if (SDL_RenderGeometry(renderer_, handle, scratch_.data(), vertexCount, indices, indexCount) != 0 &&
            !warnedGeometry_) {
            log("draw failed: %s", SDL_GetError());
            warnedGeometry_ = true;
        }
        ++drawCalls_;
        // Counts six indices as one quad: a mesh of 18 indices adds 3, and a lone triangle adds 0.
        quads_ += indexCount / 6;
    }

    void present() override {
        SDL_RenderPresent(renderer_);
        // Finishing comes after presenting, because SDL_RenderPresent is what sends SDL's own
        // queued draws to GL.
        if (glFinish_) glFinish_();
        countFrame();
    }

    // Reads whichever target is current. Triangles still pending in a RenderContext are not in the
    // picture until it is flushed. Gives nullptr for an empty target or a failed read.
    std::shared_ptr<Image> readPixels() override {
        auto image = std::make_shared<Image>(targetWidth(), targetHeight());
        if (image->width() <= 0 || image->height() <= 0) return nullptr;
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image->data(), image->width() * 4) != 0) {
            log("reading pixels failed: %s", SDL_GetError());
            return nullptr;
        }
        return image;
    }

private:
    // Must stay the same mapping as the loop in drawTriangles, or clip edges would drift from the
    // geometry they cut.
    Vec2 toPixel(float x, float y) const {
        return {x * viewScale_ + viewOffset_.x, static_cast<float>(targetHeight()) - (y * viewScale_ + viewOffset_.y)};
    }

    // The texture creators all come through here, so size checks, filtering and byte counting are
    // shared. The caller must wrap the handle in a Texture with owner_, which is how it gets
    // released and uncounted.
    SDL_Texture* newTexture(int access, int width, int height) {
        if (width <= 0 || height <= 0) return nullptr;
        // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any byte order,
        // matching the rows passed to SDL_UpdateTexture.
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
        if (!t) {
            log("texture %dx%d failed: %s", width, height, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Counted only once creation has succeeded, so that releaseHandle later subtracts what was
        // added.
        owner_->adopted(t);
        return t;
    }

    SDL_Renderer* renderer_;
    std::shared_ptr<SdlTextureOwner> owner_;
    std::vector<SDL_Vertex> scratch_;
    bool warnedBlend_ = false, warnedGeometry_ = false;
    void (*glFinish_)() = nullptr;  // set only for GL without a real window
    bool keepsPicture_ = false;
};

// Looks the driver up by name, since SDL_CreateRenderer wants its index. A driver this SDL was not
// built with gives nullptr without a log line; one that is present but fails is logged.
SDL_Renderer* tryCreate(SDL_Window* window, const char* driver, Uint32 flags) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    // Naming the driver turns SDL's batching of draw calls off unless it is asked for. Everything
    // here goes through SDL's API (present and read-backs flush the batch), so it is safe, and a
    // frame of a few hundred sprites becomes far fewer GL calls: a tenth less CPU in a fever.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    for (int i = 0, n = SDL_GetNumRenderDrivers(); i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, driver) == 0) {
            if (SDL_Renderer* r = SDL_CreateRenderer(window, i, flags)) return r;
            log("%s renderer failed: %s", driver, SDL_GetError());
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

// Tries desktop GL, then GLES 2, then software, and keeps the first that works. The window stays
// the caller's; the returned object owns only the SDL renderer.
std::unique_ptr<Renderer> createSdlRenderer(void* sdlWindow, bool vsync) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) return nullptr;
    const Uint32 vsyncFlag = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // Target textures are requested in every attempt because createTargetTexture depends on them.
    // Vsync is asked for only from the accelerated drivers.
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsyncFlag;
    SDL_Renderer* renderer = tryCreate(window, "opengl", accelerated);
    if (!renderer) renderer = tryCreate(window, "opengles2", accelerated);
    if (!renderer) {
        // Without this the software renderer's window surface goes through Mesa anyway.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = tryCreate(window, "software", SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) {
        log("no renderer: %s", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderer>(renderer);
}

}  // namespace engine
