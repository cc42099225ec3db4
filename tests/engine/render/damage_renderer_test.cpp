// Redrawing only what changed: which frames are drawn whole, in part or not at all, what the
// window's renderer is asked to do, and that a picture built in part matches one drawn whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/render/DamageRenderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Driver.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::BlendMode;
using engine::Color4B;
using engine::DamageRenderer;
using engine::Rect;
using engine::Vertex;
using Frame = DamageRenderer::LastFrame;

// The window's renderer as the damage renderer sees it: it keeps a log of what it is asked.
class LoggingRenderer final : public engine::Renderer {
public:
    struct Log {
        int presents = 0, draws = 0, quads = 0;
        std::vector<Rect> clips;
    };
    explicit LoggingRenderer(Log& log) : log_(log) {}
    bool isNull() const override { return false; }
    int outputWidth() const override { return 640; }
    int outputHeight() const override { return 1136; }
    engine::TexturePtr createTexture(const engine::Image& image, const std::string& key) override {
        return std::make_shared<engine::Texture>(image.width(), image.height(), nullptr, key);
    }
    engine::TexturePtr createTexture(int w, int h, const std::string& key) override {
        return std::make_shared<engine::Texture>(w, h, nullptr, key);
    }
    engine::TexturePtr createTargetTexture(int w, int h) override { return createTexture(w, h, ""); }
    bool owns(const engine::Texture&) const override { return true; }
    void setTarget(engine::Texture* target, float scale, engine::Vec2 offset) override {
        rememberTarget(target, scale, offset);
    }
    void clear(Color4B) override {}
    void setClipRect(const Rect* r) override {
        if (r) log_.clips.push_back(*r);
    }
    void drawTriangles(const engine::Texture*, const Vertex*, int, const int*, int indexCount, BlendMode) override {
        ++log_.draws;
        log_.quads += indexCount / 6;
    }
    void present() override { ++log_.presents; }
    std::shared_ptr<engine::Image> readPixels() override { return std::make_shared<engine::Image>(1, 1); }

private:
    Log& log_;
};

class DamageRendererTest : public ::testing::Test {
protected:
    DamageRendererTest() : damage(std::make_unique<LoggingRenderer>(log)) {}
    // One frame as the director draws it: the screen, a clear, then quads of one picture.
    void frame(const std::vector<Rect>& quads, const Rect* clip = nullptr) {
        damage.setTarget(nullptr, 1, {0, 0});
        damage.clear(background);
        if (clip) damage.setClipRect(clip);
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (const auto& q : quads) {
            const int base = static_cast<int>(v.size());
            const Color4B white(255, 255, 255, 255);
            v.push_back({q.getMinX(), q.getMinY(), white, 0, 1});
            v.push_back({q.getMaxX(), q.getMinY(), white, 1, 1});
            v.push_back({q.getMaxX(), q.getMaxY(), white, 1, 0});
            v.push_back({q.getMinX(), q.getMaxY(), white, 0, 0});
            for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
        }
        damage.drawTriangles(picture.get(), v.data(), static_cast<int>(v.size()), idx.data(),
                             static_cast<int>(idx.size()), BlendMode::Normal);
        damage.present();
    }
    static bool covers(const std::vector<Rect>& rects, const Rect& r) {
        return std::any_of(rects.begin(), rects.end(), [&](const Rect& d) {
            return d.getMinX() <= r.getMinX() && d.getMinY() <= r.getMinY() && d.getMaxX() >= r.getMaxX() &&
                   d.getMaxY() >= r.getMaxY();
        });
    }

    Color4B background{0, 0, 0, 255};  // what frame() clears to
    LoggingRenderer::Log log;
    DamageRenderer damage;
    engine::TexturePtr picture = std::make_shared<engine::Texture>(64, 64, nullptr, "");
};

