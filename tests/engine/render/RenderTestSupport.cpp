/*
 * Gives the rendering tests their font, picture helpers and two fixtures. Both SetUp methods go
 * through commonSetUp, which points file lookups at the case's temporary directory and selects the
 * CJK face; the GL fixture then hands the director a headless view of its own. Pixels are handled
 * as packed RGBA, four bytes each, rows from the top.
 */
#include "tests/engine/render/RenderTestSupport.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Fonts.h"
#include "engine/scene/RenderTarget.h"
#include "engine/testing/Driver.h"

namespace rendertest {

void useCjkFont() { engine::setFontFaceIndex(kCjkFont, 2); }

void writePicture(const std::string& path, int width, int height,
                  const std::function<engine::Color4B(int x, int y)>& colour) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colour(x, y);
            std::uint8_t* p = image.data() + (std::size_t(y) * width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    // A failed ASSERT returns only from this helper: the calling case carries on with the failure
    // recorded.
    ASSERT_TRUE(image.savePNG(path)) << path;
}

engine::Color4B pixel(const engine::Image& image, int x, int y) {
    const std::uint8_t* p = image.data() + (std::size_t(y) * image.width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

int countOpaque(const engine::Image& image, int minAlpha) {
    int n = 0;
    // The comparison is strict, so the default of 0 counts alpha 1 and up.
    for (int i = 0; i < image.width() * image.height(); ++i) n += image.data()[i * 4 + 3] > minAlpha;
    return n;
}

namespace {

void commonSetUp(const testsupport::TempDir& dir) {
    engine::FileUtils::instance().setSearchPaths({dir.str()});
    useCjkFont();
}

}  // namespace

void NullRenderTest::SetUp() { commonSetUp(dir); }

void NullRenderTest::TearDown() { engine::testing::tearDown(); }

engine::View::Options GlRenderTest::viewOptions() const {
    engine::View::Options options;
    options.headless = true;
    options.width = 320;
    options.height = 568;
    return options;
}

void GlRenderTest::SetUp() {
    commonSetUp(dir);
    auto& director = engine::Director::instance();
    director.shutdown();
    auto view = engine::View::create(viewOptions());
    // The skip returns from this SetUp alone, so an overriding fixture has to check IsSkipped()
    // before it uses the renderer.
    if (!view) GTEST_SKIP() << "no renderer can be created here";
    director.setView(std::move(view));
    // Twice the default 320 x 568 window, so one window pixel covers 2 x 2 design units.
    director.setDesignResolution(640, 1136);
    ASSERT_FALSE(director.getRenderer()->isNull());
}

void GlRenderTest::TearDown() { engine::Director::instance().shutdown(); }

std::shared_ptr<engine::Image> GlRenderTest::drawIntoTarget(engine::Node& node, int width, int height,
                                                            engine::Color4B background) {
    auto target = engine::RenderTarget::create(width, height);
    target->beginWithClear(background);
    target->drawNode(node);
    target->end();
    return target->newImage();
}

}  // namespace rendertest
