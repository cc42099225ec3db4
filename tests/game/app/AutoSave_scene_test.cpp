// Automatic saves: every interval of play once the tutorial is through, never before, and
// not at all with an interval of 0.
#include "tests/game/app/AppFixture.h"

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/testing/Driver.h"
#include "game/app/AutoSave.h"
#include "game/app/SaveFailureNotice.h"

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

// A save that cannot be written is said once on the screen, in the player's words, and stays
// said while it lasts; it is tried again within seconds, and the notice goes when a save writes.
TEST_F(AutoSaveTest, AFailingSaveIsSaidOnScreenRetriedAndClearedWhenItWritesAgain) {
    engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
    auto* dm = finishedPlayer();
    // The data folder gone, and a plain file in its place: nothing can be written there.
    const std::string folder = data.file("gone");
    engine::FileUtils::instance().setWritablePath(folder);
    std::filesystem::remove_all(folder);
    testsupport::writeFile(folder, "in the way");
    auto scene = engine::Scene::create();
    engine::Node* screen = scene.get();
    scene->addChild(AutoSave::create(60));
    engine::Director::instance().runWithScene(scene);
    dm->save();  // a purchase, say
    dm->waitForSaves();
    ASSERT_TRUE(dm->isLastSaveFailed());
    stepSeconds(0.1f);
    auto notices = engine::testing::findAllByTag(screen, SaveFailureNotice::TAG);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getOpacity(), 255) << "the header's number must not show through the words";
    std::vector<std::string> texts;
    for (const auto& child : notices[0]->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("无法保存进度：存档文件夹已被删除", 0), 0u) << texts[0];
    stepSeconds(20);  // retried all along: still one notice, not one per attempt
    EXPECT_EQ(engine::testing::findAllByTag(screen, SaveFailureNotice::TAG).size(), 1u);

    std::filesystem::remove(folder);  // the way is clear: the next retry makes the folder again
    stepSeconds(5.5f);
    EXPECT_FALSE(dm->isLastSaveFailed());
    EXPECT_TRUE(std::filesystem::exists(folder + "/data.plist"));
    EXPECT_TRUE(engine::testing::findAllByTag(screen, SaveFailureNotice::TAG).empty());
}

TEST_F(AutoSaveTest, EachFailureHasItsOwnPlainWords) {
    engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
    using Why = DataManager::SaveFailure;
    EXPECT_EQ(SaveFailureNotice::textFor(Why::DiskFull), "无法保存进度：磁盘已满");
    EXPECT_EQ(SaveFailureNotice::textFor(Why::ReadOnly), "无法保存进度：存档文件夹不可写入");
    EXPECT_EQ(SaveFailureNotice::textFor(Why::FolderGone), "无法保存进度：存档文件夹已被删除");
    EXPECT_EQ(SaveFailureNotice::textFor(Why::Other), "无法保存进度：写入存档时出错");
}

}  // namespace
