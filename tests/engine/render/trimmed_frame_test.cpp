// A frame packed without its transparent margins draws exactly what the whole frame drew:
// plain, mirrored, nine-sliced and as a bar or a dial, through SDL's OpenGL renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color4B;

// 48 x 36: a picture with a clear margin on every side (a different width each), whose colour
// changes across and down, so a piece drawn one pixel off or mirrored the wrong way shows.
constexpr int kWidth = 48, kHeight = 36;
// The coloured part covers columns 7 to 37 and rows 3 to 30, which makes it 31 x 28. Because the
// margins differ, an offset taken from the wrong side gives a different picture.
constexpr int kLeft = 7, kTop = 3, kRight = 10, kBottom = 5;

bool inPicture(int x, int y) { return x >= kLeft && x < kWidth - kRight && y >= kTop && y < kHeight - kBottom; }

// One pixel across changes red by 4 and one pixel down changes green by 6. Both exceed the
// difference of 2 that the comparison allows, so a shift of a single pixel is counted. The largest
// values, 228 and 240, still fit in a byte.
Color4B colourAt(int x, int y) {
    if (!inPicture(x, y)) return Color4B(0, 0, 0, 0);
    return Color4B(static_cast<std::uint8_t>(40 + x * 4), static_cast<std::uint8_t>(30 + y * 6),
                   static_cast<std::uint8_t>(x < 24 ? 200 : 60), 255);
}

// Writes a property list with a single frame at (x, y) of the texture, w x h in size. For a
// trimmed frame it also records where the kept part lies in the whole frame, here (6, 2), and the
// whole size of 48 x 36.
void writeSheet(const std::string& path, const std::string& texture, const std::string& frame, int x, int y, int w,
                int h, bool trimmed) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>"
        << "<key>" << frame << "</key><dict><key>x</key><integer>" << x << "</integer><key>y</key><integer>" << y
        << "</integer><key>width</key><integer>" << w << "</integer><key>height</key><integer>" << h << "</integer>";
    if (trimmed)
        out << "<key>offsetX</key><integer>" << kLeft - 1 << "</integer><key>offsetY</key><integer>" << kTop - 1
            << "</integer><key>sourceWidth</key><integer>" << kWidth << "</integer><key>sourceHeight</key><integer>"
            << kHeight << "</integer>";
    out << "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>" << texture
        << "</string></dict></dict></plist>\n";
}

class TrimmedFrame : public rendertest::GlRenderTest {
protected:
    void SetUp() override {
        rendertest::GlRenderTest::SetUp();
        // A skip in the base set-up only returns from that function, so it has to be checked here
        // before the director is used.
        if (IsSkipped()) return;
        // Held at their own size, so that the two pictures' pixels are the frame's.
        engine::Director::instance().textures().setPictureScale(1);
        // The whole frame alone in its picture; the trimmed one, its margins but a pixel gone,
        // at (5, 4) of a sheet whose edge pixels are repeated twice around it, as the packer
        // does, and other colours beyond (the sheet's neighbours).
        rendertest::writePicture(dir.file("whole.png"), kWidth, kHeight, colourAt);
        // 33 x 30: the coloured part and one clear pixel on each side.
        const int w = kWidth - kLeft - kRight + 2, h = kHeight - kTop - kBottom + 2;
        rendertest::writePicture(dir.file("packed.png"), w + 10, h + 8, [&](int x, int y) {
            // The frame fills columns 5 to 37 and rows 4 to 33, and its repeated edge reaches two
            // pixels further each way. Magenta begins beyond that, so a piece that samples too far
            // outside the frame shows up at once.
            if (x < 3 || y < 2 || x >= 7 + w || y >= 6 + h) return Color4B(255, 0, 255, 255);
            // Clamping gives the pixels around the frame the colour of its nearest edge pixel.
            // Sheet column 5 becomes column 6 of the whole frame, still clear, and sheet column 6
            // becomes column 7, the first coloured one.
            const int px = std::clamp(x - 5, 0, w - 1), py = std::clamp(y - 4, 0, h - 1);
            return colourAt(px + kLeft - 1, py + kTop - 1);
        });
        writeSheet(dir.file("whole.plist"), "whole.png", "whole_frame.png", 0, 0, kWidth, kHeight, false);
        writeSheet(dir.file("packed.plist"), "packed.png", "trimmed_frame.png", 5, 4, w, h, true);
        // Both sheets go into one cache, which is why their frames carry different names.
        auto& frames = engine::Director::instance().spriteFrames();
        ASSERT_TRUE(frames.addSpriteFramesWithFile("whole.plist"));
        ASSERT_TRUE(frames.addSpriteFramesWithFile("packed.plist"));
    }

