// The grave stage's data files against the built pictures: each grave's name plate lies on a
// light, opaque panel of its picture and clear of the offerings and the header, and the particle
// files name textures that exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"

namespace fs = std::filesystem;
using engine::ValueMap;

namespace {

const fs::path kAssets = TOMBVALE_ASSET_DIR;
constexpr int kStageHeight = 852;
constexpr int kHeaderEdge = 752;  // stage y where the header begins to cover the stage

// A frame of a sheet: its size as laid out, and where its packed pixels are (the packer leaves
// out transparent margins, so the pixel at frame (fx, fy) is at (x + fx - offsetX, y + fy - offsetY)).
struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool found = false;
    int offsetX = 0, offsetY = 0;
};

FrameRect frameIn(const ValueMap& sheet, const std::string& name) {
    auto frames = sheet.find("frames");
    if (frames == sheet.end()) return {};
    const ValueMap& all = frames->second.asValueMap();
    auto f = all.find(name);
    if (f == all.end()) return {};
    const ValueMap& r = f->second.asValueMap();
    FrameRect frame{r.at("x").asInt(), r.at("y").asInt(), r.at("width").asInt(), r.at("height").asInt(), true};
    if (r.count("sourceWidth")) {
        frame.width = r.at("sourceWidth").asInt();
        frame.height = r.at("sourceHeight").asInt();
        frame.offsetX = r.at("offsetX").asInt();
        frame.offsetY = r.at("offsetY").asInt();
    }
    return frame;
}

int intAt(const ValueMap& m, const char* key) {
    auto it = m.find(key);
    return it == m.end() ? -1 : it->second.asInt();
}

}  // namespace

TEST(GraveStage, EveryGraveHasItsPicturesAndAReadableNamePlate) {
    auto graves = engine::FileUtils::instance().getValueVectorFromFile((kAssets / "grave_main.plist").string());
    ASSERT_EQ(graves.size(), 10u) << "one entry per main grave number";
    for (size_t g = 0; g < graves.size(); ++g) {
        SCOPED_TRACE("grave_main.plist entry " + std::to_string(g));
        const ValueMap& e = graves[g].asValueMap();
        for (const char* key : {"back_image", "image", "x", "y", "height", "text_size", "item_y"})
            ASSERT_TRUE(e.count(key)) << "missing key " << key;
        const int x = intAt(e, "x"), y = intAt(e, "y"), height = intAt(e, "height");
        const int textSize = intAt(e, "text_size"), itemY = intAt(e, "item_y");

        const std::string sheetName = (g < 9 ? "images/grave0" : "images/grave") + std::to_string(g + 1);
        auto sheet = engine::FileUtils::instance().getValueMapFromFile((kAssets / (sheetName + ".plist")).string());
        FrameRect back = frameIn(sheet, e.at("back_image").asString());
        FrameRect grave = frameIn(sheet, e.at("image").asString());
        ASSERT_TRUE(back.found && grave.found) << "both frames live in " << sheetName;
        // The opening centres the background and the grave alike, so they must be the same size.
        EXPECT_EQ(back.height, kStageHeight);
        EXPECT_EQ(grave.width, back.width);
        EXPECT_EQ(grave.height, back.height);

        // The panel the name is written on: (text_size + 20) x (height + 27) around (x, y).
        const int panelW = textSize + 20, panelH = height + 27;
        const int left = x - panelW / 2, bottom = y - panelH / 2, top = bottom + panelH;
        EXPECT_LE(top, kHeaderEdge) << "the name would run under the header";
        EXPECT_GE(bottom, itemY + 30) << "the offerings on the ledge would cover the name";

        auto texture = engine::Image::load((kAssets / (sheetName + ".png")).string());
        ASSERT_TRUE(texture);
        int dark = 0, clear = 0;
        for (int py = 3; py < panelH - 3; py += 4)
            for (int px = 3; px < panelW - 3; px += 3) {
                const int tx = grave.x + left + px - grave.offsetX;
                const int ty = grave.y + (kStageHeight - (bottom + py)) - grave.offsetY;
                const std::uint8_t* p = texture->data() + (ty * texture->width() + tx) * 4;
                if (p[3] < 250) ++clear;
                if (0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2] < 200) ++dark;
            }
        EXPECT_EQ(clear, 0) << "the plate panel has see-through pixels";
        EXPECT_EQ(dark, 0) << "the plate panel is not light enough for the dark name";
    }
}

// The opening draws grave 0 centred on the screen with the plate at the picture's centre - 14;
// the stage uses the entry's y. Both views agree only if y is that point.
TEST(GraveStage, FirstGraveDrawsItsNameWhereTheOpeningDoes) {
    auto graves = engine::FileUtils::instance().getValueVectorFromFile((kAssets / "grave_main.plist").string());
    ASSERT_FALSE(graves.empty());
    EXPECT_EQ(intAt(graves[0].asValueMap(), "y"), kStageHeight / 2 - 14);
}

TEST(GraveStage, ParticleFilesNameExistingTexturesAndTheCardBurstEnds) {
    struct Case {
        const char* file;
        bool endless;  // the fever sparkles last until the fever ends; the card burst removes itself
    };
    for (const Case& c : {Case{"area_texture.plist", false}, Case{"fever_texture.plist", true}}) {
        SCOPED_TRACE(c.file);
        auto p = engine::FileUtils::instance().getValueMapFromFile((kAssets / c.file).string());
        ASSERT_FALSE(p.empty());
        EXPECT_GT(intAt(p, "maxParticles"), 0);
        const double duration = p.count("duration") ? p.at("duration").asDouble() : 0;
        if (c.endless) EXPECT_LT(duration, 0);
        else EXPECT_GT(duration, 0);
        ASSERT_TRUE(p.count("textureFileName"));
        EXPECT_TRUE(fs::exists(kAssets / p.at("textureFileName").asString())) << p.at("textureFileName").asString();
    }
}
