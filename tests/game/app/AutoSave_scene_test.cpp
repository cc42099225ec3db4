// Automatic saves: every interval of play once the tutorial is through, never before, and
// not at all with an interval of 0.
#include "tests/game/app/AppFixture.h"

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AutoSave.h"

namespace {

using engine::testing::stepSeconds;

class AutoSaveTest : public AppFixture {
protected:
    void run(const std::shared_ptr<AutoSave>& saver) {
        auto scene = engine::Scene::create();
        scene->addChild(saver);
        engine::Director::instance().runWithScene(scene);
    }
    bool saved() const {
        DataManager::getInstance()->waitForSaves();
        return std::filesystem::exists(data.file("data.plist"));
    }
    void forgetSave() { std::filesystem::remove(data.file("data.plist")); }
};

TEST_F(AutoSaveTest, SavesEverySixtySecondsOfPlay) {
    finishedPlayer();
    run(AutoSave::create());  // the interval of the settings file: 60 by default
    stepSeconds(59.5f);
    EXPECT_FALSE(saved());
    stepSeconds(1.0f);
    EXPECT_TRUE(saved());
    forgetSave();
    stepSeconds(59.0f);
    EXPECT_FALSE(saved());
    stepSeconds(1.0f);
    EXPECT_TRUE(saved());
}

TEST_F(AutoSaveTest, CountsFromTheEndOfTheTutorialNotBefore) {
    auto* data = DataManager::getInstance();
    data->setTutorialState(15);
    run(AutoSave::create(60));
    stepSeconds(200);
    EXPECT_FALSE(saved());
    finishedPlayer();
    stepSeconds(59.5f);  // the first interval starts now
    EXPECT_FALSE(saved());
    stepSeconds(1.0f);
    EXPECT_TRUE(saved());
}

TEST_F(AutoSaveTest, IntervalComesFromTheSettingsAndZeroTurnsItOff) {
    finishedPlayer();
    host->settings.autosaveSeconds = 0;
    run(AutoSave::create());
    stepSeconds(300);
    EXPECT_FALSE(saved());

    host->settings.autosaveSeconds = 5;
    run(AutoSave::create());
    stepSeconds(5.5f);
    EXPECT_TRUE(saved());
}

}  // namespace
