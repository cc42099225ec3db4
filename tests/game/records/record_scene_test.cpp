// The records screen: the grave's rank, the achievement windows (level 0, secret goals, "1亿亿",
// a statistic past its goal), the story list and its replay, and the pending reward window.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/Screens.h"
#include "game/records/RecordScene.h"
#include "game/records/ScenarioLayer.h"
#include "game/ui/SmallLayer.h"

using namespace playtest;
using namespace Config;
using engine::testing::findAllByTag;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

class RecordTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        finishTutorial();
        // The rank test reads this date back as "2023/11/14" in the last of the six rows.
        dm->setStartGameDate(20231114);
    }

    RecordScene* open() {
        engine::Director::instance().runWithScene(Screens::create(ScreenId::Records));
        stepFrames(1);
        return records();
    }
    RecordScene* records() const {
        auto* scene = engine::Director::instance().getRunningScene();
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<RecordScene*>(child.get())) return layer;
        return nullptr;
    }
    engine::ScrollView* page() const { return records()->getChildByTag<engine::ScrollView>(kTagRecordScroll); }
    engine::Node* content() const { return page()->getInnerContainer()->getChildByTag(kTagSutra); }
    engine::Node* window() const { return records()->getChildByTag(kTagWindow); }
    std::vector<std::string> texts(engine::Node* root, int tag) const {
        std::vector<std::string> out;
        for (auto* node : findAllByTag(root, tag))
            if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label->getString());
        return out;
    }
    std::vector<std::string> frames(engine::Node* root, int tag) const {
        std::vector<std::string> out;
        for (auto* node : findAllByTag(root, tag))
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) out.push_back(sprite->getFrameName());
        return out;
    }
    void openAchievement(int i) {
        const auto buttons = findAllByTag(content(), kTagRecordButton);
        ASSERT_EQ(buttons.size(), 13u);
        ASSERT_TRUE(engine::testing::tapNode(buttons[static_cast<std::size_t>(i)]));
        stepSeconds(0.3f);
        ASSERT_NE(window(), nullptr);
    }
    // Raises achievements without the rewards' window getting in the way.
    void reach(int index, int level) {
        dm->setAchivement(index, level);
        dm->setLastGetFlower(-1);
        dm->clearPendingRewards();
    }
};

TEST_F(RecordTest, RankTitleFollowsTheScore) {
    for (int i = 0; i <= 8; ++i) reach(i, 3);
    reach(9, 2);
    ASSERT_EQ(dm->getAchivementNum(), 29);
    open();
    EXPECT_EQ(texts(content(), kTagRecordStat).front(), "通往永恒觉悟的墓");

    reach(9, 3);
    ASSERT_EQ(dm->getAchivementNum(), 30);
    open();
    EXPECT_EQ(texts(content(), kTagRecordStat).front(), "启程前往极乐净土的墓");
    // The six rows follow: caption, value.
    const auto stats = texts(content(), kTagRecordStat);
    ASSERT_EQ(stats.size(), 13u);
    EXPECT_EQ(stats[11], "入土之日");
    EXPECT_EQ(stats[12], "2023/11/14");
}

TEST_F(RecordTest, LevelZeroAchievementIsUnnamedWithItsBudAndNoStars) {
    open();
    openAchievement(0);
    EXPECT_EQ(texts(window(), kTagWindowLabel).front(), "？？？？？");
    EXPECT_EQ(frames(window(), kTagWindowPicture).front(), "lotus00.png");
    const auto stars = frames(window(), kTagWindowLabel);
    EXPECT_EQ(stars, (std::vector<std::string>{"star_off.png", "star_off.png", "star_off.png"}));
}

