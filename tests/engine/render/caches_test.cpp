// Pictures, textures, sheets and sprites under the null renderer (logic-only runs): sizes come
// from the files, nothing is drawn, missing assets are reported by the name asked for.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/ImageScale.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Director;
using engine::Sprite;

// Checks how pictures and sprite sheets are loaded, shared, counted and released, and how sprites
// behave when their assets are gone. The cases write small pictures and plists into the fixture's
// own directory, load them mostly through the director's caches, and compare sizes, frame names
// and the list of missing assets. The frame cache sits on the texture cache: loading a sheet also
// loads its picture, and sprites then hold on to what they were given. The last cases check image
// decoding and shrinking by exact pixel values, and batching by the renderer's counters.
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>20</integer><key>height</key><integer>10</integer></dict>
    <key>b.png</key><dict><key>x</key><integer>20</integer><key>y</key><integer>4</integer>
      <key>width</key><integer>44</integer><key>height</key><integer>28</integer></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class CachesTest : public rendertest::NullRenderTest {
protected:
    // Every plist written here has the same frame names and the same picture, so calling it twice
    // with different names gives two sheets that compete for a.png and b.png.
    void writeSheet(const std::string& plist = "sheet.plist") {
        std::filesystem::create_directories(dir.path() / "images");
        // The picture is just large enough for the frames: b.png ends at 20 + 44 = 64 across and 4
        // + 28 = 32 down.
        rendertest::writePicture(dir.file("images/sheet.png"), 64, 32, [](int, int) { return engine::Color4B(); });
        testsupport::writeFile(dir.file("images/" + plist), kSheet);
    }
};

TEST_F(CachesTest, SheetLoadsUnderTheNullRendererWithPictureSizes) {
    writeSheet();
    auto& frames = Director::instance().spriteFrames();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/sheet.plist"));
    auto b = frames.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, engine::Rect(20, 4, 44, 28));
    ASSERT_NE(b->texture, nullptr);
    EXPECT_EQ(b->texture->width(), 64);
    EXPECT_EQ(b->texture->height(), 32);
    EXPECT_EQ(b->texture, frames.getSpriteFrameByName("a.png")->texture);  // one texture per sheet
    // The plist names its picture as plain sheet.png; the texture's key has the plist's folder put
    // in front.
    EXPECT_EQ(Director::instance().textures().getTextureForKey("images/sheet.png"), b->texture);

    // A frame of the name wins over a file of the same name.
    rendertest::writePicture(dir.file("a.png"), 5, 5, [](int, int) { return engine::Color4B(); });
    // The file is 5 x 5 and the frame 20 x 10, so the size shows which of the two was taken.
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 10));
    EXPECT_TRUE(sprite->isFrameDisplayed(frames.getSpriteFrameByName("a.png")));
    EXPECT_TRUE(engine::missingAssets().empty());
}

// A trimmed frame's place in its whole size comes from the sheet; one said to lie outside its
// own size is a broken sheet, and is drawn as the rectangle it has rather than misplaced.
TEST_F(CachesTest, TrimmedFramesKeepTheirSizeAndABrokenOffsetIsIgnored) {
    std::filesystem::create_directories(dir.path() / "images");
    rendertest::writePicture(dir.file("images/sheet.png"), 64, 32, [](int, int) { return engine::Color4B(); });
    // Builds one frame entry of 20 x 10 at (2, 3). The vertical trim is fixed and fits (4 + 10 is
    // within 30), so only the horizontal offset decides whether an entry is broken.
    auto frame = [](const char* name, int offsetX, int sourceWidth) {
        return std::string("<key>") + name +
               "</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
               "<key>width</key><integer>20</integer><key>height</key><integer>10</integer>"
               "<key>offsetX</key><integer>" +
               std::to_string(offsetX) +
               "</integer><key>offsetY</key><integer>4</integer>"
               "<key>sourceWidth</key><integer>" +
               std::to_string(sourceWidth) + "</integer><key>sourceHeight</key><integer>30</integer></dict>";
    };
    // Within a whole width of 40, kept.png ends at 5 + 20 = 25, outside.png would end at 25 + 20 =
    // 45, and negative.png starts before the left edge.
    testsupport::writeFile(dir.file("images/trimmed.plist"),
                           "<plist version=\"1.0\"><dict><key>frames</key><dict>" + frame("kept.png", 5, 40) +
                               frame("outside.png", 25, 40) + frame("negative.png", -1, 40) +
                               "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string>"
                               "</dict></dict></plist>");
    auto& frames = Director::instance().spriteFrames();
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/trimmed.plist"));
    auto kept = Sprite::createWithSpriteFrameName("kept.png");
    // Three different rectangles are at work: the content size is the untrimmed picture, the
    // texture rect is where the pixels lie in the sheet, and the held rect is where they sit in
    // the untrimmed picture. The held y stays 4 as the sheet gives it; it is not turned into a
    // distance from the other edge, which would be 30 - 4 - 10 = 16.
    EXPECT_EQ(kept->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(kept->getTextureRect(), engine::Rect(2, 3, 20, 10));
    EXPECT_EQ(kept->getHeldRect(), engine::Rect(5, 4, 20, 10));
    for (const char* broken : {"outside.png", "negative.png"}) {
        SCOPED_TRACE(broken);
        auto sprite = Sprite::createWithSpriteFrameName(broken);
        // With the offset refused, the source size is dropped along with it: the sprite is 20 x
        // 10, not 40 x 30, and the pixels fill it from its origin.
        EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 10));
        EXPECT_EQ(sprite->getHeldRect(), engine::Rect(0, 0, 20, 10));
    }
}