    // Draws what `make` builds from each frame and counts the pixels that differ.
    int differences(const std::function<std::shared_ptr<engine::Node>(const std::string&)>& make, int w, int h) {
        auto whole = make("whole_frame.png");
        auto trimmed = make("trimmed_frame.png");
        // The background is opaque and darker than the picture, so pixels that are missing or
        // drawn in the margin stand out.
        auto a = drawIntoTarget(*whole, w, h, Color4B(20, 20, 20, 255));
        auto b = drawIntoTarget(*trimmed, w, h, Color4B(20, 20, 20, 255));
        // A failed drawing must not pass for a match, and -1 never equals the 0 that the tests
        // expect.
        if (!a || !b) return -1;
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color4B p = rendertest::pixel(*a, x, y), q = rendertest::pixel(*b, x, y);
                // A pixel counts once, however many of its channels are off by more than 2.
                wrong += std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2 ||
                         std::abs(p.a - q.a) > 2;
            }
        return wrong;
    }
};

TEST_F(TrimmedFrame, KeepsItsWholeSizeAndWhereItsPixelsLie) {
    auto sprite = engine::Sprite::createWithSpriteFrameName("trimmed_frame.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(kWidth, kHeight));
    // The rectangle is (6, 2, 33, 30), with y counted from the top: 2 rows are gone above and 4
    // below.
    EXPECT_EQ(sprite->getHeldRect(),
              engine::Rect(kLeft - 1, kTop - 1, kWidth - kLeft - kRight + 2, kHeight - kTop - kBottom + 2));
}

TEST_F(TrimmedFrame, DrawsAsTheWholeFrameDid) {
    struct Case {
        const char* what;
        bool flipX, flipY;
        float scale;
    };
    for (const Case& c : {Case{"plain", false, false, 1}, Case{"mirrored across", true, false, 1},
                          Case{"mirrored down", false, true, 1}, Case{"both ways, enlarged", true, true, 2.5f}}) {
        SCOPED_TRACE(c.what);
        // The target is as large as the scaled frame, 120 x 90 at 2.5, and the sprite is placed at
        // its middle.
        const int w = static_cast<int>(kWidth * c.scale), h = static_cast<int>(kHeight * c.scale);
        EXPECT_EQ(differences(
                      [&](const std::string& name) {
                          auto s = engine::Sprite::createWithSpriteFrameName(name);
                          // Mirroring has to swap the margins too: the kept part starts 6 pixels
                          // from the left, but 9 once mirrored, since 48 - 6 - 33 = 9.
                          s->setFlippedX(c.flipX);
                          s->setFlippedY(c.flipY);
                          s->setScale(c.scale);
                          s->setPosition(w * 0.5f, h * 0.5f);
                          return s;
                      },
                      w, h),
                  0);
    }
}

TEST_F(TrimmedFrame, NineSliceAndBarsCutWhatTheMarginsHeld) {
    EXPECT_EQ(differences(
                  [](const std::string& name) {
                      // Both frames get the same insets, so these must be measured on the whole 48
                      // x 36 frame and not on the 33 x 30 that is kept.
                      auto nine = engine::NineSliceSprite::create(name, 12, 8, 14, 9);
                      nine->setPreferredSize(engine::Size(130, 70));
                      nine->setPosition(65, 35);
                      return nine;
                  },
                  130, 70),
              0)
        << "nine-slice";
    for (auto type : {engine::ProgressBar::Type::Bar, engine::ProgressBar::Type::Radial}) {
        // The percentage has to be taken of the whole frame. At 20 the bar's cut lies at 9.6 of 48
        // pixels; taken of the kept 33 it would lie at 6 + 6.6 = 12.6. At 90 the cut is at 43.2,
        // past the kept part's right edge at 39, so the whole picture shows.
        for (float percent : {20.0f, 55.0f, 90.0f}) {
            SCOPED_TRACE(std::to_string(percent) + (type == engine::ProgressBar::Type::Bar ? "% bar" : "% dial"));
            EXPECT_EQ(differences(
                          [&](const std::string& name) {
                              auto bar = engine::ProgressBar::create(engine::Sprite::createWithSpriteFrameName(name));
                              bar->setType(type);
                              // The bar grows from its left edge. The dial turns about a point off
                              // the middle, so that its sectors are not symmetrical.
                              bar->setMidpoint(type == engine::ProgressBar::Type::Bar ? engine::Vec2(0, 0.5f)
                                                                                      : engine::Vec2(0.4f, 0.6f));
                              bar->setBarChangeRate({1, 0});
                              bar->setPercentage(percent);
                              bar->setScale(2);
                              // At scale 2 the target is 96 x 72, so (48, 36) is its middle.
                              bar->setPosition(kWidth, kHeight);
                              return bar;
                          },
                          kWidth * 2, kHeight * 2),
                      0);
        }
    }
}

}  // namespace
