// The typewriter label: one whole character per step, taps complete the text.
#include <gtest/gtest.h>

#include "engine/base/Check.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "game/records/LabelRPG.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

const char* kFont = "fonts/GenEiAntiqueN-Medium.otf";

class LabelRPGTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::testing::stepFrames(1);
    }

    // The scene goes while the fixture's own members, which its nodes may point at, still exist.
    void TearDown() override { engine::testing::tearDown(); }

    std::shared_ptr<LabelRPG> makeLabel() {
        auto label = LabelRPG::createWithTTF({kFont, 28}, "", engine::TextHAlignment::Left, 400);
        EXPECT_NE(label, nullptr);
        label->basePosition = {40, 600};
        scene->addChild(label);
        return label;
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    std::shared_ptr<engine::Scene> scene;
};

TEST_F(LabelRPGTest, RevealsOneWholeChineseCharacterPerStep) {
    auto label = makeLabel();
    const std::string text = "守墓人说：你好。";  // 8 characters, 3 bytes each
    label->setStringWithRunText(text, engine::testing::kFrame);
    EXPECT_EQ(label->getString(), "");  // the first step comes one interval later
    for (int step = 1; step <= 8; ++step) {
        engine::testing::stepFrames(1);
        EXPECT_EQ(label->getString(), text.substr(0, 3 * step)) << "step " << step;
    }
    EXPECT_TRUE(label->isTyping());
    engine::testing::stepFrames(1);  // the step that finds nothing left ends the reveal
    EXPECT_FALSE(label->isTyping());
    EXPECT_EQ(label->getString(), text);
}

TEST_F(LabelRPGTest, AWordJoinerComesWithTheCharacterBeforeIt) {
    auto label = makeLabel();
    label->setStringWithRunText("袅\u2060袅", engine::testing::kFrame);
    engine::testing::stepFrames(1);
    EXPECT_EQ(label->getString(), "袅\u2060");
    engine::testing::stepFrames(1);
    EXPECT_EQ(label->getString(), "袅\u2060袅");
}

TEST_F(LabelRPGTest, SixtyCharacterLineTakesTwoPointFourSecondsAtFortyMilliseconds) {
    auto label = makeLabel();
    std::string text;
    for (int i = 0; i < 60; ++i) text += "魂";
    label->setStringWithRunText(text, 0.04f);
    engine::testing::stepSeconds(2.3f);
    EXPECT_NE(label->getString(), text);
    engine::testing::stepSeconds(0.2f);
    EXPECT_EQ(label->getString(), text);
}

TEST_F(LabelRPGTest, EmptyTextCompletesOnFirstStep) {
    auto label = makeLabel();
    label->setStringWithRunText("", engine::testing::kFrame);
    EXPECT_TRUE(label->isTyping());
    engine::testing::stepFrames(1);
    EXPECT_FALSE(label->isTyping());
    EXPECT_EQ(label->getString(), "");
}

TEST_F(LabelRPGTest, TapLogicShowsAllThenAdvances) {
    auto label = makeLabel();
    label->setStringWithRunText("多多积德，收集信仰", 0.04f);
    engine::testing::stepFrames(2);
    ASSERT_TRUE(label->isScheduled(LabelRPG::kTimerKey));
    label->stopSchedule();
    label->showAllText();
    EXPECT_EQ(label->getString(), "多多积德，收集信仰");
    EXPECT_FALSE(label->isScheduled(LabelRPG::kTimerKey));
    // Top-left corner stays at the base point (anchor at the centre).
    const auto size = label->getContentSize();
    EXPECT_FLOAT_EQ(label->getPositionX(), 40 + LabelRPG::kSystemFontSize / 2 + size.width / 2);
    EXPECT_FLOAT_EQ(label->getPositionY(), 600 - size.height / 2 - LabelRPG::kSystemFontSize / 2);
}

TEST_F(LabelRPGTest, RestartReplacesTextWithOneTimer) {
    auto label = makeLabel();
    label->setStringWithRunText("第一句话", engine::testing::kFrame);
    engine::testing::stepFrames(1);
    label->setString("");
    label->setStringWithRunText("二", engine::testing::kFrame);
    engine::testing::stepFrames(1);
    EXPECT_EQ(label->getString(), "二");
    engine::testing::stepFrames(1);
    EXPECT_FALSE(label->isTyping());
    // One timer only: the first text's timer is gone, so nothing more is typed or changed.
    engine::testing::stepFrames(10);
    EXPECT_EQ(label->getString(), "二");
}

TEST_F(LabelRPGTest, TruncatedUtf8NeverReadsPastTheEnd) {
    engine::setChecksFatal(false);  // the release behaviour; debug builds stop at the check
    auto label = makeLabel();
    const std::string broken = std::string("好") + "\xE5\x9B";  // a character cut in half
    label->setStringWithRunText(broken, engine::testing::kFrame);
    engine::testing::stepFrames(3);
    EXPECT_EQ(label->getString(), broken);
    EXPECT_FALSE(label->isTyping());
    EXPECT_EQ(engine::failedCheckCount(), 1);
}

TEST_F(LabelRPGTest, MissingFontGivesNoLabel) {
    EXPECT_EQ(LabelRPG::createWithTTF({"fonts/NoSuchFont.otf", 28}, "", engine::TextHAlignment::Left, 0), nullptr);
}

}  // namespace