TEST_F(CachesTest, RemovingASheetCountsItsLoadsAndSparesReplacedFrames) {
    writeSheet();
    writeSheet("other.plist");
    auto& frames = Director::instance().spriteFrames();
    frames.addSpriteFramesWithFile("images/sheet.plist");
    frames.addSpriteFramesWithFile("images/sheet.plist");  // the next screen loads it too
    // Two loads need two removals. The first only lowers the count, so a screen that is closing
    // does not take the frames from the one that has just loaded them.
    frames.removeSpriteFramesFromFile("images/sheet.plist");
    EXPECT_TRUE(frames.hasSpriteFrame("a.png"));
    frames.removeSpriteFramesFromFile("images/sheet.plist");
    EXPECT_FALSE(frames.hasSpriteFrame("a.png"));

    frames.addSpriteFramesWithFile("images/sheet.plist");
    frames.addSpriteFramesWithFile("images/other.plist");  // same frame names, loaded later
    // Both frame names now belong to other.plist. Removing the older sheet has to go by who owns a
    // frame now, not by name alone, or it would take the newer sheet's frames away.
    frames.removeSpriteFramesFromFile("images/sheet.plist");
    EXPECT_TRUE(frames.hasSpriteFrame("a.png"));
    EXPECT_EQ(frames.frameNamesOfSheet("images/other.plist").size(), 2u);
}

TEST_F(CachesTest, UnloadingASheetDropsItsPictureWithItsLastLoad) {
    writeSheet();
    auto& director = Director::instance();
    auto& frames = director.spriteFrames();
    frames.addSpriteFramesWithFile("images/sheet.plist");
    frames.addSpriteFramesWithFile("images/sheet.plist");
    // Unlike removing the frames, unloading a sheet also lets go of its picture in the texture
    // cache, but only when the count of loads runs out. With two loads, the first call leaves both
    // frames and picture.
    frames.unloadSheet("images/sheet.plist");
    EXPECT_TRUE(frames.hasSpriteFrame("a.png"));
    EXPECT_NE(director.textures().getTextureForKey("images/sheet.png"), nullptr);

    frames.unloadSheet("images/sheet.plist");
    EXPECT_FALSE(frames.hasSpriteFrame("a.png"));
    EXPECT_EQ(director.textures().getTextureForKey("images/sheet.png"), nullptr);
    frames.unloadSheet("images/sheet.plist");  // once more, or never loaded: nothing happens
    frames.unloadSheet("images/never.plist");
    EXPECT_EQ(director.textures().size(), 0u);
}

// A cache made without a renderer reads sizes only, as under the null renderer.
TEST_F(CachesTest, CachesWorkOnTheirOwnWithoutADirector) {
    writeSheet();
    engine::TextureCache textures;
    // The texture cache is declared first, so it is destroyed after the frame cache built on it.
    engine::SpriteFrameCache frames(textures);
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/sheet.plist"));
    auto a = frames.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->texture, nullptr);
    EXPECT_EQ(a->texture->width(), 64);
    EXPECT_EQ(textures.size(), 1u);
    // The picture went into the cache handed over, as the size of 1 shows, and the director's own
    // cache stayed empty.
    EXPECT_EQ(Director::instance().textures().size(), 0u);
}

TEST_F(CachesTest, SpritesKeepTheirFramesAfterTheSheetGoes) {
    writeSheet();
    auto& frames = Director::instance().spriteFrames();
    frames.addSpriteFramesWithFile("images/sheet.plist");
    auto sprite = Sprite::createWithSpriteFrameName("b.png");
    frames.removeSpriteFramesFromFile("images/sheet.plist");
    // Both caches have now let go, so only the sprite's own hold keeps the frame and its texture
    // alive.
    Director::instance().textures().removeAllTextures();
    EXPECT_EQ(sprite->getContentSize(), engine::Size(44, 28));
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->width(), 64);
}