TEST_F(DamageRendererTest, AStillFrameIsNeitherDrawnNorPresented) {
    const std::vector<Rect> still = {{0, 0, 640, 1136}, {100, 100, 50, 50}};
    frame(still);
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);
    EXPECT_EQ(log.presents, 1);
    const int draws = log.draws;
    frame(still);
    EXPECT_EQ(damage.lastFrame(), Frame::Skipped);
    EXPECT_EQ(log.presents, 1);
    EXPECT_EQ(log.draws, draws);
    // A lost window picture brings the whole frame back.
    damage.invalidate();
    frame(still);
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);
    EXPECT_EQ(log.presents, 2);
}

TEST_F(DamageRendererTest, AMovedQuadRedrawsWhereItWasAndWhereItIsOnly) {
    frame({{0, 0, 640, 1136}, {100, 100, 50, 50}, {500, 1000, 40, 40}});
    frame({{0, 0, 640, 1136}, {110, 100, 50, 50}, {500, 1000, 40, 40}});
    ASSERT_EQ(damage.lastFrame(), Frame::Part);
    EXPECT_EQ(log.presents, 2);
    const auto& rects = damage.lastDamage();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_TRUE(covers(rects, {100, 100, 60, 50}));
    // Filtering reaches past the corners: a margin of at least 2 on each side.
    EXPECT_LE(rects[0].getMinX(), 98.0f);
    EXPECT_GE(rects[0].getMaxX(), 162.0f);
    EXPECT_LE(rects[0].size.width * rects[0].size.height, 70.0f * 60.0f);  // not the still quads
    EXPECT_TRUE(covers(log.clips, {100, 100, 60, 50}));
}

TEST_F(DamageRendererTest, APartFrameSendsOnlyTheQuadsThatReachTheDamage) {
    std::vector<Rect> quads = {{0, 0, 640, 1136}};  // the backdrop, under everything
    for (int i = 0; i < 40; ++i) {
        quads.push_back(
            {20.0f + 15.0f * static_cast<float>(i % 10), 600.0f + 60.0f * static_cast<float>(i / 10), 10, 10});
    }
    quads.push_back({400, 100, 50, 50});
    frame(quads);
    quads.back() = {404, 100, 50, 50};
    const int before = log.quads;
    frame(quads);
    ASSERT_EQ(damage.lastFrame(), Frame::Part);
    // The clear's colour, the backdrop and the moved quad into the kept picture, then the
    // picture onto the window: none of the forty still quads far from it.
    EXPECT_EQ(log.quads - before, 4);
}

TEST_F(DamageRendererTest, FarApartChangesAreRedrawnAsSeparateRectangles) {
    frame({{0, 0, 640, 1136}, {20, 20, 30, 30}, {560, 1080, 30, 30}});
    frame({{0, 0, 640, 1136}, {24, 20, 30, 30}, {560, 1084, 30, 30}});
    ASSERT_EQ(damage.lastFrame(), Frame::Part);
    EXPECT_EQ(damage.lastDamage().size(), 2u);
}

TEST_F(DamageRendererTest, ChangesOutsideTheClipOrTheScreenAreNotRedrawn) {
    const Rect clip(0, 500, 640, 300);
    frame({{0, 0, 640, 1136}, {100, 100, 50, 50}, {100, -300, 50, 50}}, &clip);
    frame({{0, 0, 640, 1136}, {120, 100, 50, 50}, {120, -300, 50, 50}}, &clip);
    EXPECT_EQ(damage.lastFrame(), Frame::Skipped);
}

TEST_F(DamageRendererTest, ADifferentShapeOfFrameOrAReadBackIsDrawnWhole) {
    frame({{10, 10, 20, 20}});
    frame({{10, 10, 20, 20}, {1, 1, 2, 2}});  // one more quad: the batch differs in size
    EXPECT_EQ(damage.lastFrame(), Frame::Part);
    damage.setTarget(nullptr, 1, {0, 0});
    damage.clear(Color4B(0, 0, 0, 255));
    damage.present();  // fewer commands
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);

    frame({{0, 0, 640, 1136}});
    damage.setTarget(nullptr, 1, {0, 0});
    damage.clear(Color4B(0, 0, 0, 255));
    EXPECT_NE(damage.readPixels(), nullptr);  // a screenshot in the middle of a frame
    damage.present();
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);
}