TEST_F(RecordTest, SecretGoalHidesItsTextsButShowsTheBarAndTheNumbersInKei) {
    dm->addCurrentPoint(200000000);  // achievement 10 climbs to level 2; the next goal is secret
    dm->setLastGetFlower(-1);
    dm->clearPendingRewards();
    ASSERT_EQ(dm->getAchivementIndex(10), 2);
    open();
    openAchievement(10);
    const auto shown = texts(window(), kTagWindowLabel);
    EXPECT_EQ(shown.front(), "德高望重");
    EXPECT_NE(std::find(shown.begin(), shown.end(), "200,000,000 / 1亿亿"), shown.end());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "？？？？？"), 1);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "下一个目标：？？？？？"), shown.end());
    auto* fill = window()->getChildByTag(100226);
    ASSERT_NE(fill, nullptr);
    EXPECT_NEAR(fill->getContentSize().width, 200.0f * 2e8f / 1e16f, 1e-3f);
    // Two stars of three.
    const auto stars = frames(window(), kTagWindowLabel);
    EXPECT_EQ(stars, (std::vector<std::string>{"star.png", "star.png", "star_off.png"}));
}

TEST_F(RecordTest, StatisticPastItsGoalDrawsPastTheBarsEnd) {
    // The best single collection is kept by the play screen, which also raises its achievement;
    // here only the statistic has moved.
    dm->setTapMaxPoint(150000);
    open();
    openAchievement(9);
    auto* fill = window()->getChildByTag(100226);
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->getContentSize().width, 600.0f);  // 150000 / 50000 of 200
    const auto shown = texts(window(), kTagWindowLabel);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "150,000 / 50,000"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "下一个目标：一次升华获得50,000德"), shown.end());
}

// Each achievement's bar counts its own statistic: every one moved to a value of its own, then
// each window read. The grave's counts upgrades, not the grave on show.
TEST_F(RecordTest, EachAchievementShowsItsOwnStatistic) {
    dm->addCurrentTaped(7);                              // best streak 7
    for (int i = 0; i < 8; ++i) dm->addCurrentTaped(1);  // 9 taps in all
    for (int i = 0; i < 3; ++i) dm->addMainLv();
    dm->setMainGrave(0);  // three upgrades, the first grave on show
    // Followers and levels in areas still closed: they earn nothing while the windows are read.
    for (int area = 8; area <= 9; ++area)
        for (int i = 0; i < 100; ++i) dm->addAreaNum(area);  // two areas with 100 followers
    for (int area = 4; area <= 7; ++area)
        for (int i = 0; i < 4; ++i) dm->addAreaLv(area);  // four areas at level 4
    for (int i = 0; i < 6; ++i) dm->addTotalBonus();
    dm->setFeverFruits(8);
    for (int i = 0; i < 8; ++i) dm->useItem(2);        // eight fevers
    for (int i = 0; i < 50; ++i) dm->addTotalGuard();  // fifty robbers sent away
    dm->setTapMaxPoint(6000);
    dm->addCurrentPoint(8000);
    dm->setLastGetFlower(-1);
    ASSERT_EQ(dm->getAchivementNum(), 5);  // grave, followers and levels one each, robbers two
    open();
    struct Case {
        int achievement;
        const char* progress;
    };
    // The virtue in hand first, before the one open area has earned a point.
    for (const Case& c : {Case{10, "8,000 / 10,000"}, Case{0, "7 / 50"}, Case{1, "9 / 1,008"}, Case{2, "3 / 4"},
                          Case{3, "1 / 3"}, Case{4, "2 / 5"}, Case{5, "4 / 5"}, Case{6, "6 / 108"}, Case{7, "8 / 10"},
                          Case{8, "50 / 108"}, Case{9, "6,000 / 50,000"}, Case{11, "0 / 1"}, Case{12, "5 / 34"}}) {
        SCOPED_TRACE(c.achievement);
        openAchievement(c.achievement);
        std::string progress;
        for (const auto& text : texts(window(), kTagWindowLabel))
            if (text.find(" / ") != std::string::npos) progress = text;
        EXPECT_EQ(progress, c.progress);
        auto* layer = dynamic_cast<SmallLayer*>(window());
        ASSERT_NE(layer, nullptr);
        layer->closeWindow("");
        stepSeconds(0.3f);
        ASSERT_EQ(window(), nullptr);
    }
}

