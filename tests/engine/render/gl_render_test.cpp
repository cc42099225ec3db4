// Pixels drawn by SDL's OpenGL renderer with no display (offscreen video driver): text,
// nine-slice, clipping, blend modes, progress bars and screen capture.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/RenderTarget.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color4B;
using rendertest::pixel;

// Fixture for the tests below. A picture written through dir is afterwards loaded by its bare file
// name, so a name used twice in one test would replace the earlier picture.
class GlTest : public rendertest::GlRenderTest {
protected:
    // A solid picture of one colour.
    void solid(const std::string& name, int w, int h, Color4B c) {
        // The size arguments give the picture its extent, and the generator ignores its
        // coordinates, so each pixel gets the same colour and alpha.
        rendertest::writePicture(dir.file(name), w, h, [c](int, int) { return c; });
    }
};

// Compares channel by channel, alpha included, with the tolerance inclusive. At the default of 3,
// a channel of 203 matches 200 and 204 does not. The slack absorbs rounding in blending and
// scaling.
bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult pixelIs(const engine::Image& image, int x, int y, Color4B want, int tolerance = 3) {
    // Returns an AssertionResult instead of a bool, so that a failing EXPECT_TRUE prints the
    // position and both colours. The int casts make the channels print as numbers, not as
    // characters.
    const Color4B got = pixel(image, x, y);
    if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << "," << int(got.a) << " not " << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a);
}

TEST_F(GlTest, ChineseLabelLeavesPixelsInAnOffscreenTarget) {
    auto label = engine::Label::createWithTTF("是否结束游戏？", rendertest::kCjkFont, 32);
    label->setTextColor(Color4B(150, 120, 100, 255));
    label->setPosition(150, 40);
    auto image = drawIntoTarget(*label, 300, 80);
    // Fatal on purpose: the checks below dereference the image, so the test has to stop here if
    // drawing gave none.
    ASSERT_NE(image, nullptr);
    EXPECT_GT(rendertest::countOpaque(*image, 128), 300);
    // The glyphs are the text colour, and nothing lies outside the label's box.
    const auto box = label->getBoundingBox();
    // The two counters use different sets of pixels: any ink at all counts towards outside, while
    // textColoured takes fully opaque pixels alone, because the soft edges of a glyph have partial
    // alpha.
    int outside = 0, textColoured = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 300; ++x) {
            const Color4B c = pixel(*image, x, y);
            if (c.a == 0) continue;
            // Image rows run down from the top while design y runs up from the bottom, and the
            // half moves to the pixel's centre: row 0 becomes 79.5 and row 79 becomes 0.5.
            const float designY = 80 - y - 0.5f;
            if (!box.containsPoint({x + 0.5f, designY})) ++outside;
            if (c.a == 255 && near(c, Color4B(150, 120, 100, 255), 2)) ++textColoured;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(textColoured, 100);
}

TEST_F(GlTest, LabelRendersItsTextureOnlyWhenItsLookChanges) {
    auto scene = engine::Scene::create();
    auto label = engine::Label::createWithTTF("积德", rendertest::kCjkFont, 30);
    label->setPosition(320, 568);
    scene->addChild(label);
    auto& director = engine::Director::instance();
    director.runWithScene(scene);
    // Three frames with an unchanged label must cost a single texture render, which is what the
    // count of 1 below proves.
    for (int i = 0; i < 3; ++i) director.mainLoop(1.0f / 30);
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("积德");  // same text
    // Moving a label changes where its texture is drawn and not what is in it, so the count has to
    // stay at 1 after this and the repeated text.
    label->setPosition(100, 100);
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("功德");
    label->setTextColor(Color4B(1, 2, 3, 255));  // both changes before one frame: one render
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(label->getRenderCount(), 2);
    // An outline alters the glyph picture itself, so it must cost one more render even though text
    // and colour stay as they were.
    label->enableOutline(Color4B(0, 0, 0, 255), 2);
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(label->getRenderCount(), 3);
}

