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
    Normal,      // src alpha, one minus src alpha
    Additive,    // src alpha, one
    Screen,      // one, one minus src colour (fever shine)
    Multiply,
    EraseAlpha,  // keeps the destination where the source is transparent: the hole of an inverted clip
    Opaque,      // no blending
};

struct Vertex {
    float x, y;    // design coordinates (the renderer maps them to pixels)
    Color4B color;
    float u, v;    // 0..1 texture coordinates, top-left origin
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

    // Where drawing goes: nullptr is the screen. `viewScale`/`viewOffset` map design points to
    // target pixels: pixel = (point * scale + offset), y flipped against the target height.
    virtual void setTarget(Texture* target, float viewScale, Vec2 viewOffset) = 0;
    virtual void clear(Color4B colour) = 0;
    virtual void setClipRect(const Rect* designRect) = 0;  // nullptr: no clip
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendMode mode) = 0;
    virtual void present() = 0;
    // The current target's pixels (rows top to bottom), or nullptr for the null renderer.
    virtual std::shared_ptr<Image> readPixels() = 0;

    // Counters for benchmarks: draw calls and quads since the last present().
    int drawCallsLastFrame() const { return drawCallsLast_; }
    int quadsLastFrame() const { return quadsLast_; }

protected:
    int drawCalls_ = 0, quads_ = 0, drawCallsLast_ = 0, quadsLast_ = 0;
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
    void drawQuad(const TexturePtr& texture, const Rect& rectInTexture, const Vec2 corners[4],
                  Color4B colour, BlendMode mode = BlendMode::Normal, bool flipX = false, bool flipY = false);
    // A solid quad (coloured layers).
    void drawSolidQuad(const Vec2 corners[4], Color4B colour, BlendMode mode = BlendMode::Normal);
    void drawTriangles(const TexturePtr& texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices, BlendMode mode);
    void flush();  // sends the pending batch
    void setClipRect(const Rect* designRect);  // flushes first

private:
    Renderer& renderer_;
    const Texture* batchTexture_ = nullptr;
    BlendMode batchMode_ = BlendMode::Normal;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    TexturePtr white_;  // 1x1 white texture for solid quads
};

}  // namespace engine
