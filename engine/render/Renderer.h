#pragma once
// The drawing back end. Nodes never talk to SDL: they hand textured triangles in
// design coordinates to a RenderContext, which batches consecutive triangles of one
// texture and blend mode into one SDL_RenderGeometry call.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Image;

enum class BlendMode {
    Normal,    // src alpha, one minus src alpha
    Additive,  // src alpha, one
    Screen,    // one minus dst colour, one (fever shine): src + dst - src * dst
    Multiply,
    EraseAlpha,     // keeps the destination where the source is transparent: the hole of an inverted clip
    Opaque,         // no blending
    MaskAlpha,      // keeps the destination only where the source is opaque: a plain clip
    Premultiplied,  // one, one minus src alpha: off-screen pictures drawn back onto the screen
};

struct Vertex {
    float x, y;  // design coordinates (the renderer maps them to pixels)
    Color4B color;
    float u, v;  // 0..1 texture coordinates, top-left origin
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual bool isNull() const = 0;
    // Output size in pixels.
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;

    virtual TexturePtr createTexture(const Image& image, const std::string& key) = 0;
    virtual TexturePtr createTexture(int width, int height, const std::string& key) = 0;  // size only (null)
    virtual TexturePtr createTargetTexture(int width, int height) = 0;
    // A picture's texture whose pixels come afterwards, band by band (fillRows), so that no
    // whole copy of them need be held beside it. Until every row is filled what it shows is
    // undefined. Renderers that hold no pixels make one of the size only.
    virtual TexturePtr createStaticTexture(int width, int height, const std::string& key) {
        return createTexture(width, height, key);
    }
    // Rows [y, y + rows) of a texture from createStaticTexture: RGBA pixels, rows `pitch` bytes
    // apart. False when they could not be put there (the texture is then of no use). Textures
    // without pixels take anything.
    virtual bool fillRows(Texture& texture, int y, int rows, const std::uint8_t* rgba, int pitch) {
        return texture.handle() == nullptr;
    }
    // False for textures made by another (earlier) renderer: they must be made again.
    virtual bool owns(const Texture& texture) const = 0;

    // Where drawing goes: nullptr is the screen. `viewScale`/`viewOffset` map design points to
    // target pixels: pixel = (point * scale + offset), y flipped against the target height.
    virtual void setTarget(Texture* target, float viewScale, Vec2 viewOffset) = 0;
    Texture* currentTarget() const { return target_; }
    float currentViewScale() const { return viewScale_; }
    Vec2 currentViewOffset() const { return viewOffset_; }
    // Pixel size of the current target (the screen's output size when it is the screen).
    int targetWidth() const;
    int targetHeight() const;
    virtual void clear(Color4B colour) = 0;
    virtual void setClipRect(const Rect* designRect) = 0;  // nullptr: no clip
    // `texture` nullptr draws the vertex colours only (solid shapes).
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode mode) = 0;
    virtual void present() = 0;
    // The picture on the screen was lost (the window was exposed): renderers that keep it
    // between frames draw the next one whole.
    virtual void invalidate() {}
    // True when what was presented stays in the window's back buffer for the next frame (one
    // back buffer, never swapped away), so that a frame may change only part of it.
    virtual bool keepsWindowPicture() const { return false; }
    // The current target's pixels (rows top to bottom), or nullptr for the null renderer.
    virtual std::shared_ptr<Image> readPixels() = 0;
    // Bytes of pixels (4 a pixel) held by the live textures this renderer made: pictures,
    // labels and off-screen targets alike. 0 for renderers that hold no pixels.
    virtual std::size_t textureBytes() const { return 0; }

    // Counters for benchmarks: draw calls and quads since the last present().
    int drawCallsLastFrame() const { return drawCallsLast_; }
    int quadsLastFrame() const { return quadsLast_; }

protected:
    void rememberTarget(Texture* target, float viewScale, Vec2 viewOffset) {
        target_ = target;
        viewScale_ = viewScale;
        viewOffset_ = viewOffset;
    }
    void countFrame() {
        drawCallsLast_ = drawCalls_;
        quadsLast_ = quads_;
        drawCalls_ = quads_ = 0;
    }
    int drawCalls_ = 0, quads_ = 0, drawCallsLast_ = 0, quadsLast_ = 0;
    Texture* target_ = nullptr;
    float viewScale_ = 1;
    Vec2 viewOffset_;
};

// Sets a target for a while and puts the previous one (with its view mapping) back.
class ScopedRenderTarget {
public:
    ScopedRenderTarget(Renderer& renderer, Texture* target, float viewScale, Vec2 viewOffset);
    ~ScopedRenderTarget();
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;
    ScopedRenderTarget& operator=(const ScopedRenderTarget&) = delete;

private:
    Renderer& renderer_;
    Texture* previous_;
    float previousScale_;
    Vec2 previousOffset_;
};

// A renderer that decodes nothing and draws nothing: logic-only tests.
std::unique_ptr<Renderer> createNullRenderer(int width, int height);
// SDL2's OpenGL renderer on the window (SDL_Window*), falling back to software only when
// no GL renderer can be created. Returns nullptr on failure.
std::unique_ptr<Renderer> createSdlRenderer(void* sdlWindow, bool vsync);

// What a node draws with: the renderer plus a small batch of pending triangles.
class RenderContext {
public:
    explicit RenderContext(Renderer& renderer) : renderer_(renderer) {}
    Renderer& renderer() { return renderer_; }

    // A textured quad: the corners of `rectInTexture` (pixels, top-left origin) placed at
    // `corners` (bottom-left, bottom-right, top-right, top-left in design coordinates).
    void drawQuad(const TexturePtr& texture, const Rect& rectInTexture, const Vec2 corners[4], Color4B colour,
                  BlendMode mode = BlendMode::Normal, bool flipX = false, bool flipY = false);
    // A solid quad (coloured layers).
    void drawSolidQuad(const Vec2 corners[4], Color4B colour, BlendMode mode = BlendMode::Normal);
    void drawTriangles(const TexturePtr& texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode mode);
    void flush();                              // sends the pending batch
    void setClipRect(const Rect* designRect);  // flushes first

    // While a stencil is drawn every triangle uses `mode` and opaque white vertices (opacity and
    // colour do not matter to a stencil); `solid` also drops the textures, so the stencil counts
    // its whole geometry and not the pictures' alpha.
    void beginStencil(BlendMode mode, bool solid);
    void endStencil();

private:
    void append(const TexturePtr& texture, BlendMode mode, const Vertex* v, int vertexCount, const int* idx,
                int indexCount);
    Renderer& renderer_;
    TexturePtr batchTexture_;  // kept alive until the batch is sent
    BlendMode batchMode_ = BlendMode::Normal;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool stencil_ = false, solidStencil_ = false;
    BlendMode stencilMode_ = BlendMode::Normal;
};

}  // namespace engine