TEST_F(GlTest, AlignmentPlacesEachLineWithinTheBlock) {
    // The block is three 40-pixel characters wide, 120 in all, and its first line holds one
    // character. That character spans 0 to 40, 40 to 80 or 80 to 120, which gives the centres 20,
    // 60 and 100.
    struct Case {
        engine::TextHAlignment align;
        float expectedCentreX;  // of the short first line, in a 3-character-wide block
    };
    for (const Case& c : {Case{engine::TextHAlignment::Left, 20}, Case{engine::TextHAlignment::Center, 60},
                          Case{engine::TextHAlignment::Right, 100}}) {
        auto label = engine::Label::createWithTTF("一\n一一一", rendertest::kCjkFont, 40);
        label->setAlignment(c.align);
        // With the anchor at the bottom left and no position set, the block starts at the target's
        // origin, so image columns can be compared directly with the expected centres.
        label->setAnchorPoint({0, 0});
        auto image = drawIntoTarget(*label, 120, 140);
        ASSERT_NE(image, nullptr);
        // The first line's stroke: the columns with ink in the top 40% of the block.
        int minX = 1000, maxX = -1;
        // The block stands on the bottom of the 140-pixel target, so its top row is 140 less its
        // height.
        const int blockTop = 140 - static_cast<int>(label->getContentSize().height);
        // With two lines in the block, the top 40% takes in the first line's stroke and stops
        // before the second line, whose full-width ink would pull each centre to 60.
        for (int y = blockTop; y < blockTop + static_cast<int>(label->getContentSize().height * 0.4f); ++y)
            for (int x = 0; x < 120; ++x)
                if (pixel(*image, x, y).a > 128) minX = std::min(minX, x), maxX = std::max(maxX, x);
        // maxX is still -1 if no ink was found. Stopping here avoids averaging the starting values
        // 1000 and -1 into a meaningless centre.
        ASSERT_GE(maxX, 0);
        // The alignment is streamed as a number so that a failure tells which of the three cases
        // it came from.
        EXPECT_NEAR((minX + maxX) / 2.0f, c.expectedCentreX, 4) << static_cast<int>(c.align);
    }
}

TEST_F(GlTest, OutlineSurroundsTheGlyphs) {
    auto label = engine::Label::createWithTTF("一", rendertest::kCjkFont, 40);
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    label->setPosition(50, 50);
    auto image = drawIntoTarget(*label, 100, 100);
    ASSERT_NE(image, nullptr);
    // Down the middle column: transparent, red outline, white stroke, red outline, transparent.
    std::string runs;
    // Walks one column from top to bottom and reduces it to a string with one letter per run of
    // equal pixels. The glyph is a single horizontal stroke, so the column should cross white
    // once, with red on both sides.
    for (int y = 0; y < 100; ++y) {
        const Color4B c = pixel(*image, 50, y);
        // Green separates the white fill from the red outline, as both have high red. Blends
        // between the two colours, such as green 120, fall into '?'.
        const char k = c.a < 128 ? '.' : (c.g > 200 ? 'W' : (c.r > 200 && c.g < 60 ? 'R' : '?'));
        // Dropping '?' and repeats keeps soft edges from splitting a run: a column read as
        // ..RR?WW?RR.. becomes .RWR.
        if (k != '?' && (runs.empty() || runs.back() != k)) runs += k;
    }
    EXPECT_EQ(runs, ".RWR.");
}

