// The built pictures: every frame the screens name is in its sheet with the size the layouts
// expect, and every sheet is a sound texture atlas.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Checks the built pictures in two directions: against the list of frames the screens need, and
// against the rules of a texture atlas. allSheets turns the property lists under images into Sheet
// values through the engine's own readers, and each test builds that map afresh from disk. The
// first test compares it with the lines parsed by requiredFrames, the second with the PNG headers
// read by pngSize, and the third looks for frame names repeated across sheets. Without an images
// directory the fixture skips them.
const fs::path kAssets = TOMBVALE_ASSET_DIR;

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;  // the pixels packed, in the texture
    int frameWidth = 0, frameHeight = 0;      // the frame as laid out (more than packed when trimmed)
};

struct Sheet {
    std::string texture;
    int width = 0, height = 0;
    std::map<std::string, Rect> frames;
};

// A sheet as the game sees it: the engine's property-list reader for the metadata and the
// engine's frame cache for the frames, so a packer that writes what the engine misreads fails.
std::optional<Sheet> readSheet(const fs::path& plist) {
    const engine::ValueMap root = engine::FileUtils::instance().getValueMapFromFile(plist.string());
    // allSheets leaves such a file out, so a required frame that names it fails as having no
    // sheet.
    if (!root.count("frames") || !root.count("metadata")) return std::nullopt;
    const engine::ValueMap& meta = engine::valueAt(root, "metadata").asValueMap();
    Sheet s;
    s.texture = engine::valueAt(meta, "textureFileName").asString();
    s.width = engine::valueAt(meta, "width").asInt();
    s.height = engine::valueAt(meta, "height").asInt();
    // Fresh caches for each sheet, so the frames found can only come from this property list. The
    // frame cache is built on the texture cache, which therefore has to be declared first.
    engine::TextureCache textures;
    engine::SpriteFrameCache frames(textures);
    if (!frames.addSpriteFramesWithFile(plist.string())) return std::nullopt;
    for (const auto& name : frames.frameNamesOfSheet(plist.string())) {
        const auto frame = frames.getSpriteFrameByName(name);
        const engine::Rect r = frame->rect;
        // The values go in by position, in the order of Rect's members: the packed rectangle
        // first, then the frame as laid out.
        s.frames[name] = {static_cast<int>(r.origin.x),          static_cast<int>(r.origin.y),
                          static_cast<int>(r.size.width),        static_cast<int>(r.size.height),
                          static_cast<int>(frame->size().width), static_cast<int>(frame->size().height)};
    }
    return s;
}

// Width and height from a PNG's header; nullopt if the file is not a PNG.
std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24] = {};
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, 4 of
    // width and 4 of height. A file that is shorter or can't be opened fails here.
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 02 80 is 2 * 256 + 128 = 640.
    auto be = [&](int o) { return int(h[o]) << 24 | int(h[o + 1]) << 16 | int(h[o + 2]) << 8 | int(h[o + 3]); };
    return std::pair{be(16), be(20)};
}

std::map<std::string, Sheet> allSheets() {
    std::map<std::string, Sheet> sheets;
    // directory_iterator would throw on a missing directory.
    if (!fs::is_directory(kAssets / "images")) return sheets;
    // Only the images directory itself is searched, not those below it. The key is the name
    // without its extension, so other.plist becomes "other", the form used in required-frames.txt.
    for (const auto& e : fs::directory_iterator(kAssets / "images"))
        if (e.path().extension() == ".plist")
            if (auto s = readSheet(e.path())) sheets[e.path().stem().string()] = *s;
    return sheets;
}

// One line of the list. A sheet called "file" means that frame is the path of a single PNG below
// the asset directory. Without a size only existence is checked.
struct Required {
    int line;
    std::string sheet, frame;
    std::optional<std::pair<int, int>> size;
};

std::vector<Required> requiredFrames() {
    std::ifstream in(fs::path(TOMBVALE_SOURCE_DIR) / "assets/required-frames.txt");
    std::vector<Required> list;
    std::string text;
    // n also counts the comments and blank lines skipped below, so a failure names the line an
    // editor shows.
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream words(text);
        Required r{n, "", "", std::nullopt};
        std::string size;
        words >> r.sheet >> r.frame >> size;
        int w = 0, h = 0;
        // Both numbers must be read: "64x32" gives {64, 32}, and a line of two words leaves the
        // size unset.
        if (!size.empty() && std::sscanf(size.c_str(), "%dx%d", &w, &h) == 2) r.size = std::pair{w, h};
        list.push_back(r);
    }
    return list;
}

