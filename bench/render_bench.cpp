// Cost of drawing through the node tree against the floor of one direct SDL_RenderGeometry
// batch: the same rotated, half-transparent sprites on SDL's OpenGL renderer with no display
// (offscreen video driver) at 640 x 1136. Prints per-frame times and their ratio.
//
//   render_bench [frames]        (default 300 frames per measurement)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace {

// Draws the same random sprites two ways on one SDL renderer and prints how much dearer the node
// tree is than a single geometry call. A layout from layoutFor feeds both paths: main builds
// sprite nodes from it, and directVertices turns it into finished vertices. medianFrameMs then
// times the two in turn, with finishFrame closing each timed frame. The comparison holds only
// while both paths put the same picture on the screen, so a change to position, rotation, opacity
// or texture in one must be made in the other.
constexpr int kWidth = 640, kHeight = 1136, kSpriteSize = 64;

struct Layout {
    float x, y, rotation;
    std::uint8_t opacity;
};

// The fixed seed gives the same layout on every run, and a larger count begins with the sprites of
// a smaller one.
std::vector<Layout> layoutFor(int count) {
    std::vector<Layout> out;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // Unsigned overflow wraps, as the generator needs. The top 24 bits divided by 2^24 give a
        // float from 0 up to, but not including, 1.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < count; ++i)
        out.push_back({next() * kWidth, next() * kHeight, next() * 360, static_cast<std::uint8_t>(120 + next() * 120)});
    return out;
}

// A soft disc: alpha falls off towards the rim, so blending does real work.
engine::Image discPicture() {
    engine::Image image(kSpriteSize, kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            // The half pixel measures from pixel centres: x runs from -31.5 to 31.5, so the disc
            // is symmetric.
            const float dx = x - kSpriteSize / 2 + 0.5f, dy = y - kSpriteSize / 2 + 0.5f;
            const float d = std::sqrt(dx * dx + dy * dy) / (kSpriteSize / 2);
            std::uint8_t* p = image.data() + (y * kSpriteSize + x) * 4;
            p[0] = 255;
            // Fits a byte only because the picture is 64 wide: 63 * 4 = 252.
            p[1] = static_cast<std::uint8_t>(x * 4);
            p[2] = static_cast<std::uint8_t>(y * 4);
            // In a corner d is about 1.39, and the clamp turns the negative alpha into 0.
            p[3] = static_cast<std::uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 255);
        }
    }
    return image;
}

// Waits until the GPU (llvmpipe) has really drawn the frame, so both paths pay for rasterising.
void finishFrame(SDL_Renderer* renderer) {
    SDL_Rect one{0, 0, 1, 1};
    std::uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

// Frames of the two paths alternate, so a busy machine slows both alike; medians per path.
template <class DrawA, class DrawB>
std::pair<double, double> medianFrameMs(int frames, SDL_Renderer* renderer, DrawA&& a, DrawB&& b) {
    for (int i = 0; i < 20; ++i) {  // warm-up
        a();
        b();
        finishFrame(renderer);
    }
    std::vector<double> timesA, timesB;
    auto timed = [&](auto& draw, std::vector<double>& into) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        finishFrame(renderer);
        into.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    };
    for (int i = 0; i < frames; ++i) {
        timed(a, timesA);
        timed(b, timesB);
    }
    auto median = [](std::vector<double>& v) {
        // Needs at least one frame. With an even number it takes the upper middle: the 151st
        // smallest of 300.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {median(timesA), median(timesB)};
}

// The direct path: the quads' pixels worked out once, then one geometry call per frame.
std::vector<SDL_Vertex> directVertices(const std::vector<Layout>& layout) {
    std::vector<SDL_Vertex> vertices;
    const float half = kSpriteSize / 2.0f;
    for (const Layout& s : layout) {
        // Layout coordinates have y pointing up, where a positive angle turns anticlockwise, hence
        // the minus. At 90 degrees the corner (32, 32) goes to (32, -32).
        const float r = -s.rotation * 3.14159265f / 180;  // clockwise
        const float c = std::cos(r), n = std::sin(r);
        const float local[4][2] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        // The first two corners are the lower ones, so they take v = 1, the picture's bottom row.
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int k = 0; k < 4; ++k) {
            const float x = s.x + local[k][0] * c - local[k][1] * n;
            const float y = s.y + local[k][0] * n + local[k][1] * c;
            // SDL counts y from the top: a y of 100 becomes 1036.
            vertices.push_back({{x, kHeight - y}, {255, 255, 255, s.opacity}, {uv[k][0], uv[k][1]}});
        }
    }
    return vertices;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    // Must precede the view's creation to affect the driver choice; a value already set is kept.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::View::Options options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    auto view = engine::View::create(options);
    if (!view) {
        std::fprintf(stderr, "no GL renderer here\n");
        return 1;
    }
    // Taken before view is moved into the director.
    auto* window = static_cast<SDL_Window*>(view->sdlWindow());
    auto& director = engine::Director::instance();
    director.setView(std::move(view));
    // Same size as the window, so one layout unit is one pixel, as directVertices assumes.
    director.setDesignResolution(kWidth, kHeight);
    SDL_Renderer* sdl = SDL_GetRenderer(window);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(sdl, &info);

    const engine::TexturePtr texture = director.getRenderer()->createTexture(discPicture(), "disc");
    auto* handle = static_cast<SDL_Texture*>(texture->handle());

    std::printf("renderer %s, %d x %d, %d frames each, median per frame\n", info.name, kWidth, kHeight, frames);
    std::printf("%8s %12s %12s %8s %10s\n", "sprites", "nodes ms", "direct ms", "ratio", "draw calls");
    for (int count : {100, 500, 2000}) {
        const auto layout = layoutFor(count);

        auto scene = engine::Scene::create();
        for (const Layout& s : layout) {
            auto sprite = engine::Sprite::createWithTexture(texture);
            sprite->setPosition(s.x, s.y);
            sprite->setRotation(s.rotation);
            sprite->setOpacity(s.opacity);
            scene->addChild(sprite);
        }
        director.runWithScene(scene);
        director.mainLoop(0);  // the scene switch happens on a frame
        const auto vertices = directVertices(layout);
        std::vector<int> indices;
        for (int i = 0; i < count; ++i)
            for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(i * 4 + k);
        auto throughNodes = [&] { director.drawScene(); };
        // Sets all the state it relies on each time, because a node frame has used the same
        // renderer and texture just before.
        auto direct = [&] {
            SDL_SetRenderTarget(sdl, nullptr);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(sdl, handle, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            SDL_RenderPresent(sdl);
        };
        const auto [nodes, directMs] = medianFrameMs(frames, sdl, throughNodes, direct);
        // The last timed frame was a direct one; this untimed node frame precedes reading the
        // count.
        director.drawScene();
        const int calls = director.getRenderer()->drawCallsLastFrame();
        std::printf("%8d %12.3f %12.3f %8.2f %10d\n", count, nodes, directMs, nodes / directMs, calls);
        // The next round reuses the renderer and texture, so only shutdown, after the loop, may
        // end them.
        director.reset();
    }
    director.shutdown();
    return 0;
}
