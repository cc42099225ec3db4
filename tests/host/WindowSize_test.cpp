// The window's size is kept for the next run, a kept size that no window could have is
// ignored, and a window never opens larger than the screen it opens on.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/View.h"
#include "engine/platform/Settings.h"
#include "host/WindowSize.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Size;

class WindowSizeTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(WindowSizeTest, KeptSizeComesBackInTheNextRun) {
    EXPECT_EQ(host::rememberedWindowSize({405, 720}), Size(405, 720));  // nothing kept yet
    host::rememberWindowSize({540, 959});
    engine::Settings::instance().reload();  // the next run reads the file
    EXPECT_EQ(host::rememberedWindowSize({405, 720}), Size(540, 959));
}

TEST_F(WindowSizeTest, ImplausibleKeptSizesAreIgnored) {
    auto& settings = engine::Settings::instance();
    const std::pair<int, int> sizes[] = {{0, 720}, {-405, 720}, {405, 99999}, {2147483647, 2147483647}, {10, 10}};
    for (const auto& [width, height] : sizes) {
        settings.setInteger("windowWidth", width);
        settings.setInteger("windowHeight", height);
        EXPECT_EQ(host::rememberedWindowSize({405, 720}), Size(405, 720)) << width << "x" << height;
    }
    host::rememberWindowSize({1, 1});  // not kept either
    EXPECT_EQ(settings.getInteger("windowWidth"), 10);
}

// A size kept on a large monitor (or typed into the settings file) meets a smaller screen: the
// window opens at the largest size that fits, its portrait shape kept.
TEST_F(WindowSizeTest, AWindowKeptLargerThanTheScreenOpensWithinIt) {
    auto& settings = engine::Settings::instance();
    settings.setInteger("windowWidth", 4000);
    settings.setInteger("windowHeight", 7100);
    engine::View::Options options;
    options.resizable = true;
    options.nullRenderer = true;
    options.width = 405;
    options.height = 720;
    host::shapeDesktopWindow(options, false);
    ASSERT_EQ(options.width, 4000) << "the kept size is asked for";
    auto view = engine::View::create(options);
    ASSERT_NE(view, nullptr);
    auto* window = static_cast<SDL_Window*>(view->sdlWindow());
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_LE(width, usable.w);
    EXPECT_LE(height, usable.h);
    EXPECT_NEAR(static_cast<double>(width) / height, 4000.0 / 7100.0, 0.01);
}

}  // namespace