TEST_F(CachesTest, MissingAssetsAreReportedByNameAndNeverCrash) {
    auto& director = Director::instance();
    auto fromFile = Sprite::create("images/nothing.png");
    auto fromFrame = Sprite::createWithSpriteFrameName("nothing_frame.png");
    // This sprite already has no frame; a second failed lookup must be reported under its own
    // name.
    fromFrame->setSpriteFrame("other_missing.png");
    auto nine = engine::NineSliceSprite::create("window_none.png", 60, 60, 60, 60);
    nine->setPreferredSize(engine::Size(300, 200));
    auto anim = engine::Animation::fromFrameNames({"walk1.png", "walk2.png"}, 0.1f);
    EXPECT_FALSE(director.spriteFrames().addSpriteFramesWithFile("images/none.plist"));
    EXPECT_EQ(director.textures().addImage("images/nothing.png"), nullptr);
    // Undecodable data counts as missing too.
    testsupport::writeFile(dir.file("broken.png"), "not a picture");
    EXPECT_EQ(director.textures().addImage("broken.png"), nullptr);

    EXPECT_EQ(fromFile->getContentSize(), engine::Size(0, 0));
    EXPECT_TRUE(anim->frames.empty());
    // The reports form a set, with the kind of asset in front of the name. images/nothing.png is
    // asked for twice, by the sprite and by addImage, yet appears once. The names are the ones
    // asked for, without the directory they were looked up in.
    const std::set<std::string> expected{
        "picture: images/nothing.png", "frame: nothing_frame.png", "frame: other_missing.png",
        "picture: window_none.png",    "frame: walk1.png",         "frame: walk2.png",
        "file: images/none.plist",     "picture: broken.png"};
    EXPECT_EQ(engine::missingAssets(), expected);

    auto scene = engine::Scene::create();
    for (auto& n : std::vector<engine::NodePtr>{fromFile, fromFrame, nine}) scene->addChild(n);
    director.runWithScene(scene);
    // Sprites without a texture stay in the scene, so a whole frame has to get past them.
    director.mainLoop(1.0f / 30);  // draws without pictures
}

