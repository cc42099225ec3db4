// The welcome back after an absence: its window says how long the player was away, what the
// followers earned at 40 %, what the robber took and what the offerings kept, and it agrees
// with the save; it waits for other windows and is not held back by a stale video flag.
#include "engine/scene/Label.h"
#include "game/play/WelcomeBackWindow.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepSeconds;

namespace {

class WelcomeBackTest : public PlayTest {
protected:
    std::vector<std::string> windowTexts() const {
        std::vector<std::string> texts;
        auto* window = game()->getChildByTag(kTagWindow);
        if (!window) return texts;
        for (auto* node : engine::testing::findAllByTag(window, kTagWindowLabel))
            if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        return texts;
    }
    static unsigned long long pointsIn(const engine::ValueMap& save) {
        return std::stoull(engine::valueAt(save, "_point").asString());
    }
    // A player earning 502.6 a second who leaves now, with a candle lit, and a robber due in
    // an hour: away eight hours (past midnight), the robber leaves twice, after four hours
    // and after eight.
    void leaveForEightHours() {
        finishTutorial();
        dm->setImpedimentTime(kStart + 3600);
        for (int area : {1, 2}) dm->setAreaUnlock(area);
        for (int i = 0; i < 249; ++i) dm->addAreaNum(2);  // 250 x 2
        for (int i = 0; i < 4; ++i) dm->addAreaNum(1);    // 5 x 0.5, and area 0's 0.1
        dm->addCurrentPoint(1000000);
        dm->addItem(1);
        dm->useItem(1);  // the candle
        dm->save();
        saveBefore = savedMap();
        engine::Clock::setFake(kStart + 8 * 3600.0);
        // What the loading screen does on a launch.
        dm->load();
        dm->addSleepPoint();
    }
    engine::ValueMap saveBefore;
};

TEST_F(WelcomeBackTest, EightHoursAwayShowTheTimeTheGainAndTheRobbersTakeAsSaved) {
    leaveForEightHours();
    const auto report = dm->getAwayReport();
    const double pps = dm->getAreaTotalPoint();
    EXPECT_EQ(report.seconds, 8 * 3600);
    EXPECT_EQ(report.earned, static_cast<unsigned long long>(pps * 8 * 3600 * 0.4));
    EXPECT_EQ(report.stolen, static_cast<unsigned long long>(pps * 0.3 * 2 - pps * 0.15));
    EXPECT_EQ(report.kept, static_cast<unsigned long long>(pps * 0.15));
    // The save that the return wrote holds exactly what the window tells.
    EXPECT_EQ(pointsIn(savedMap()), pointsIn(saveBefore) + report.earned - report.stolen);

    startScene();
    // A new day: its login bonus first, then the welcome back.
    stepSeconds(1.1f);
    ASSERT_NE(game()->getChildByTag(kTagWindow), nullptr);
    game()->removeChildByTag(kTagWindow);
    stepSeconds(1.1f);
    const auto texts = windowTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "欢迎回来");
    EXPECT_EQ(texts[1], "你离开了8小时。");
    EXPECT_EQ(texts[2], "你不在的时候，信徒们替你积了" + DataManager::numberFormat(report.earned) +
                            "德。\n（不在时按平时的四成积德）");
    EXPECT_EQ(texts[3], "盗墓者趁你不在，偷走了" + DataManager::numberFormat(report.stolen) + "德。");
    EXPECT_EQ(texts[4], "供品为你护住了" + DataManager::numberFormat(report.kept) + "德。");
    EXPECT_FALSE(dm->getAwayReport().pending());

    // One button closes it, and it does not come again.
    auto* ok = game()->getChildByTag(kTagWindow)->getChildByTag(kTagWindowOk)->getChildByTag(kTagWindowOk);
    ASSERT_TRUE(engine::testing::tapNode(ok));
    stepSeconds(1.5f);
    EXPECT_EQ(game()->getChildByTag(kTagWindow), nullptr);
    EXPECT_TRUE(game()->isAtRest());
}

// Eight hours from 22:13 cross midnight: the new day's login bonus comes first.
TEST_F(WelcomeBackTest, WaitsForTheLoginBonusAndIsNotHeldByAStaleVideoFlag) {
    leaveForEightHours();
    dm->setAdMovieItemFlg(1);  // a game killed during a video left this in its save
    startScene();
    stepSeconds(1.1f);
    ASSERT_NE(game()->getChildByTag(kTagWindow), nullptr);
    EXPECT_TRUE(dm->getAwayReport().pending());
    game()->removeChildByTag(kTagWindow);
    stepSeconds(1.1f);
    EXPECT_FALSE(dm->getAwayReport().pending());
    ASSERT_FALSE(windowTexts().empty());
    EXPECT_EQ(windowTexts().front(), "欢迎回来");
}

TEST_F(WelcomeBackTest, ShortAbsencesAreCreditedWithoutAWindow) {
    finishTutorial();
    dm->save();
    engine::Clock::setFake(kStart + 179.0);
    dm->load();
    dm->addSleepPoint();
    EXPECT_FALSE(dm->getAwayReport().pending());
    startScene();
    stepSeconds(1.1f);
    EXPECT_EQ(game()->getChildByTag(kTagWindow), nullptr);
}

TEST_F(WelcomeBackTest, TimeAwayReadsInDaysHoursAndMinutes) {
    EXPECT_EQ(awayTimeText(180), "3分钟");
    EXPECT_EQ(awayTimeText(3600 + 5 * 60 + 59), "1小时5分钟");
    EXPECT_EQ(awayTimeText(2 * 86400 + 3 * 3600 + 60), "2天3小时");
    EXPECT_EQ(awayTimeText(2 * 3600 + 59), "2小时");  // a part that is zero is not said
    EXPECT_EQ(awayTimeText(3 * 86400 + 59 * 60), "3天");
}

}  // namespace
