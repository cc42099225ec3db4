// The yardstick the game's figures are divided by: plain SDL2, the same OpenGL renderer the
// game uses, drawing a fixed scene of textured quads (a full-screen backdrop and N alpha-blended
// 128 x 128 sprites that move a little each frame) with SDL_RenderGeometry, nothing else.
// What it costs on a machine says how fast that machine draws, so "the game at rest costs
// k baselines" reads the same on any machine.
//   build/bench/sdl_baseline_bench [--headless] [--size WxH] [--quads N] [--seconds S | --frames F]
// Windowed (the default; under Xvfb when there is no display) it runs at 30 frames a second for
// S seconds and prints the CPU seconds per second of the whole process and of its main thread.
// Headless (SDL's offscreen driver) it draws F frames as fast as they go, finishing each one as
// the game does there, and prints the CPU milliseconds per frame of the process.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The most memory the process has held (VmHWM), for comparing the game's with a plain window's.
long peakResidentKilobytes() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    }
    std::fclose(status);
    return kb;
}


double cpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Quad {
    float x, y;
};

void addQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, float x, float y, float w, float h, Uint8 alpha) {
    const int base = static_cast<int>(v.size());
    const SDL_Color c{255, 255, 255, alpha};
    v.push_back({{x, y}, c, {0, 0}});
    v.push_back({{x + w, y}, c, {1, 0}});
    v.push_back({{x + w, y + h}, c, {1, 1}});
    v.push_back({{x, y + h}, c, {0, 1}});
    for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int width = 405, height = 720, quads = 100, frames = 300;
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") headless = true;
        else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) ++i;
        else if (arg == "--quads" && i + 1 < argc) quads = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seconds" && i + 1 < argc) seconds = std::max(1.0, std::atof(argv[++i]));
        else if (arg == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else {
            std::fprintf(stderr, "usage: %s [--headless] [--size WxH] [--quads N] [--seconds S | --frames F]\n",
                         argv[0]);
            return 2;
        }
    }
    if (headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("LP_NUM_THREADS", "2", 0);  // as the game sets it for Mesa's software rasterizer
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 2;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                          SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : 0));
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 2;
    }
    auto finish = headless ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish")) : nullptr;

    // A soft round sprite and an opaque backdrop, made here so the program needs no files.
    SDL_Texture* sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 128, 128);
    SDL_Texture* backdrop = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 256);
    std::vector<Uint8> pixels(128 * 128 * 4);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const float d = std::hypot(x - 63.5f, y - 63.5f) / 64.0f;
            Uint8* p = &pixels[static_cast<std::size_t>((y * 128 + x) * 4)];
            p[0] = static_cast<Uint8>(200 + x / 3), p[1] = static_cast<Uint8>(120 + y), p[2] = 90;
            p[3] = static_cast<Uint8>(255 * std::clamp(1.2f - d, 0.0f, 1.0f));
        }
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), 128 * 4);
    pixels.assign(256 * 256 * 4, 0);
    for (int i = 0; i < 256 * 256; ++i) {
        pixels[static_cast<std::size_t>(i * 4)] = static_cast<Uint8>(i % 256);
        pixels[static_cast<std::size_t>(i * 4 + 1)] = static_cast<Uint8>(i / 256);
        pixels[static_cast<std::size_t>(i * 4 + 2)] = 120;
        pixels[static_cast<std::size_t>(i * 4 + 3)] = 255;
    }
    SDL_UpdateTexture(backdrop, nullptr, pixels.data(), 256 * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(backdrop, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(sprite, SDL_ScaleModeLinear);
    SDL_SetTextureScaleMode(backdrop, SDL_ScaleModeLinear);

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    const float scale = static_cast<float>(height) / 1136.0f;
    auto frame = [&](int n) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        vertices.clear();
        indices.clear();
        addQuad(vertices, indices, 0, 0, static_cast<float>(width), static_cast<float>(height), 255);
        SDL_RenderGeometry(renderer, backdrop, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
        for (int q = 0; q < quads; ++q) {
            const float phase = static_cast<float>(n + q * 7) * 0.05f;
            const float x = static_cast<float>((q * 97) % 560) * scale + 20 * std::sin(phase) * scale;
            const float y = static_cast<float>((q * 151) % 1040) * scale + 10 * std::cos(phase) * scale;
            addQuad(vertices, indices, x, y, 128 * scale, 128 * scale, 220);
        }
        SDL_RenderGeometry(renderer, sprite, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        SDL_RenderPresent(renderer);
        if (finish) finish();
    };
    for (int i = 0; i < 30; ++i) frame(i);  // shaders compiled, caches warm

    if (headless) {
        const double c0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        for (int i = 0; i < frames; ++i) frame(i);
        const double c1 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        std::printf("baseline headless %dx%d %d quads: %.4f ms CPU per frame (%d frames)\n", width, height, quads,
                    (c1 - c0) * 1000 / frames, frames);
    } else {
        const double p0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), m0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const Uint64 start = SDL_GetPerformanceCounter(), hz = SDL_GetPerformanceFrequency();
        const int total = static_cast<int>(seconds * 30);
        for (int i = 0; i < total; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            frame(i);
            // Sleep to the next thirtieth of a second, as the game's loop does.
            const double due = static_cast<double>(i + 1) / 30.0;
            const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(hz);
            if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
        }
        const double wall = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(hz);
        const double p1 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), m1 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        std::printf("baseline window %dx%d %d quads: process %.3f cores, main thread %.3f (%.1f s), peak RSS %ld MB\n",
                    width, height, quads, (p1 - p0) / wall, (m1 - m0) / wall, wall, peakResidentKilobytes() / 1024);
    }
    SDL_DestroyTexture(sprite);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