TEST_F(DamageRendererTest, ANewPictureInTheSamePlaceCounts) {
    frame({{300, 300, 20, 20}});
    picture = std::make_shared<engine::Texture>(64, 64, nullptr, "");  // a label's text changed
    frame({{300, 300, 20, 20}});
    EXPECT_EQ(damage.lastFrame(), Frame::Part);
}

TEST_F(DamageRendererTest, AnotherClearColourIsDrawn) {
    const std::vector<Rect> still = {{100, 100, 50, 50}};
    frame(still);
    frame(still);
    ASSERT_EQ(damage.lastFrame(), Frame::Skipped);
    background = Color4B(40, 30, 20, 255);  // the same quads on another background
    frame(still);
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);
    EXPECT_EQ(log.presents, 2);
}

// Most of the screen changing (a fever's turning shine): straight onto the window, and the
// kept picture is made whole again once the changes are small.
TEST_F(DamageRendererTest, LargeChangesGoStraightToTheWindow) {
    frame({{0, 0, 640, 1136}, {10, 10, 20, 20}});
    frame({{0, 0, 640, 1130}, {10, 10, 20, 20}});
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);
    frame({{0, 0, 640, 1130}, {12, 10, 20, 20}});
    EXPECT_EQ(damage.lastFrame(), Frame::Whole);  // the kept picture is behind: drawn whole there
    frame({{0, 0, 640, 1130}, {14, 10, 20, 20}});
    EXPECT_EQ(damage.lastFrame(), Frame::Part);
}

