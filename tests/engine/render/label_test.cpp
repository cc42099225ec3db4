// TTF labels measured without drawing (null renderer): sizes, wrapping with the real font,
// missing fonts; and character-atlas labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scene/Fonts.h"
#include "engine/scene/Label.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Label;
using rendertest::kCjkFont;

class LabelTest : public rendertest::NullRenderTest {};

TEST_F(LabelTest, ContentSizeFollowsTheTextAtOnce) {
    auto label = Label::createWithTTF("积德", kCjkFont, 30);
    const auto one = label->getContentSize();
    EXPECT_NEAR(one.width, 60, 4);  // two full-width characters
    EXPECT_GT(one.height, 30);
    label->setString("积德积德");
    EXPECT_NEAR(label->getContentSize().width, 2 * one.width, 2);
    label->setString("积德\n积德");
    EXPECT_NEAR(label->getContentSize().width, one.width, 1);
    EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 1);
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    EXPECT_NEAR(label->getContentSize().width, one.width + 6, 1);
}

// Extra spacing goes between lines, never after the last (the story's text box closes its
// lines up with -6).
TEST_F(LabelTest, LineSpacingGoesBetweenLinesOnly) {
    struct Case {
        const char* text;
        float spacing, growth;
    };
    for (const Case& c : {Case{"积德", 10, 0}, Case{"积德\n积德", 10, 10}, Case{"积德\n积德\n积德", 10, 20},
                          Case{"积德\n积德", -6, -6}}) {
        SCOPED_TRACE(testing::Message() << c.text << " spacing " << c.spacing);
        auto label = Label::createWithTTF(c.text, kCjkFont, 30);
        const float plain = label->getContentSize().height;
        label->setLineSpacing(c.spacing);
        EXPECT_FLOAT_EQ(label->getContentSize().height, plain + c.growth);
    }
}

// A word joiner only keeps characters together: it is neither measured nor drawn.
TEST_F(LabelTest, WordJoinerTakesNoRoomAndIsNotDrawn) {
    auto joined = Label::createWithTTF("袅\u2060袅", kCjkFont, 30);
    auto plain = Label::createWithTTF("袅袅", kCjkFont, 30);
    EXPECT_EQ(joined->getLines(), std::vector<std::string>{"袅袅"});
    EXPECT_EQ(joined->getContentSize(), plain->getContentSize());
    const auto a = joined->renderImage(1), b = plain->renderImage(1);
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    EXPECT_TRUE(std::equal(a->data(), a->data() + std::size_t(a->width()) * a->height() * 4, b->data()));
}

TEST_F(LabelTest, FixedDimensionsSetTheSize) {
    auto label = Label::createWithTTF("一", kCjkFont, 30, engine::Size(300, 200), engine::TextHAlignment::Center);
    EXPECT_EQ(label->getContentSize(), engine::Size(300, 200));
}

TEST_F(LabelTest, WrappedChineseParagraphNeverStartsALineWithClosingPunctuation) {
    const std::string text =
        "你好，欢迎来到秘密墓地。在这里，敲响木鱼就能召唤灵魂，积累功德！信者越来越多，墓地也会越来越热闹。"
        "准备好了吗？那就开始吧。";
    auto label = Label::createWithTTF(text, kCjkFont, 30);
    for (float width = 90; width <= 600; width += 13) {
        label->setMaxLineWidth(width);
        const auto lines = label->getLines();
        ASSERT_GT(lines.size(), 1u) << width;
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            EXPECT_NE(lines[i].rfind("，", 0), 0u) << "width " << width << ": " << lines[i];
            EXPECT_NE(lines[i].rfind("。", 0), 0u) << "width " << width << ": " << lines[i];
        }
        EXPECT_EQ(joined, text);
        // Only hanging punctuation may pass the width: one character at most.
        EXPECT_LE(label->getContentSize().width, width + 31) << width;
    }
}