TEST_F(RecordTest, CompletedAchievementShowsItsEndTextAndSeal) {
    struct Case {
        int achievement, level;  // the last rank of one of three ranks, and of the one-rank
        const char* name;
        const char* lotus;
    };
    for (const Case& c : {Case{0, 3, "连敲不停", "lotus03.png"}, Case{11, 4, "功德无量", "lotus04.png"}}) {
        SCOPED_TRACE(c.name);
        reach(c.achievement, c.level);
        open();
        openAchievement(c.achievement);
        const auto shown = texts(window(), kTagWindowLabel);
        EXPECT_EQ(shown.front(), c.name);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "已达成"), shown.end());
        EXPECT_NE(window()->getChildByTag(100224), nullptr);
        EXPECT_EQ(window()->getChildByTag(100226), nullptr);  // no progress bar
        EXPECT_EQ(frames(window(), kTagWindowPicture).front(), c.lotus);
    }
}

TEST_F(RecordTest, StoryListShowsSeenEpisodesWithDatesAndReplaysThem) {
    dm->setStoryDate(0);  // today, the fixed clock's 2023-11-14
    open();
    const auto menus = findAllByTag(content(), kTagRecordStory);
    ASSERT_EQ(menus.size(), 18u);
    const auto dates = texts(content(), kTagRecordStoryDate);
    ASSERT_EQ(dates.size(), 18u);
    EXPECT_EQ(dates[0], "2023/11/14");
    auto titleOf = [&](int i) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(
            menus[static_cast<std::size_t>(i)]->getChildren().front().get());
        return item;
    };
    EXPECT_EQ(dynamic_cast<engine::Label*>(titleOf(0)->getLabel())->getString(), "01　喜欢与讨厌");
    EXPECT_EQ(dynamic_cast<engine::Label*>(titleOf(1)->getLabel())->getString(), "？？？？？？？？？？");
    EXPECT_EQ(dates[1], "----/--/--");
    EXPECT_FALSE(titleOf(1)->isEnabled());
    EXPECT_NE(content()->getChildByTag(kTagRecordStoryRule), nullptr);

    page()->jumpToBottom();
    stepFrames(1);
    ASSERT_TRUE(engine::testing::tapNode(titleOf(1)));
    stepFrames(1);
    EXPECT_EQ(records()->getChildByTag(kTagScenario), nullptr) << "an unseen episode played";
    ASSERT_TRUE(engine::testing::tapNode(titleOf(0)));
    stepFrames(1);
    auto* story = records()->getChildByTag<ScenarioLayer>(kTagScenario);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getEpisode(), 0);
    EXPECT_EQ(dm->getStory(0), DataManager::today()) << "a replay leaves the date alone";
}

TEST_F(RecordTest, DatesAreWrittenAsOnEveryOtherScreen) {
    // The date of a seen episode, as the save file holds it, in the form of the start date above.
    engine::ValueMap save;
    save["_story5"] = 20160503;
    save["_opFlg"] = 1;
    save["_tutorialState"] = 21;
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(save, dir.file("data.plist")));
    dm->load();
    open();
    EXPECT_EQ(texts(content(), kTagRecordStoryDate)[5], "2016/05/03");
}