TEST_F(DamageRendererTest, DrawsWhollyUnderLaterOpaqueRectanglesAreLeftOut) {
    struct Draw {
        Rect rect;
        std::uint8_t alpha;
        BlendMode mode;
        const engine::Texture* texture;
    };
    auto drawFrame = [&](const std::vector<Draw>& draws, const Rect* clip = nullptr) {
        damage.setTarget(nullptr, 1, {0, 0});
        damage.clear(Color4B(0, 0, 0, 255));
        for (std::size_t i = 0; i < draws.size(); ++i) {
            if (clip && i + 1 == draws.size()) damage.setClipRect(clip);  // the last one drawn clipped
            const Rect& q = draws[i].rect;
            const Color4B c(255, 255, 255, draws[i].alpha);
            const Vertex v[4] = {{q.getMinX(), q.getMinY(), c, 0, 1},
                                 {q.getMaxX(), q.getMinY(), c, 1, 1},
                                 {q.getMaxX(), q.getMaxY(), c, 1, 0},
                                 {q.getMinX(), q.getMaxY(), c, 0, 0}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            damage.drawTriangles(draws[i].texture, v, 4, idx, 6, draws[i].mode);
        }
        damage.invalidate();
        const int before = log.draws;
        damage.present();
        return log.draws - before - 1;  // less the kept picture put on the window
    };
    const Rect under{100, 100, 50, 50}, top{0, 0, 640, 600}, bottom{0, 580, 640, 556};
    // Under one solid rectangle, or two that tile the place between them: left out.
    EXPECT_EQ(drawFrame({{under, 255, BlendMode::Normal, nullptr}, {top, 255, BlendMode::Normal, nullptr}}), 1);
    EXPECT_EQ(drawFrame({{{0, 0, 640, 1136}, 255, BlendMode::Normal, nullptr},
                         {top, 255, BlendMode::Opaque, picture.get()},
                         {bottom, 255, BlendMode::Normal, nullptr}}),
              2);
    // Kept: a see-through cover, a picture not known to be opaque, one that only partly covers,
    // another blend, and a cover that a clip cuts down.
    const Rect clip{0, 0, 120, 600};
    for (const auto& cover : std::vector<Draw>{{top, 254, BlendMode::Normal, nullptr},
                                               {top, 255, BlendMode::Normal, picture.get()},
                                               {{0, 0, 640, 120}, 255, BlendMode::Normal, nullptr},
                                               {top, 255, BlendMode::Additive, nullptr}})
        EXPECT_EQ(drawFrame({{under, 255, BlendMode::Normal, nullptr}, cover}), 2);
    EXPECT_EQ(drawFrame({{under, 255, BlendMode::Normal, nullptr}, {top, 255, BlendMode::Normal, nullptr}}, &clip), 2);
}

TEST(TextureOpacity, OnlyRectanglesOfOpaquePixelsCountAsOpaque) {
    // 32 x 16: opaque but for one see-through pixel at (20, 3).
    engine::Image image(32, 16);
    for (int i = 0; i < 32 * 16; ++i) image.data()[i * 4 + 3] = 255;
    image.data()[(3 * 32 + 20) * 4 + 3] = 254;
    engine::Texture texture(32, 16, nullptr, "");
    EXPECT_FALSE(texture.opaqueWithin(0, 0, 0.25f, 0.5f));  // nothing known yet
    texture.setOpacity(image);
    EXPECT_TRUE(texture.opaqueWithin(0, 0, 0.25f, 0.5f));       // pixels 0-8 x 0-8: blocks clear of it
    EXPECT_TRUE(texture.opaqueWithin(0, 0.75f, 1, 1));          // the bottom rows
    EXPECT_FALSE(texture.opaqueWithin(0.5f, 0, 0.75f, 0.25f));  // its block
    EXPECT_FALSE(texture.opaqueWithin(0.75f, 0.25f, 0.5f, 0));  // the same, corners given the other way
    EXPECT_FALSE(texture.opaqueWithin(0.25f, 0, 0.5f, 0.25f));  // filtering reaches over into its block
}

// With SDL's OpenGL renderer: after frames drawn in part, the kept picture is exactly what a
// frame drawn whole gives.
class DamageGlTest : public rendertest::GlRenderTest {
protected:
    engine::View::Options viewOptions() const override {
        auto options = GlRenderTest::viewOptions();
        options.width = 405;
        options.height = 720;
        options.redrawOnlyChanges = true;
        return options;
    }
    void SetUp() override {
        GlRenderTest::SetUp();
        if (IsSkipped()) return;
        renderer = dynamic_cast<DamageRenderer*>(engine::Director::instance().getRenderer());
        ASSERT_NE(renderer, nullptr);
    }
    DamageRenderer* renderer = nullptr;
};

TEST_F(DamageGlTest, APictureBuiltInPartsMatchesOneDrawnWhole) {
    rendertest::writePicture(dir.file("sky.png"), 640, 1136, [](int x, int y) {
        return Color4B(static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>(y / 5), 120, 255);
    });
    rendertest::writePicture(dir.file("soul.png"), 60, 80, [](int x, int y) {
        return Color4B(255, 255, 255, static_cast<std::uint8_t>((x * y) % 256));
    });
    auto scene = engine::Scene::create();
    auto sky = engine::Sprite::create(dir.file("sky.png"));
    sky->setPosition(320, 568);
    scene->addChild(sky);
    auto soul = engine::Sprite::create(dir.file("soul.png"));
    soul->setPosition(100, 300);
    scene->addChild(soul);
    auto counter = engine::Label::createWithTTF("0", rendertest::kCjkFont, 40);
    counter->setPosition(520, 1080);
    scene->addChild(counter);
    engine::Director::instance().runWithScene(scene);
    engine::testing::stepFrames(2);

    for (int i = 1; i <= 6; ++i) {
        soul->setPosition(100.0f + 37.5f * static_cast<float>(i), 300.0f + 11.0f * static_cast<float>(i));
        soul->setRotation(7.0f * static_cast<float>(i));
        counter->setString(std::to_string(i * 17));
        engine::testing::stepFrames(1);
        ASSERT_EQ(renderer->lastFrame(), Frame::Part) << i;
        const auto parts = renderer->readCanvas();
        // The window got only the changed parts of the picture, over what it kept.
        const auto window = renderer->readWindow();
        renderer->invalidate();
        engine::testing::stepFrames(1);
        ASSERT_EQ(renderer->lastFrame(), Frame::Whole);
        const auto whole = renderer->readCanvas();
        ASSERT_TRUE(parts && whole);
        ASSERT_EQ(parts->width(), whole->width());
        int differing = 0;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                differing += !(rendertest::pixel(*parts, x, y) == rendertest::pixel(*whole, x, y));
        EXPECT_EQ(differing, 0) << "frame " << i;
        ASSERT_TRUE(window);
        ASSERT_EQ(window->width(), whole->width());
        differing = 0;
        for (int y = 0; y < whole->height(); ++y)
            for (int x = 0; x < whole->width(); ++x)
                differing += !(rendertest::pixel(*window, x, y) == rendertest::pixel(*whole, x, y));
        EXPECT_EQ(differing, 0) << "window, frame " << i;
    }
    engine::testing::stepFrames(1);
    EXPECT_EQ(renderer->lastFrame(), Frame::Skipped);
}

TEST_F(DamageGlTest, LeavingOutCoveredDrawsChangesNoPixel) {
    // Paper under an opaque backdrop of the top part and an opaque band below it; a soul half
    // over the backdrop; a see-through veil on the band that hides nothing.
    rendertest::writePicture(dir.file("backdrop.png"), 640, 852, [](int x, int y) {
        return Color4B(static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>(y / 4), 90, 255);
    });
    rendertest::writePicture(dir.file("band.png"), 640, 300,
                             [](int x, int) { return Color4B(40, static_cast<std::uint8_t>(x / 3), 200, 255); });
    rendertest::writePicture(dir.file("veil.png"), 200, 100,
                             [](int x, int) { return Color4B(255, 255, 255, static_cast<std::uint8_t>(x)); });
    rendertest::writePicture(dir.file("soul.png"), 60, 80, [](int x, int y) {
        return Color4B(255, 220, 200, static_cast<std::uint8_t>((x * y) % 256));
    });
    auto scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(255, 245, 230, 255)));
    auto backdrop = engine::Sprite::create(dir.file("backdrop.png"));
    backdrop->setAnchorPoint({0, 0});
    backdrop->setPosition(0, 284);
    scene->addChild(backdrop);
    auto band = engine::Sprite::create(dir.file("band.png"));
    band->setAnchorPoint({0, 0});
    band->setPosition(0, 0);
    scene->addChild(band);
    auto veil = engine::Sprite::create(dir.file("veil.png"));
    veil->setPosition(300, 150);
    scene->addChild(veil);
    auto soul = engine::Sprite::create(dir.file("soul.png"));
    soul->setPosition(200, 290);
    scene->addChild(soul);
    auto& director = engine::Director::instance();
    director.runWithScene(scene);
    engine::testing::stepFrames(1);
    ASSERT_EQ(renderer->lastFrame(), Frame::Whole);
    const auto culled = renderer->readCanvas();  // as presented, covered draws left out
    std::shared_ptr<engine::Image> everything;   // a read-back draws every command
    director.captureScreen(dir.file("all.png"), [&](bool ok, const std::string&) {
        if (ok) everything = engine::Image::load(dir.file("all.png"));
    });
    engine::testing::stepFrames(1);
    ASSERT_TRUE(culled && everything);
    ASSERT_EQ(culled->width() * 10000 + culled->height(), everything->width() * 10000 + everything->height());
    int differing = 0;
    for (int y = 0; y < culled->height(); ++y)
        for (int x = 0; x < culled->width(); ++x)
            differing += !(rendertest::pixel(*culled, x, y) == rendertest::pixel(*everything, x, y));
    EXPECT_EQ(differing, 0);
}

}  // namespace
