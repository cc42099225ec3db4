// The window's size is kept for the next run, and a kept size that no window could have is
// ignored.
#include <gtest/gtest.h>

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

}  // namespace
