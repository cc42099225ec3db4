// The packer and the engine agree on the sheet format: a sheet the packer writes is read by
// the engine's frame cache with the packer's frame names, and every rectangle the engine
// reads holds exactly the picture that was packed under that name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kPacker = fs::path(TOMBVALE_BINARY_DIR) / "tools/sheetpack/sheetpack";

struct Source {
    int width, height;
    std::uint8_t red, green, blue;
    int left = 0, top = 0, right = 0, bottom = 0;  // wholly transparent margins around the colour
    bool opaqueAt(int x, int y) const { return x >= left && x < width - right && y >= top && y < height - bottom; }
};

// Frames of awkward sizes, each one colour, so a rectangle read in the wrong place (shifted,
// flipped, swapped with another) shows; some with transparent margins, which are not packed
// but for the pixel next to the picture.
const std::map<std::string, Source> kFrames{
    {"wide.png", {90, 12, 200, 40, 40}},
    {"tall.png", {14, 70, 40, 200, 40}},
    {"dot.png", {1, 1, 40, 40, 200}},
    {"square.png", {33, 33, 230, 200, 20}},
    {"framed.png", {60, 40, 20, 120, 220, 9, 3, 1, 12}},
    {"margin_left_only.png", {25, 25, 120, 20, 200, 7, 0, 0, 0}},
};

void writeSolid(const std::string& path, const Source& s) {
    engine::Image image(s.width, s.height);
    std::uint8_t* p = image.data();
    for (int i = 0; i < s.width * s.height; ++i, p += 4) {
        const bool opaque = s.opaqueAt(i % s.width, i / s.width);
        p[0] = opaque ? s.red : 0;
        p[1] = opaque ? s.green : 0;
        p[2] = opaque ? s.blue : 0;
        p[3] = opaque ? 255 : 0;
    }
    ASSERT_TRUE(image.savePNG(path));
}

class SheetFormat : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kPacker)) GTEST_SKIP() << "no packer at " << kPacker;
    }
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(SheetFormat, EngineReadsThePackersFramesAtThePackersRectangles) {
    std::string command = kPacker.string() + " --plist " + dir.file("packed.plist") + " --png " +
                          dir.file("packed.png");
    for (const auto& [name, source] : kFrames) {
        writeSolid(dir.file(name), source);
        command += " " + dir.file(name);
    }
    ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;

    engine::TextureCache textures;
    engine::SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile(dir.file("packed.plist")));
    EXPECT_EQ(frames.frameNamesOfSheet(dir.file("packed.plist")).size(), kFrames.size());
    auto sheet = engine::Image::load(dir.file("packed.png"));
    ASSERT_NE(sheet, nullptr);

    for (const auto& [name, source] : kFrames) {
        SCOPED_TRACE(name);
        auto frame = frames.getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->texture, nullptr);
        EXPECT_EQ(frame->texture->width(), sheet->width());
        EXPECT_EQ(frame->texture->height(), sheet->height());
        EXPECT_EQ(frame->size(), engine::Size(static_cast<float>(source.width), static_cast<float>(source.height)));
        // What is packed: the coloured part and one transparent pixel of each margin.
        const int keptLeft = std::max(0, source.left - 1), keptTop = std::max(0, source.top - 1);
        const int keptWidth = source.width - keptLeft - std::max(0, source.right - 1);
        const int keptHeight = source.height - keptTop - std::max(0, source.bottom - 1);
        EXPECT_EQ(frame->held(), engine::Rect(keptLeft, keptTop, keptWidth, keptHeight));
        const auto& r = frame->rect;
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + keptWidth <= sheet->width() && y0 + keptHeight <= sheet->height());
        int wrong = 0;
        for (int y = 0; y < keptHeight; ++y)
            for (int x = 0; x < keptWidth; ++x) {
                const std::uint8_t* p = sheet->data() +
                                        (static_cast<std::size_t>(y0 + y) * sheet->width() + x0 + x) * 4;
                if (source.opaqueAt(keptLeft + x, keptTop + y))
                    wrong += p[0] != source.red || p[1] != source.green || p[2] != source.blue || p[3] != 255;
                else wrong += p[3] != 0;
            }
        EXPECT_EQ(wrong, 0) << "pixels inside the rectangle the engine read are not the packed picture's";
    }
}

}  // namespace
