#pragma once
// Shared set-up for the rendering tests: the Chinese system font, pictures written on the fly,
// and a fixture with SDL's OpenGL renderer on the offscreen video driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/scene/Node.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace rendertest {

// Noto Serif CJK; face 2 of the collection is Simplified Chinese.
inline const char* kCjkFont = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc";
void useCjkFont();

// Writes a PNG whose pixels come from `colour(x, y)` (y counted from the top row).
void writePicture(const std::string& path, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& colour);
engine::Color4B pixel(const engine::Image& image, int x, int y);  // y from the top
// Pixels whose alpha is above `minAlpha`.
int countOpaque(const engine::Image& image, int minAlpha = 0);

// Each case: its own writable/asset directory, a null renderer and a clean director.
class NullRenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

// Each case: a headless window with the GL renderer (skipped where none can be made).
class GlRenderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window the case draws in: headless, 320 x 568, unless a fixture asks for another.
    virtual engine::View::Options viewOptions() const;
    // Draws `node` into a fresh target of the given size cleared to `background` and reads it back.
    std::shared_ptr<engine::Image> drawIntoTarget(engine::Node& node, int width, int height,
                                                  engine::Color4B background = {0, 0, 0, 0});
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

}  // namespace rendertest