TEST_F(RecordTest, PendingFlowerRewardIsShownOnceAndClearedOnClose) {
    dm->setLastGetFlower(12);
    open();
    stepSeconds(0.3f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(frames(window(), kTagWindowPicture).at(1), "flower03_get.png");
    EXPECT_EQ(texts(window(), kTagWindowLabel).front(),
              "行善之后收到的谢礼之花。供在坟前，一天后就会枯萎，记得每天换上新的。");
    EXPECT_EQ(dm->getLastGetFlower(), 12) << "cleared before the window closed";
    auto* ok = window()->getChildByTag(kTagWindowOk)->getChildByTag(kTagWindowOk);
    ASSERT_TRUE(engine::testing::tapNode(ok));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(dm->getLastGetFlower(), -1);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
}

// Two rewards earned before a restart: both are kept in the save and announced, oldest first,
// each with its achievement's name and the goal reached.
TEST_F(RecordTest, EveryPendingRewardSurvivesARestartAndIsAnnouncedWithItsAchievement) {
    dm->setAchivement(0, 1);  // 50 strikes in a row
    dm->setAchivement(6, 2);
    ASSERT_EQ(dm->getPendingRewards().size(), 2u);
    const auto rewards = dm->getPendingRewards();
    ASSERT_TRUE(saved());
    DataManager::resetForTesting();  // the game is closed and started again
    dm = DataManager::getInstance();
    dm->load();
    ASSERT_EQ(dm->getPendingRewards(), rewards);

    const auto ladder = engine::FileUtils::instance().getValueVectorFromFile("achivement.plist");
    auto announced = [&](int index, int goal) {
        const auto& entry = ladder.at(static_cast<std::size_t>(index)).asValueMap();
        const auto& level = engine::valueAt(entry, std::to_string(goal)).asValueMap();
        return "达成成就“" + engine::valueAt(entry, "name").asString() + "”！\n" +
               engine::valueAt(level, "value").asString();
    };
    open();
    stepSeconds(0.3f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(texts(window(), kTagWindowLabel).front(), announced(0, 0));
    ASSERT_TRUE(engine::testing::tapNode(window()->getChildByTag(kTagWindowOk)->getChildByTag(kTagWindowOk)));
    stepSeconds(0.7f);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(texts(window(), kTagWindowLabel).front(), announced(6, 1));
    ASSERT_TRUE(engine::testing::tapNode(window()->getChildByTag(kTagWindowOk)->getChildByTag(kTagWindowOk)));
    stepSeconds(0.7f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(dm->getPendingRewards().empty());
    EXPECT_EQ(savedMap().count(DataManager::PENDING_REWARDS_KEY), 0u);
}

TEST_F(RecordTest, AnOldSaveWithoutTheRewardListLoadsWhole) {
    dm->save();
    auto file = savedMap();
    ASSERT_EQ(file.count(DataManager::PENDING_REWARDS_KEY), 0u);
    std::string why;
    EXPECT_TRUE(dm->isGameSave(file, why)) << why;
    file[DataManager::PENDING_REWARDS_KEY] = engine::ValueVector{
        engine::Value(engine::ValueMap{
            {"achievement", engine::Value(3)}, {"level", engine::Value(1)}, {"item", engine::Value(12)}}),
        engine::Value(engine::ValueMap{{"achievement", engine::Value(99)},
                                       {"level", engine::Value(1)},
                                       {"item", engine::Value(0)}}),  // no such achievement: dropped
    };
    ASSERT_TRUE(engine::FileUtils::instance().writeValueMapToFile(file, dir.file("data.plist")));
    dm->load();
    EXPECT_EQ(dm->getPendingRewards(), (std::vector<DataManager::PendingReward>{{3, 1, 12}}));
}

// The back key during a replay ends it and its music first; the records stay.
TEST_F(RecordTest, BackKeyDuringAReplayEndsTheReplayFirst) {
    open();
    records()->showScenario(0);
    stepSeconds(1.0f);
    ASSERT_NE(records()->getChildByTag(kTagScenario), nullptr);
    engine::testing::pressKey(engine::KeyCode::Back);
    stepFrames(2);
    ASSERT_NE(records(), nullptr);
    EXPECT_EQ(records()->getChildByTag(kTagScenario), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    engine::testing::pressKey(engine::KeyCode::Back);
    stepSeconds(0.5f);
    EXPECT_NE(game(), nullptr);
}

TEST_F(RecordTest, ScrollingOverAnIconOpensNothingAndBackGoesToPlay) {
    open();
    const auto buttons = findAllByTag(content(), kTagRecordButton);
    // This is the icon's anchor point in world coordinates, so the drag starts on the button
    // itself and a press there has to be given up once the finger moves 60 units.
    const auto at = buttons[0]->convertToWorldSpaceAR({0, 0});
    engine::testing::drag(at, at + engine::Vec2(0, 60));
    stepSeconds(0.5f);
    EXPECT_EQ(window(), nullptr);
    engine::testing::pressKey(engine::KeyCode::Back);
    stepSeconds(0.5f);
    EXPECT_NE(game(), nullptr);
}

}  // namespace
