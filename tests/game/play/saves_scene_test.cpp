// The play screen's own saves: the notice after the save came back from a backup (said
// once), and the automatic save every minute of play.
#include "tests/game/play/PlayFixture.h"

#include <filesystem>

#include "engine/scene/Label.h"
#include "game/app/AutoSave.h"
#include "game/app/Screens.h"
#include "game/play/RestoredSaveWindow.h"

using namespace playtest;
using namespace Config;

namespace {

// Both accessors search the running screen again on each call, so they still answer correctly
// after the notice has closed or a new screen has replaced the old one.
class PlaySavesTest : public PlayTest {
protected:
    engine::Node* notice() const { return game()->getChildByTag(kTagRestoredSaveWindow); }
    std::vector<std::string> noticeTexts() const {
        std::vector<std::string> texts;
        for (auto* node : engine::testing::findAllByTag(notice(), kTagWindowLabel))
            if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        return texts;
    }
};

TEST_F(PlaySavesTest, NoticeShowsOnceAfterARestoreAndItsButtonClosesIt) {
    finishTutorial();
    dm->addCurrentPoint(4321);
    dm->save();
    dm->waitForSaves();  // on disk with its backup, then damaged
    testsupport::writeFile(dir.file("data.plist"), "garbage, not a save");
    engine::Clock::advance(600);
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    dm->load();  // as the loading screen does

    startScene();
    ASSERT_NE(notice(), nullptr);
    const auto texts = noticeTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "存档已从备份恢复");
    EXPECT_NE(texts[1].find("原来的存档读不出来"), std::string::npos);
    EXPECT_EQ(dm->getCurrentPoint(), 4321u);

    auto* ok = engine::testing::findByTags(notice(), {kTagWindowOk});
    ASSERT_NE(ok, nullptr);
    engine::testing::stepSeconds(0.5f);  // the window has grown
    // It may open over another window (the day's login bonus): that one must look clearly behind.
    EXPECT_GT(notice()->getOpacity(), 150);
    ASSERT_TRUE(engine::testing::tapNode(ok->getChildren().at(0).get()));
    engine::testing::stepSeconds(0.5f);
    EXPECT_EQ(notice(), nullptr);

    startScene();  // the next screen of the play: nothing more to say
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(PlaySavesTest, NoNoticeAfterAnOrdinaryLoad) {
    finishTutorial();
    dm->save();
    DataManager::resetForTesting();
    dm = DataManager::getInstance();
    dm->load();
    startScene();
    EXPECT_EQ(notice(), nullptr);
}

TEST_F(PlaySavesTest, PlayScreenSavesEveryMinuteOnceTheTutorialIsDone) {
    finishTutorial();
    startScene();
    ASSERT_NE(game()->getChildByTag(AutoSave::TAG), nullptr);
    // 59 s and then 1.5 s make 60.5 s. The save falls due at about 60 s, and the half second left
    // over keeps the clock in the same whole second as the _endTime just written.
    engine::testing::stepSeconds(59.0f);
    EXPECT_FALSE(saved());
    engine::testing::stepSeconds(1.5f);
    ASSERT_TRUE(saved());
    EXPECT_EQ(engine::valueAt(savedMap(), "_endTime").asInt(), static_cast<int>(engine::Clock::now()));
}

TEST_F(PlaySavesTest, PlayScreenInTheTutorialSavesNothing) {
    startScene();  // a new player: the tutorial runs
    // More than two autosave intervals, so a save that merely came a minute late would show too.
    engine::testing::stepSeconds(125.0f);
    EXPECT_FALSE(saved());
}

TEST_F(PlaySavesTest, EveryScreenOfPlayOwnsAnAutosave) {
    finishTutorial();
    for (ScreenId id : {ScreenId::Play, ScreenId::Records}) {
        engine::Director::instance().runWithScene(Screens::create(id));
        engine::testing::stepFrames(1);
        // The autosave must hang on the scene's first child, the screen's own layer, and not on
        // the scene itself.
        const auto& layers = engine::Director::instance().getRunningScene()->getChildren();
        ASSERT_FALSE(layers.empty());
        EXPECT_NE(layers.front()->getChildByTag(AutoSave::TAG), nullptr) << static_cast<int>(id);
    }
}

}  // namespace
