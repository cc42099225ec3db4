/*
 * Stores the window's width and height as two integers and applies them to the next window's
 * options. One plausibility test guards both reading and writing.
 */
#include "host/WindowSize.h"

#include "engine/platform/Settings.h"

namespace host {
namespace {

constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr int kSmallest = 120, kLargest = 16384;

bool plausible(int width, int height) {
    return width >= kSmallest && height >= kSmallest && width <= kLargest && height <= kLargest;
}

}  // namespace

engine::Size rememberedWindowSize(engine::Size fallback) {
    auto& settings = engine::Settings::instance();
    const int width = settings.getInteger(kWidthKey, 0), height = settings.getInteger(kHeightKey, 0);
    // A missing key reads as 0, below the smallest side of 120, so a half-kept pair also gives the
    // fallback.
    if (!plausible(width, height)) return fallback;
    return {static_cast<float>(width), static_cast<float>(height)};
}

void rememberWindowSize(engine::Size size) {
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    if (!plausible(width, height)) return;
    auto& settings = engine::Settings::instance();
    settings.setInteger(kWidthKey, width);
    settings.setInteger(kHeightKey, height);
    settings.flush();
}

void shapeDesktopWindow(engine::View::Options& window, bool sizeAsked) {
    // Set before the early return, so a size the player asked for keeps the shape too.
    window.keepAspect = kWindowAspect;
    if (sizeAsked) return;
    // The caller's preset size serves as the fallback.
    const auto size = rememberedWindowSize({static_cast<float>(window.width), static_cast<float>(window.height)});
    window.width = static_cast<int>(size.width);
    window.height = static_cast<int>(size.height);
}

}  // namespace host