TEST_F(GlTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 30 x 30: 10-pixel red corners, green edges, blue centre.
    rendertest::writePicture(dir.file("nine.png"), 30, 30, [](int x, int y) {
        // Columns and rows 10 to 19 are the middle, matching the 10-pixel insets passed to create
        // below. If the two differed, colours would bleed from one slice into another.
        const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
        if (edgeX && edgeY) return Color4B(255, 0, 0, 255);
        if (edgeX || edgeY) return Color4B(0, 255, 0, 255);
        return Color4B(0, 0, 255, 255);
    });
    auto nine = engine::NineSliceSprite::create("nine.png", 10, 10, 10, 10);
    // Corners stay 10 x 10, leaving a 180 x 80 centre. Plain stretching would fail the blue
    // checks: (40, 30) would sample about (6, 9) of the picture, which is a red corner.
    nine->setPreferredSize(engine::Size(200, 100));
    nine->setPosition(100, 50);
    auto image = drawIntoTarget(*nine, 200, 100);
    ASSERT_NE(image, nullptr);
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    // Naming std::pair in the first element lets the list's type be deduced; the rest convert to
    // it. The point (7, 7) lies well inside a corner and catches corners that have shrunk.
    for (auto [x, y] : {std::pair{2, 2}, {197, 2}, {2, 97}, {197, 97}, {7, 7}}) EXPECT_TRUE(pixelIs(*image, x, y, red));
    for (auto [x, y] : {std::pair{100, 3}, {100, 96}, {3, 50}, {196, 50}}) EXPECT_TRUE(pixelIs(*image, x, y, green));
    for (auto [x, y] : {std::pair{100, 50}, {40, 30}, {160, 70}}) EXPECT_TRUE(pixelIs(*image, x, y, blue));
}