TEST_F(LabelTest, MissingFontIsReportedOnceAndTheLabelStaysEmpty) {
    auto a = Label::createWithTTF("没有字体", "fonts/NoSuchFont.otf", 30);
    auto b = Label::createWithTTF("还是没有", "fonts/NoSuchFont.otf", 30);
    EXPECT_EQ(a->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(b->getString(), "还是没有");
    EXPECT_EQ(engine::missingAssets(), std::set<std::string>{"font: fonts/NoSuchFont.otf"});
    EXPECT_FALSE(engine::isFontAvailable("fonts/NoSuchFont.otf"));
    EXPECT_FALSE(Label().initWithTTF("", "fonts/NoSuchFont.otf", 20));
}

TEST_F(LabelTest, FaceIndexPicksTheFaceOfACollection) {
    engine::setFontFaceIndex(kCjkFont, 0);
    EXPECT_EQ(engine::getFontFaceIndex(kCjkFont), 0);
    EXPECT_GT(Label::createWithTTF("墓", kCjkFont, 30)->getContentSize().width, 0);
    engine::setFontFaceIndex(kCjkFont, 2);
    EXPECT_EQ(engine::getFontFaceIndex(kCjkFont), 2);
    engine::setFontFaceIndex(kCjkFont, 99);  // no such face
    EXPECT_EQ(Label::createWithTTF("墓", kCjkFont, 30)->getContentSize().width, 0);
    rendertest::useCjkFont();
}

TEST_F(LabelTest, AtlasLabelCellsAndMissingMap) {
    rendertest::writePicture(dir.file("digits.png"), 18 * 6, 28 * 3, [](int, int) { return engine::Color4B(); });
    auto label = engine::LabelAtlas::create("1234", "digits.png", 18, 28, ',');
    EXPECT_EQ(label->getContentSize(), engine::Size(72, 28));
    label->setString("12;<");
    EXPECT_EQ(label->getString(), "12;<");
    auto missing = engine::LabelAtlas::create("12", "images/none.png", 18, 28, ',');
    EXPECT_EQ(missing->getContentSize(), engine::Size(36, 28));
    EXPECT_EQ(engine::missingAssets(), std::set<std::string>{"picture: images/none.png"});
}

}  // namespace

namespace {

// The rightmost column that holds any ink, or -1.
int rightmostInk(const engine::Image& image) {
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (rendertest::pixel(image, x, y).a > 0) return x;
    return -1;
}

// Ink measured on a canvas wide enough that nothing can be cut: the line drawn alone, left-aligned
// inside a much wider fixed box.
int uncutInk(const std::string& text, float size, float scale) {
    auto wide = Label::createWithTTF(text, kCjkFont, size, engine::Size(2000, 200));
    return rightmostInk(*wide->renderImage(scale));
}

}  // namespace

// The window of 405 x 720 renders text at 5/8 of the design size, where the scaled font runs
// wider than the design measure: the trailing "…" used to lose its last dot.
TEST_F(LabelTest, NoInkIsCutOffAtAnyRenderScale) {
    const std::string lines[] = {"…听得到么…", "无名…听得到么…", "现在…我在直接…", "与你的内心对话…", "积德"};
    for (float scale : {0.5f, 0.625f, 0.75f, 1.0f, 1.125f, 1.875f}) {
        for (const auto& line : lines) {
            auto label = Label::createWithTTF(line, kCjkFont, 28);
            const auto image = label->renderImage(scale);
            ASSERT_TRUE(image) << line;
            const int ink = rightmostInk(*image);
            EXPECT_LT(ink, image->width() - 1) << line << " at " << scale << ": ink reaches the texture's edge";
            EXPECT_EQ(ink, uncutInk(line, 28, scale)) << line << " at " << scale;
        }
    }
}

// Every size of a face is served by one open font: labels of other sizes made and drawn in
// between must not change what a label measures or draws.
TEST_F(LabelTest, SizesInTurnMeasureAndDrawAsEachAlone) {
    const float sizes[] = {20, 44, 28, 20, 60};
    std::vector<engine::Size> alone;
    std::vector<std::vector<std::uint8_t>> pixels;
    for (float size : sizes) {
        engine::closeAllFonts();
        auto label = Label::createWithTTF("积德之墓", kCjkFont, size);
        label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
        alone.push_back(label->getContentSize());
        const auto image = label->renderImage(0.625f);
        ASSERT_TRUE(image);
        pixels.emplace_back(image->data(), image->data() + image->width() * image->height() * 4);
    }
    engine::closeAllFonts();
    std::vector<std::shared_ptr<Label>> labels;
    for (float size : sizes) {
        labels.push_back(Label::createWithTTF("积德之墓", kCjkFont, size));
        labels.back()->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->getContentSize(), alone[i]) << sizes[i];
        const auto image = labels[i]->renderImage(0.625f);
        ASSERT_TRUE(image);
        EXPECT_EQ(std::vector<std::uint8_t>(image->data(), image->data() + image->width() * image->height() * 4),
                  pixels[i])
            << sizes[i];
    }
}