std::string sizeText(std::pair<int, int> s) { return std::to_string(s.first) + "x" + std::to_string(s.second); }

// A build configured with TOMBVALE_ASSETS=OFF has no pictures to check.
class Sheets : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kAssets / "images")) GTEST_SKIP() << "no built pictures in " << kAssets;
    }
    // The sandbox is built from the directory, so the order of these two members matters: dir is
    // made first and destroyed last.
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

}  // namespace

TEST_F(Sheets, EveryRequiredFrameExistsWithItsSize) {
    auto sheets = allSheets();
    auto required = requiredFrames();
    // With an empty list the loop below would check nothing and the test would pass.
    ASSERT_FALSE(required.empty()) << "assets/required-frames.txt is missing or empty";
    for (const Required& r : required) {
        std::string where = "required-frames.txt:" + std::to_string(r.line) + " " + r.sheet + " " + r.frame;
        std::optional<std::pair<int, int>> size;
        if (r.sheet == "file") {
            size = pngSize(kAssets / r.frame);
            if (!size) ADD_FAILURE() << where << ": no PNG picture at " << (kAssets / r.frame);
        } else if (auto s = sheets.find(r.sheet); s == sheets.end()) {
            ADD_FAILURE() << where << ": no sheet images/" << r.sheet << ".plist";
        } else if (auto f = s->second.frames.find(r.frame); f == s->second.frames.end()) {
            ADD_FAILURE() << where << ": frame missing from its sheet";
        } else {
            // The laid-out size, not the packed one: a 100x80 frame trimmed to 90x70 still has to
            // match 100x80.
            size = std::pair{f->second.frameWidth, f->second.frameHeight};
        }
        // size is still empty when a branch above has reported a failure, so one bad line isn't
        // reported twice.
        if (size && r.size) {
            EXPECT_EQ(sizeText(*size), sizeText(*r.size)) << where;
        }
    }
}

TEST_F(Sheets, FramesLieInsideTheirTextureWithoutOverlap) {
    auto sheets = allSheets();
    ASSERT_FALSE(sheets.empty()) << "no sheets in " << (kAssets / "images");
    for (const auto& [name, sheet] : sheets) {
        SCOPED_TRACE("images/" + name + ".plist");
        EXPECT_EQ(sheet.texture, name + ".png");
        auto texture = pngSize(kAssets / "images" / sheet.texture);
        // An assertion, because the texture's size is dereferenced from here on.
        ASSERT_TRUE(texture) << "texture is not a PNG";
        EXPECT_EQ(sizeText(*texture), sizeText({sheet.width, sheet.height})) << "metadata size is not the texture's";
        EXPECT_LE(sheet.width, 4096);
        EXPECT_LE(sheet.height, 4096);
        std::vector<std::pair<std::string, Rect>> frames(sheet.frames.begin(), sheet.frames.end());
        for (size_t i = 0; i < frames.size(); ++i) {
            const auto& [fname, r] = frames[i];
            // The right and bottom edges are exclusive: x 60 with width 4 just fits a texture 64
            // wide.
            EXPECT_TRUE(r.width > 0 && r.height > 0 && r.x >= 0 && r.y >= 0 && r.x + r.width <= texture->first &&
                        r.y + r.height <= texture->second)
                << fname << " lies outside the texture";
            // Starting after i compares each pair once and never a frame with itself.
            for (size_t j = i + 1; j < frames.size(); ++j) {
                const Rect& o = frames[j].second;
                // Two rectangles are apart if one ends at or before the other's start on either
                // axis. Touching is allowed: x 0 with width 10 is clear of x 10.
                bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y ||
                             o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << fname << " overlaps " << frames[j].first;
            }
        }
    }
}

// Sheets are released by frame name, so a name kept in two sheets vanishes with the first.
TEST_F(Sheets, NoFrameNameLivesInTwoSheets) {
    std::map<std::string, std::string> owner;
    for (const auto& [name, sheet] : allSheets())
        for (const auto& [frame, rect] : sheet.frames) {
            // emplace leaves an existing entry alone, so on a duplicate the iterator still gives
            // the sheet that had the name first.
            auto [it, fresh] = owner.emplace(frame, name);
            EXPECT_TRUE(fresh) << frame << " is in " << it->second << " and " << name;
        }
}