TEST_F(CachesTest, PicturesRoundTripThroughPngAndProbeTheirSize) {
    rendertest::writePicture(dir.file("p.png"), 7, 3, [](int x, int y) {
        return engine::Color4B(static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 80), 9,
                               static_cast<std::uint8_t>(255 - x));
    });
    auto image = engine::Image::load(dir.file("p.png"));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), 7);
    // From the formula above, pixel (6, 2) is 6 * 30 = 180, 2 * 80 = 160, 9, and alpha 255 - 6 =
    // 249. Flipping three rows then brings row 2 to row 0.
    EXPECT_EQ(rendertest::pixel(*image, 6, 2), engine::Color4B(180, 160, 9, 249));
    image->flipVertical();
    EXPECT_EQ(rendertest::pixel(*image, 6, 0), engine::Color4B(180, 160, 9, 249));

    // JPEG sizes come from the header.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 33, 17, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(s, dir.file("q.jpg").c_str(), 80), 0);
    SDL_FreeSurface(s);
    int w = 0, h = 0;
    EXPECT_TRUE(engine::Image::probeSize("q.jpg", w, h));
    // Width and height are packed into one number so that a single check covers both: 33 x 17
    // becomes 3317. This is unambiguous while heights stay below 100.
    EXPECT_EQ(w * 100 + h, 33 * 100 + 17);
    EXPECT_TRUE(engine::Image::probeSize("p.png", w, h));
    EXPECT_EQ(w * 100 + h, 7 * 100 + 3);

    EXPECT_FALSE(engine::Image::probeSize("none.png", w, h));
    EXPECT_EQ(engine::Image::decode(nullptr, 0), nullptr);
    EXPECT_FALSE(image->savePNG(dir.file("no/such/dir/x.png")));
    // A picture without pixels is refused before anything is left on disk, as the check on the
    // file shows.
    EXPECT_FALSE(engine::Image(0, 0).savePNG(dir.file("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("empty.png")));
}

TEST_F(CachesTest, ShrunkPicturesAverageWhatEachPixelCoversWithoutDarkEdges) {
    // 4 x 2: red, transparent black, green, blue on both rows.
    engine::Image source(4, 2);
    const engine::Color4B row[4] = {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            // Pixels are four bytes each, in the order r, g, b, a, with rows following one another
            // without padding.
            std::uint8_t* p = source.data() + (y * 4 + x) * 4;
            p[0] = row[x].r, p[1] = row[x].g, p[2] = row[x].b, p[3] = row[x].a;
        }
    // Each new pixel covers 2 x 2 old ones. On the left, two of four are opaque, so alpha is
    // 127.5, rounded to 128. Colours are weighted by alpha, so the transparent black adds nothing
    // to the red. On the right, green and blue share equally, giving 128 each.
    auto half = engine::shrinkImage(source, 2, 1);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(rendertest::pixel(*half, 0, 0), engine::Color4B(255, 0, 0, 128));  // red, half covered, not darkened
    EXPECT_EQ(rendertest::pixel(*half, 1, 0), engine::Color4B(0, 128, 128, 255));
    // A third of the width: each new pixel covers one and a third old ones.
    auto third = engine::shrinkImage(source, 3, 2);
    ASSERT_NE(third, nullptr);
    // The new pixel covers all of the red one and a third of the transparent one: 255 * 1 / (4/3)
    // = 191.25 of alpha, hence 191.
    EXPECT_EQ(rendertest::pixel(*third, 0, 1), engine::Color4B(255, 0, 0, 191));
    // The last pixel covers a third of the green and all of the blue, in shares of one quarter and
    // three quarters: 63.75 and 191.25, rounded to 64 and 191.
    EXPECT_EQ(rendertest::pixel(*third, 2, 1), engine::Color4B(0, 64, 191, 255));
    // A zero side, a width above 4 and a height above 2 all give null: this function only makes
    // pictures smaller.
    for (auto [w, h] : {std::pair{0, 1}, {5, 2}, {4, 3}}) EXPECT_EQ(engine::shrinkImage(source, w, h), nullptr);
    // Decoding shrunk (a PNG row by row, a JPEG whole and then shrunk) gives the same picture
    // as shrinking the decoded one.
    rendertest::writePicture(dir.file("grid.png"), 37, 23, [](int x, int y) {
        // Alpha changes from column to column, so the two ways of decoding must also agree on the
        // weighting by alpha.
        return engine::Color4B(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                               static_cast<std::uint8_t>((x * y) % 256), static_cast<std::uint8_t>(x % 3 ? 255 : 40));
    });
    auto whole = engine::Image::load("grid.png");
    ASSERT_NE(whole, nullptr);
    auto direct = engine::Image::load("grid.png", 0.6f);
    // The sizes are rounded up: 37 * 0.6 = 22.2 becomes 23, and 23 * 0.6 = 13.8 becomes 14.
    auto expected = engine::shrinkImage(*whole, 23, 14);
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(direct->width() * 100 + direct->height(), 23 * 100 + 14);
    EXPECT_TRUE(std::equal(direct->data(), direct->data() + 23 * 14 * 4, expected->data()));
    SDL_Surface* jpeg = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(IMG_SaveJPG(jpeg, dir.file("flat.jpg").c_str(), 90), 0);
    SDL_FreeSurface(jpeg);
    auto smallJpeg = engine::Image::load("flat.jpg", 0.5f);
    ASSERT_NE(smallJpeg, nullptr);
    EXPECT_EQ(smallJpeg->width() * 100 + smallJpeg->height(), 10 * 100 + 5);

    // 1300 * 0.65625 = 853.125 goes up to 854. A side does not fall below 1, and a factor above 1
    // does not enlarge it.
    EXPECT_EQ(engine::shrunkSize(1300, 0.65625f), 854);
    EXPECT_EQ(engine::shrunkSize(3, 0.01f), 1);
    EXPECT_EQ(engine::shrunkSize(3, 1.5f), 3);
}

TEST_F(CachesTest, ConsecutiveQuadsOfOneTextureAndBlendAreOneDrawCall) {
    auto& director = Director::instance();
    rendertest::writePicture(dir.file("x.png"), 4, 4, [](int, int) { return engine::Color4B(); });
    rendertest::writePicture(dir.file("y.png"), 4, 4, [](int, int) { return engine::Color4B(); });
    auto scene = engine::Scene::create();
    // Sprites made from one file share its cached texture, which is what lets all 50 quads join
    // one batch.
    for (int i = 0; i < 50; ++i) scene->addChild(Sprite::create("x.png"));
    director.runWithScene(scene);
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(director.getRenderer()->drawCallsLastFrame(), 1);
    EXPECT_EQ(director.getRenderer()->quadsLastFrame(), 50);

    // Alternating textures or blend modes break the batch each time.
    scene->removeAllChildren();
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::create(i % 2 ? "x.png" : "y.png");
        scene->addChild(s);
    }
    for (int i = 0; i < 10; ++i) {
        auto s = Sprite::create("x.png");
        // The first ten end on x.png with the normal blend, so this run starts with the additive
        // one. Starting with normal would join the two runs and give 19 draw calls instead of 20.
        if (i % 2 == 0) s->setBlendMode(engine::BlendMode::Additive);
        scene->addChild(s);
    }
    director.mainLoop(1.0f / 30);
    EXPECT_EQ(director.getRenderer()->drawCallsLastFrame(), 20);
}

}  // namespace