// One stencil set-up and the colours expected from it. The name also becomes the test's suffix, so
// it must be unique in the suite and hold only characters valid in a test name.
struct ClipCase {
    const char* name;
    bool inverted;
    float threshold;
    Color4B centre, corner;  // what shows through a 40 x 40 stencil in the middle, and outside it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ClipCase. Without it, failures would show the parameter as raw bytes.
void PrintTo(const ClipCase& c, std::ostream* os) { *os << c.name; }

class ClipTest : public GlTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(ClipTest, ShowsContentOnlyWhereTheStencilSays) {
    const ClipCase& c = GetParam();
    solid("cover.png", 8, 8, Color4B(255, 255, 255, 255));
    // The stencil: an opaque 40 x 40 square in a transparent 80 x 80 picture.
    rendertest::writePicture(dir.file("hole.png"), 80, 80, [](int x, int y) {
        // The 80 x 80 picture is centred at (100, 100), so it spans 60 to 140 in the target and
        // its opaque square 80 to 120.
        const bool in = x >= 20 && x < 60 && y >= 20 && y < 60;
        return in ? Color4B(0, 0, 0, 255) : Color4B(0, 0, 0, 0);
    });
    auto root = engine::Node::create();
    auto background = engine::LayerColor::create(Color4B(0, 0, 255, 255), 200, 200);
    root->addChild(background);
    auto stencil = engine::Sprite::create("hole.png");
    stencil->setPosition(100, 100);
    stencil->setOpacity(0);  // a stencil counts by its picture, not by its opacity
    auto clip = engine::ClippingNode::create(stencil);
    clip->setInverted(c.inverted);
    clip->setAlphaThreshold(c.threshold);
    auto cover = engine::Sprite::create("cover.png");
    // 8 x 25 = 200, so the cover fills the whole target and any place where it does not show is
    // due to clipping.
    cover->setScale(25);
    cover->setPosition(100, 100);
    // Being translucent, the cover gives a colour that depends on the background: white adds 200
    // to each channel and blue keeps 55 of its 255, which brings the blue channel back to 255.
    cover->setOpacity(200);
    clip->addChild(cover);
    root->addChild(clip);
    auto image = drawIntoTarget(*root, 200, 200);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(pixelIs(*image, 100, 100, c.centre, 4));
    EXPECT_TRUE(pixelIs(*image, 5, 5, c.corner, 4));
    // (70, 70) is pixel (10, 10) of the stencil picture, which is transparent. At threshold 0 it
    // counts as outside the stencil; at 1 the picture's whole rectangle is the stencil, so it must
    // look like the centre.
    EXPECT_TRUE(pixelIs(*image, 70, 70, c.threshold >= 1 ? c.centre : c.corner, 4))
        << "inside the picture, outside its opaque part";
}

// The cover is white at opacity 200 over blue: (200, 200, 255).
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipTest,
    ::testing::Values(ClipCase{"inverted_hole", true, 0, Color4B(0, 0, 255, 255), Color4B(200, 200, 255, 255)},
                      ClipCase{"plain_window", false, 0, Color4B(200, 200, 255, 255), Color4B(0, 0, 255, 255)},
                      ClipCase{"whole_geometry", true, 1, Color4B(0, 0, 255, 255), Color4B(200, 200, 255, 255)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One blend mode with a source colour and the result expected from it. Source colours are given
// with straight alpha.
struct BlendCase {
    const char* name;
    engine::BlendMode mode;
    Color4B source;
    Color4B expected;  // over a (100, 100, 100) opaque background
};

void PrintTo(const BlendCase& c, std::ostream* os) { *os << c.name; }

class BlendTest : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendTest, BlendsOverTheBackground) {
    const BlendCase& c = GetParam();
    solid("src.png", 10, 10, c.source);
    auto sprite = engine::Sprite::create("src.png");
    sprite->setBlendMode(c.mode);
    // Centres the 10 x 10 sprite on the 10 x 10 target, so the sampled pixel is far from any
    // sprite edge.
    sprite->setPosition(5, 5);
    auto image = drawIntoTarget(*sprite, 10, 10, Color4B(100, 100, 100, 255));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(pixelIs(*image, 5, 5, c.expected, 3));
}

// Worked red channels over 100: normal is 200 * 128/255 + 100 * 127/255, about 150; additive is
// 100 + 100 = 200; screen is 127 + 100 - 127 * 100/255, about 177; multiply is 128 * 100/255,
// about 50. The result stays opaque in each case, even under the half-transparent source.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendTest,
    ::testing::Values(
        BlendCase{"normal", engine::BlendMode::Normal, Color4B(200, 0, 0, 128), Color4B(150, 50, 50, 255)},
        BlendCase{"additive", engine::BlendMode::Additive, Color4B(100, 50, 0, 255), Color4B(200, 150, 100, 255)},
        // Screen: s + d - s * d.
        BlendCase{"screen", engine::BlendMode::Screen, Color4B(127, 127, 127, 255), Color4B(177, 177, 177, 255)},
        BlendCase{"multiply", engine::BlendMode::Multiply, Color4B(128, 255, 0, 255), Color4B(50, 100, 0, 255)}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GlTest, BarFillsFromItsMidpointAlongTheChangeRate) {
    solid("gauge.png", 100, 20, Color4B(0, 255, 0, 255));
    auto bar = engine::ProgressBar::create(engine::Sprite::create("gauge.png"));
    // Midpoint x of 0 anchors the fill at the left edge, and the change rate lets the width alone
    // vary. At 30% of 100 pixels the edge falls at column 30, so columns 28 and 32 test either
    // side of it.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    bar->setPosition(50, 10);
    auto image = drawIntoTarget(*bar, 100, 20);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(pixelIs(*image, 28, 10, Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(pixelIs(*image, 32, 10, Color4B(0, 0, 0, 0)));
    EXPECT_TRUE(pixelIs(*image, 1, 1, Color4B(0, 255, 0, 255)));  // full height

    // The same bar is switched over, so this also checks that nothing of the earlier fill remains:
    // (10, 3) was green as a bar and must now be transparent.
    bar->setType(engine::ProgressBar::Type::Radial);
    bar->setMidpoint({0.5f, 0.5f});
    bar->setPercentage(25);  // twelve to three o'clock: the top-right quarter
    image = drawIntoTarget(*bar, 100, 20);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(pixelIs(*image, 90, 3, Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(pixelIs(*image, 10, 3, Color4B(0, 0, 0, 0)));
    // Image y runs downwards, so row 17 is in the bottom right quarter, which a clockwise fill
    // reaches only after 25%.
    EXPECT_TRUE(pixelIs(*image, 90, 17, Color4B(0, 0, 0, 0)));
}

TEST_F(GlTest, ScreenCaptureWritesADecodablePngOfTheScreenSize) {
    solid("red.png", 64, 64, Color4B(255, 0, 0, 255));
    auto scene = engine::Scene::create();
    auto sprite = engine::Sprite::create("red.png");
    sprite->setScale(100);  // covers the whole screen
    sprite->setPosition(320, 568);
    scene->addChild(sprite);
    auto& director = engine::Director::instance();
    director.runWithScene(scene);
    // Two flags tell a callback that did not run from one that ran and reported failure. The
    // callback holds references to them, so they must live until the frame below has finished.
    bool reported = false, succeeded = false;
    director.captureScreen(dir.file("screenshot.png"), [&](bool ok, const std::string&) {
        reported = true;
        succeeded = ok;
    });
    director.mainLoop(1.0f / 30);
    ASSERT_TRUE(reported);
    ASSERT_TRUE(succeeded);
    auto image = engine::Image::load(dir.file("screenshot.png"));
    ASSERT_NE(image, nullptr);
    // The capture is measured in output pixels, not design units, so the expected size comes from
    // the renderer.
    EXPECT_EQ(image->width(), director.getRenderer()->outputWidth());
    EXPECT_EQ(image->height(), director.getRenderer()->outputHeight());
    EXPECT_TRUE(pixelIs(*image, image->width() / 2, image->height() / 2, Color4B(255, 0, 0, 255)));
}

TEST_F(GlTest, PicturesAreHeldNoLargerThanTheViewDrawsThemAndSharpenWhenItGrows) {
    // Left half red, right half blue, 64 x 32; the test window draws at half the design size.
    rendertest::writePicture(dir.file("halves.png"), 64, 32,
                             [](int x, int) { return x < 32 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
    auto& director = engine::Director::instance();
    auto& cache = director.textures();
    // The byte and pixel counts below are worked out for a scale of one half, so the test stops if
    // the window is set up otherwise.
    ASSERT_FLOAT_EQ(director.getViewScale(), 0.5f);
    // The renderer may already hold other textures, so its count is compared as a difference,
    // while the cache's own total is compared directly.
    const std::size_t before = director.getRenderer()->textureBytes();
    auto texture = cache.addImage("halves.png");
    ASSERT_NE(texture, nullptr);
    // Packs width and height into one number, here 6432, so that one check covers both and a
    // failure shows both.
    EXPECT_EQ(texture->width() * 100 + texture->height(), 64 * 100 + 32);  // frames still measure it whole
    EXPECT_EQ(texture->pixelWidth() * 100 + texture->pixelHeight(), 32 * 100 + 16);
    // Half of 64 x 32 is 32 x 16, at four bytes a pixel 2048 bytes, a quarter of the full
    // picture's 8192.
    EXPECT_EQ(director.getRenderer()->textureBytes() - before, 32u * 16 * 4);
    EXPECT_EQ(cache.heldBytes(), 32u * 16 * 4);

    auto sprite = engine::Sprite::createWithTexture(texture);
    sprite->setScale(4);
    sprite->setPosition(320, 568);
    auto scene = engine::Scene::create();
    scene->addChild(sprite);
    director.runWithScene(scene);
    director.mainLoop(1.0f / 30);
    auto shown = director.getRenderer()->readPixels();
    ASSERT_NE(shown, nullptr);
    const int cx = shown->width() / 2, cy = shown->height() / 2;  // the sprite spans 128 x 64 pixels
    // The sprite reaches 64 pixels either side of the centre, so offsets of 40 land well inside
    // each half and away from the seam where the colours mix.
    EXPECT_TRUE(pixelIs(*shown, cx - 40, cy, Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(pixelIs(*shown, cx + 40, cy, Color4B(0, 0, 255, 255)));

    // A larger window: once it has stayed that size a while, the same texture holds every
    // pixel of the picture.
    director.setFrameSize(640, 1136);
    // Starting from 1, this runs one frame fewer than kSettleFrames, so the texture must still be
    // the small one. The single frame after it completes the wait and brings the full picture.
    for (int i = 1; i < engine::TextureCache::kSettleFrames; ++i) director.mainLoop(1.0f / 30);
    EXPECT_EQ(texture->pixelWidth(), 32);
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(texture->pixelWidth() * 100 + texture->pixelHeight(), 64 * 100 + 32);
    EXPECT_EQ(cache.heldBytes(), 64u * 32 * 4);
    director.setFrameSize(320, 568);  // smaller again: what is held stays
    EXPECT_EQ(texture->pixelWidth(), 64);
}

TEST_F(GlTest, RenderTargetSavesUprightWithStraightAlpha) {
    // Top half opaque white, bottom half half-transparent red.
    rendertest::writePicture(dir.file("halves.png"), 20, 20,
                             [](int, int y) { return y < 10 ? Color4B(255, 255, 255, 255) : Color4B(255, 0, 0, 128); });
    auto sprite = engine::Sprite::create("halves.png");
    sprite->setPosition(10, 10);
    auto target = engine::RenderTarget::create(20, 20);
    // Clearing to transparent keeps the red half's alpha at 128 in the target; an opaque clear
    // would make it 255. The drawing has to sit between this call and end(), before the file is
    // saved.
    target->beginWithClear(Color4B(0, 0, 0, 0));
    target->drawNode(*sprite);
    target->end();
    ASSERT_TRUE(target->saveToFile(dir.file("composed.png")));
    auto image = engine::Image::load(dir.file("composed.png"));
    ASSERT_NE(image, nullptr);
    // Row 2 must be white and row 17 red, which a vertically flipped file would swap. Red of 255
    // at alpha 128 shows straight alpha; premultiplied data would hold about 128 there.
    EXPECT_TRUE(pixelIs(*image, 10, 2, Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(pixelIs(*image, 10, 17, Color4B(255, 0, 0, 128), 4));
}

}  // namespace

namespace {

TEST_F(GlTest, InvertedClipOnAScreenWithBordersCutsTheHoleWhereTheStencilIs) {
    // A window narrower than the design ratio: the design area hangs 10 pixels over each side.
    SDL_Window* window = static_cast<SDL_Window*>(engine::Director::instance().getView()->sdlWindow());
    SDL_SetWindowSize(window, 300, 568);
    auto& director = engine::Director::instance();
    // The window and the director are resized separately, and both need the same size for the
    // design area to be laid out against the real output.
    director.setFrameSize(300, 568);
    solid("hole.png", 100, 100, Color4B(0, 0, 0, 255));
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(255, 255, 255, 255)));
    auto stencil = engine::Sprite::create("hole.png");
    stencil->setPosition(320, 568);
    auto clip = engine::ClippingNode::create(stencil);
    clip->setInverted(true);
    clip->setAlphaThreshold(0);
    // Black at opacity 200 leaves 55/255 of the white beneath, hence the grey 55 wherever the hole
    // is not.
    clip->addChild(engine::LayerColor::create(Color4B(0, 0, 0, 200)));
    scene->addChild(clip);
    director.runWithScene(scene);
    // Starts as false, so a callback that is not run fails the assertion just as a reported error
    // does.
    bool ok = false;
    director.captureScreen(dir.file("shot.png"), [&](bool success, const std::string&) { ok = success; });
    director.mainLoop(1.0f / 30);
    ASSERT_TRUE(ok);
    auto image = engine::Image::load(dir.file("shot.png"));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 300);
    const int cx = image->width() / 2, cy = image->height() / 2;
    // The 100-point hole is 50 pixels wide at this scale, centred on the screen.
    EXPECT_TRUE(pixelIs(*image, cx, cy, Color4B(255, 255, 255, 255)));
    // The hole reaches 25 pixels from the centre, so 22 is inside and 28 outside. A hole misplaced
    // by the 10-pixel border would fail one of them: moved right it would cover 28, moved left it
    // would miss 22.
    EXPECT_TRUE(pixelIs(*image, cx + 22, cy - 22, Color4B(255, 255, 255, 255)));
    EXPECT_TRUE(pixelIs(*image, cx + 28, cy, Color4B(55, 55, 55, 255)));
    EXPECT_TRUE(pixelIs(*image, 2, 2, Color4B(55, 55, 55, 255)));
}

}  // namespace
