// A frame of another shape than the design: cropped (no border, the default) or letterboxed.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using engine::Director;
using engine::Size;
using engine::Vec2;

class LetterboxTest : public ::testing::Test {
protected:
    void SetUp() override { Director::instance().setFrameSize(1280, 1024); }
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(LetterboxTest, WholeDesignShowsCentredWithBarsBesideIt) {
    auto& director = Director::instance();
    EXPECT_FALSE(director.isLetterboxed());
    EXPECT_FLOAT_EQ(director.getViewScale(), 2.0f);  // no border: the width fills, the rest is cut
    EXPECT_FLOAT_EQ(director.getVisibleSize().height, 512.0f);

    director.setLetterbox(true);
    const float scale = 1024.0f / 1136.0f;
    EXPECT_FLOAT_EQ(director.getViewScale(), scale);
    EXPECT_EQ(director.getVisibleSize(), Size(640, 1136));
    EXPECT_EQ(director.getVisibleOrigin(), Vec2(0, 0));
    const Vec2 centre = director.convertToDesign({640, 512});
    EXPECT_NEAR(centre.x, 320, 0.01);
    EXPECT_NEAR(centre.y, 568, 0.01);
    EXPECT_LT(director.convertToDesign({10, 512}).x, 0);  // a click on a bar is outside the game
    const float barWidth = (1280 - 640 * scale) / 2;
    EXPECT_NEAR(director.convertToDesign({barWidth, 1024}).x, 0, 0.01);
    EXPECT_NEAR(director.convertToDesign({barWidth, 1024}).y, 0, 0.01);

    director.reset();  // a new run starts uncropped and unboxed
    EXPECT_FALSE(director.isLetterboxed());
}

TEST(WindowShapeTest, ResizedWindowKeepsItsShapeByTheSideThatMovedMost) {
    const float aspect = 640.0f / 1136.0f;
    struct Case {
        Size before, now, kept;
    };
    const Case cases[] = {
        {{405, 720}, {405, 900}, {507, 900}},   // taller: the width follows
        {{405, 720}, {600, 730}, {600, 1065}},  // wider: the height follows
        {{405, 720}, {300, 540}, {300, 533}},   // both smaller, the width the most: the height follows
        {{405, 720}, {405, 720}, {406, 720}},   // an unchanged window is squared to the shape
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::View::sizeKeepingAspect(c.before, c.now, aspect), c.kept)
            << c.now.width << "x" << c.now.height;
    }
    EXPECT_EQ(engine::View::sizeKeepingAspect({405, 720}, {500, 500}, 0), Size(500, 500));  // no shape to keep
}

}  // namespace
