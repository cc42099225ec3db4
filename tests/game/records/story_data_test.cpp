// The built story scripts and achievement texts, read as the game reads them: every episode
// parses, its pictures exist in the sheets that are loaded while it can play, every choice is
// followed by its own answer, and the achievements' goals are the ladder's thresholds.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "game/records/ScenarioLayer.h"
#include "game/state/DataManager.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using engine::valueAt;

class StoryDataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR}); }

    static engine::ValueVector episode(int i) {
        char file[40];
        std::snprintf(file, sizeof file, "scenario/scenario%02d.plist", i);
        return engine::FileUtils::instance().getValueVectorFromFile(file);
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(StoryDataTest, EveryEpisodeParsesWithItsPicturesAndAnAnswerForEveryChoice) {
    auto& frames = engine::Director::instance().spriteFrames();
    // The talk faces live in a sheet that is never released.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("images/other1.plist"));
    int withChoices = 0;
    for (int i = 0; i < ScenarioLayer::kEpisodes; ++i) {
        SCOPED_TRACE("episode " + std::to_string(i));
        const auto lines = episode(i);
        ASSERT_GE(lines.size(), 12u);
        EXPECT_LE(lines.size(), 30u);
        bool addressesPlayer = false;
        bool choice = false;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            SCOPED_TRACE("line " + std::to_string(k + 1));
            ASSERT_EQ(lines[k].getType(), engine::Value::Type::Map);
            const auto& line = lines[k].asValueMap();
            const auto chara = valueAt(line, "chara").asString();
            EXPECT_TRUE(chara.empty() || frames.hasSpriteFrame(chara)) << chara;
            EXPECT_FALSE(valueAt(line, "words").asString().empty());
            addressesPlayer |= valueAt(line, "words").asString().find("{name}") != std::string::npos;

            const auto& select = valueAt(line, "select").asValueVector();
            if (select.empty()) continue;
            choice = true;
            ASSERT_GE(select.size(), 2u);
            // Taking a choice drops the line at its `next` from the lines after the choice
            // line; what shows next must be that choice's own answer, different for each.
            std::set<std::size_t> answers;
            for (const auto& option : select) {
                const auto& pick = option.asValueMap();
                EXPECT_FALSE(valueAt(pick, "text").asString().empty());
                const int next = valueAt(pick, "next").asInt();
                ASSERT_GE(next, -1);
                ASSERT_LT(next, static_cast<int>(select.size()));
                answers.insert(next == 0 ? k + 2 : k + 1);
            }
            EXPECT_EQ(answers.size(), select.size()) << "two choices lead to the same answer";
            ASSERT_LT(k + select.size(), lines.size()) << "the answers run past the episode's end";
        }
        EXPECT_TRUE(addressesPlayer) << "the keeper never calls the player by name";
        withChoices += choice;
    }
    EXPECT_GE(withChoices, 3);
}

TEST_F(StoryDataTest, SceneAndFigureOfEachAreaEpisodeAreInThatAreasSheet) {
    auto& frames = engine::Director::instance().spriteFrames();
    for (int i = 0; i < 9; ++i) {
        char sheet[40], scene[32], figure[32];
        std::snprintf(sheet, sizeof sheet, "images/area%02d.plist", i + 2);
        std::snprintf(scene, sizeof scene, "scene_base%02d.jpg", i + 2);
        std::snprintf(figure, sizeof figure, "stand%02d.png", i + 2);
        ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_TRUE(frames.hasSpriteFrame(scene)) << scene;
        EXPECT_TRUE(frames.hasSpriteFrame(figure)) << figure;
    }
}

// The ending's light, flash and music come on the 3rd, 19th, 20th and 23rd of thirty lines,
// which no choice may shift.
TEST_F(StoryDataTest, TheEndingHasThirtyLinesAndNoChoice) {
    const auto lines = episode(17);
    ASSERT_EQ(lines.size(), 30u);
    for (const auto& line : lines) EXPECT_TRUE(valueAt(line.asValueMap(), "select").asValueVector().empty());
}

TEST_F(StoryDataTest, AchievementGoalsAreTheLaddersThresholds) {
    const auto entries = engine::FileUtils::instance().getValueVectorFromFile("achivement.plist");
    ASSERT_EQ(entries.size(), 13u);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE("achievement " + std::to_string(i));
        const auto& entry = entries[static_cast<std::size_t>(i)].asValueMap();
        EXPECT_EQ(valueAt(entry, "tag").asInt(), i);
        for (const char* key : {"name", "descript", "end_descript"})
            EXPECT_FALSE(valueAt(entry, key).asString().empty());
        const int ranks = valueAt(entry, "rank_num").asInt();
        ASSERT_EQ(ranks, i <= 10 ? 3 : 1);
        for (int level = 0; level < ranks; ++level) {
            const auto& goal = valueAt(entry, std::to_string(level)).asValueMap();
            EXPECT_FALSE(valueAt(goal, "value").asString().empty());
            const auto num = DataManager::stoull(valueAt(goal, "num").asString());
            if (i <= 10) {
                EXPECT_EQ(num, DataManager::kAchivementThreshold[i][level]) << "level " << level + 1;
            } else if (i == 11) {
                EXPECT_EQ(num, 1u);  // the counter-stop flag
            } else {
                EXPECT_EQ(num, 34u);  // completion comes when the score exceeds 33
            }
        }
    }
}

}  // namespace
