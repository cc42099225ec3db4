// The packer and the engine agree on the sheet format: a sheet the packer writes is read by
// the engine's frame cache with the packer's frame names, and every rectangle the engine
// reads holds exactly the picture that was packed under that name.
#include <gtest/gtest.h>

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
};

// Frames of awkward sizes, each one colour, so a rectangle read in the wrong place (shifted,
// flipped, swapped with another) shows.
const std::map<std::string, Source> kFrames{
    {"wide.png", {90, 12, 200, 40, 40}},
    {"tall.png", {14, 70, 40, 200, 40}},
    {"dot.png", {1, 1, 40, 40, 200}},
    {"square.png", {33, 33, 230, 200, 20}},
};

void writeSolid(const std::string& path, const Source& s) {
    engine::Image image(s.width, s.height);
    std::uint8_t* p = image.data();
    for (int i = 0; i < s.width * s.height; ++i, p += 4) {
        p[0] = s.red;
        p[1] = s.green;
        p[2] = s.blue;
        p[3] = 255;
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
    std::string command = kPacker.string() + " --plist " + dir.file("packed.plist") + " --png " + dir.file("packed.png");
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
        const auto& r = frame->rect;
        EXPECT_EQ(r.size, engine::Size(static_cast<float>(source.width), static_cast<float>(source.height)));
        const int x0 = static_cast<int>(r.origin.x), y0 = static_cast<int>(r.origin.y);
        ASSERT_TRUE(x0 >= 0 && y0 >= 0 && x0 + source.width <= sheet->width() && y0 + source.height <= sheet->height());
        int wrong = 0;
        for (int y = y0; y < y0 + source.height; ++y)
            for (int x = x0; x < x0 + source.width; ++x) {
                const std::uint8_t* p = sheet->data() + (static_cast<std::size_t>(y) * sheet->width() + x) * 4;
                wrong += p[0] != source.red || p[1] != source.green || p[2] != source.blue || p[3] != 255;
            }
        EXPECT_EQ(wrong, 0) << "pixels inside the rectangle the engine read are not the packed picture's";
    }
}

}  // namespace
