// Pictures that reach their textures in bands of rows, as they are decoded and shrunk: the
// texture and its opacity map are the same as when the whole picture is uploaded at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageScale.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureUpload.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color4B;

// 150 x 331: an odd height, in neither size a whole number of bands. Mostly opaque, with
// transparent stripes, a band of graded alpha and lone pixels that make their blocks see-through.
Color4B sheetPixel(int x, int y) {
    std::uint8_t alpha = 255;
    if (x % 50 < 3) alpha = 0;
    else if (y >= 200 && y < 240) alpha = static_cast<std::uint8_t>((x * 3) % 256);
    else if (x % 40 == 20 && y % 40 == 20) alpha = 100;
    return {static_cast<std::uint8_t>((x * 7 + y * 3) % 256), static_cast<std::uint8_t>((y * 5) % 256),
            static_cast<std::uint8_t>((x * y) % 256), alpha};
}
constexpr int kWidth = 150, kHeight = 331;

engine::Image sheetImage() {
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color4B c = sheetPixel(x, y);
            std::uint8_t* p = image.data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return image;
}

class TextureUploadTest : public rendertest::GlRenderTest {
protected:
    engine::Renderer& renderer() { return *engine::Director::instance().getRenderer(); }

    // The texture's pixels as held, copied 1:1 into a target and read back.
    std::shared_ptr<engine::Image> readBack(const engine::TexturePtr& texture) {
        const int w = texture->pixelWidth(), h = texture->pixelHeight();
        auto target = renderer().createTargetTexture(w, h);
        if (!target) return nullptr;
        engine::ScopedRenderTarget scope(renderer(), target.get(), 1, {0, 0});
        renderer().clear(Color4B(0, 0, 0, 0));
        const Color4B white(255, 255, 255, 255);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const engine::Vertex quad[4] = {
            {0, 0, white, 0, 1}, {fw, 0, white, 1, 1}, {fw, fh, white, 1, 0}, {0, fh, white, 0, 0}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        renderer().drawTriangles(texture.get(), quad, 4, indices, 6, engine::BlendMode::Opaque);
        return renderer().readPixels();
    }

    // What the whole-picture path makes of `held`: one upload, opacity from the whole image.
    engine::TexturePtr uploadedWhole(const engine::Image& held) {
        auto texture = renderer().createTexture(held, "");
        if (texture) texture->setOpacity(held);
        return texture;
    }

    // Same pixels (read back and as decoded) and the same opaque blocks.
    void expectSame(const engine::TexturePtr& banded, const engine::Image& held) {
        ASSERT_NE(banded, nullptr);
        ASSERT_EQ(banded->pixelWidth() * 1000 + banded->pixelHeight(), held.width() * 1000 + held.height());
        auto whole = uploadedWhole(held);
        ASSERT_NE(whole, nullptr);
        auto got = readBack(banded), want = readBack(whole);
        ASSERT_NE(got, nullptr);
        ASSERT_NE(want, nullptr);
        const std::size_t bytes = static_cast<std::size_t>(held.width()) * held.height() * 4;
        EXPECT_TRUE(std::equal(got->data(), got->data() + bytes, want->data()));
        EXPECT_TRUE(std::equal(got->data(), got->data() + bytes, held.data()));
        // Each block of the opacity map, asked on its own (opaqueWithin reaches a pixel further).
        constexpr int b = engine::Texture::kOpacityBlock;
        const float w = static_cast<float>(held.width()), h = static_cast<float>(held.height());
        int opaque = 0, seeThrough = 0;
        for (int by = 0; by * b < held.height(); ++by) {
            for (int bx = 0; bx * b < held.width(); ++bx) {
                const float u0 = (bx * b + 1.5f) / w, v0 = (by * b + 1.5f) / h;
                const float u1 = std::min((bx * b + b - 1.5f) / w, 1.0f), v1 = std::min((by * b + b - 1.5f) / h, 1.0f);
                const bool isOpaque = banded->opaqueWithin(u0, v0, u1, v1);
                EXPECT_EQ(isOpaque, whole->opaqueWithin(u0, v0, u1, v1)) << "block " << bx << "," << by;
                (isOpaque ? opaque : seeThrough)++;
            }
        }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(seeThrough, 0);
    }
};

TEST_F(TextureUploadTest, ASheetLoadedInBandsIsTheSameAsOneUploadedWholeShrunkAndAtFullSize) {
    const engine::Image source = sheetImage();
    ASSERT_TRUE(source.savePNG(dir.file("sheet.png")));
    auto& director = engine::Director::instance();
    auto& cache = director.textures();
    ASSERT_FLOAT_EQ(director.getViewScale(), 0.5f);  // held at half size: 75 x 166

    auto texture = cache.addImage("sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width() * 1000 + texture->height(), kWidth * 1000 + kHeight);
    auto half = engine::shrinkImage(source, engine::shrunkSize(kWidth, 0.5f), engine::shrunkSize(kHeight, 0.5f));
    ASSERT_NE(half, nullptr);
    ASSERT_NE(half->height() % engine::TextureUpload::kBandRows, 0);
    expectSame(texture, *half);

    // A window that grows loads the picture again, whole this time, through the same bands.
    director.setFrameSize(640, 1136);
    for (int i = 0; i < engine::TextureCache::kSettleFrames; ++i) director.mainLoop(1.0f / 30);
    ASSERT_NE(kHeight % engine::TextureUpload::kBandRows, 0);
    expectSame(texture, source);
}

TEST_F(TextureUploadTest, ABrokenPictureLeavesNoTextureBehind) {
    // Cut off halfway through its pixels: some rows have reached a texture before it fails.
    const engine::Image source = sheetImage();
    ASSERT_TRUE(source.savePNG(dir.file("whole.png")));
    auto bytes = engine::FileUtils::instance().getDataFromFile(dir.file("whole.png"));
    ASSERT_TRUE(bytes.has_value());
    const std::string cut(reinterpret_cast<const char*>(bytes->data()), bytes->size() / 2);
    ASSERT_TRUE(engine::FileUtils::instance().writeStringToFile(cut, dir.file("cut.png")));
    const std::size_t before = renderer().textureBytes();
    EXPECT_EQ(engine::Director::instance().textures().addImage("cut.png"), nullptr);
    EXPECT_EQ(renderer().textureBytes(), before);

    // Rows out of order or missing give no texture either.
    engine::TextureUpload upload(renderer(), "");
    std::vector<std::uint8_t> row(4 * 4, 255);
    ASSERT_TRUE(upload.begin(4, 3));
    upload.row(0, row.data());
    upload.row(2, row.data());
    EXPECT_EQ(upload.finish(), nullptr);
    ASSERT_TRUE(upload.begin(4, 3));
    upload.row(0, row.data());
    upload.row(1, row.data());
    EXPECT_EQ(upload.finish(), nullptr);
    EXPECT_EQ(renderer().textureBytes(), before);
}

}  // namespace
