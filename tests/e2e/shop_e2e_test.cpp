// The real program in scripted mode, from a save with virtue and taps to spend: into the shop,
// a sotoba offered, grave 1 bought (its story shown, then skipped) and grave 0 chosen again, area 0's second stamp bought,
// the sotoba seen on the stage, and the fever fruit used, which lands in a fever on the play
// screen. The save file holds all of it, and no asset was missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/e2e/FinishedTutorialSave.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int kStart = 1700000000;  // 2023-11-14 22:13:20 UTC

// A player past the tutorial with area 0 open (20 followers), 10,000 points, 100 taps, one
// sotoba and one fever fruit, no robber for a day and today's login bonus taken.
void writeSave(const std::string& path, engine::ValueMap changes = {}) {
    engine::ValueMap save = {
        {"_opFlg", 1},
        {"_tutorialState", 21},
        {"_startGameDate", 20231110},
        {"_unlockArea", 0},
        {"_areaNum0", 20},
        {"_areaLv0", 1},
        {"_point", "10000"},
        {"_totalPoint", "10000"},
        {"_totalTaped", "100"},
        {"_sotobaNum", 1},
        {"_feverFruits", 1},
        {"_lastImpedimentTime", kStart + 86400},
        {"_stayImpedimentTime", kStart},
        {"_lastLoginBonusTime", 20231114},
        {"_totalLogin", 3},
        {"_lastHakamoriBonusTime", kStart + 86400},
    };
    for (auto& [key, value] : changes) save[key] = value;
    ASSERT_TRUE(e2e::writeWholeSave(save, path));
}

// One run of the program on `script` from the save above with `changes`, and an optional
// settings file; its output, screenshots and save stay in the run's directory.
struct ShopRun {
    testsupport::TempDir dir;
    std::filesystem::path data = dir.path() / "data", shots = dir.path() / "shots";
    testsupport::ProgramRun run;

    ShopRun(const char* script, engine::ValueMap changes = {}, const std::string& settings = "") {
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(shots);
        writeSave((data / "data.plist").string(), std::move(changes));
        if (!settings.empty()) {
            EXPECT_TRUE(engine::FileUtils::instance().writeStringToFile(settings, (data / "tombvale.json").string()));
        }
        run = testsupport::runScripted({TOMBVALE_BINARY, dir.path().string(), data.string(), shots.string(), kStart,
                                        std::string("--assets '") + TOMBVALE_ASSET_DIR + "'"},
                                       script);
    }
    // Ended normally (3 would mean missing assets) and asked for nothing missing.
    void expectClean() const {
        const std::string output = run.output();
        ASSERT_NE(run.exitCode, -1) << output;
        EXPECT_EQ(run.exitCode, 0) << output;
        EXPECT_EQ(output.find("missing"), std::string::npos) << output;
    }
    engine::ValueMap save() const {
        return engine::FileUtils::instance().getValueMapFromFile((data / "data.plist").string());
    }
};

// At the page's top the item icons are centred at y 888 (x 102, 247, 392, 537); the wheel
// moves the page 80 points a notch; cells are reached by their touch buttons' tags.
const char* kScript = R"(wait 7
expect-tag kTagMain
tap 128 150
wait 1
expect-tag kTagShopScroll/kTagExercises
screenshot shop-items
# the sotoba: its window, offered
tap 537 888
wait 0.5
expect-tag kTagWindow/kTagWindowOk/kTagWindowOk
screenshot item-window
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 0.5
# the graves: buy grave 1, then choose grave 0 again
wheel 320 600 -3
wait 0.3
screenshot shop-graves
tap-tag kTagShopScroll/kTagExercises/kTagShopGraveButtonGrave0-1
wait 0.5
screenshot grave-window
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 1.5
expect-tag kTagScenario
screenshot grave-story
# skip the story (its SKIP at the right, 200 up)
tap 590 224
wait 1
screenshot grave-bought
tap-tag kTagShopScroll/kTagExercises/kTagShopGraveButtonGrave0
wait 0.5
screenshot grave-change
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 0.5
# the level stamps: area 0's second stamp
wheel 320 600 -8
wait 0.3
screenshot shop-levels
tap-tag kTagShopScroll/kTagExercises/kTagShopStampButtonArea0-1
wait 0.5
screenshot level-window
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 1
screenshot level-bought
tap-tag kTagWindow/kTagWindowClose/kTagWindowClose
wait 0.5
wheel 320 600 -20
wait 0.3
screenshot shop-bottom
# the sotoba stands on the stage
tap 320 140
wait 1.5
expect-tag kTagMain
screenshot play-sotoba
# back in the shop, the fever fruit
tap 128 150
wait 1
tap 392 888
wait 0.5
screenshot fever-window
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 2
expect-tag kTagMain
screenshot play-fever
quit
)";

TEST(ShopE2E, ItemsGravesAndLevelsBoughtAndUsedEndUpInTheSaveFile) {
    const ShopRun shop(kScript);
    shop.expectClean();
    for (const char* shot :
         {"shop-items", "item-window", "shop-graves", "grave-window", "grave-story", "grave-bought", "grave-change",
          "shop-levels", "level-window", "level-bought", "shop-bottom", "play-sotoba", "fever-window", "play-fever"})
        EXPECT_GT(std::filesystem::file_size(shop.shots / (std::string(shot) + ".png")), 10000u) << shot;

    const auto save = shop.save();
    EXPECT_EQ(engine::valueAt(save, "_mainLv").asInt(), 1);
    EXPECT_EQ(engine::valueAt(save, "_mainGrave").asInt(), 0);
    EXPECT_EQ(engine::valueAt(save, "_areaLv0").asInt(), 2);
    EXPECT_EQ(engine::valueAt(save, "_sotobaNum").asInt(), 0);
    EXPECT_EQ(engine::valueAt(save, "_feverFruits").asInt(), 0);
    EXPECT_GT(engine::valueAt(save, "_sotobaTime").asInt(), kStart + 7000);  // two hours from the offering
    EXPECT_GT(engine::valueAt(save, "_feverTime").asInt(), kStart);
    EXPECT_EQ(engine::valueAt(save, "_totalFever").asString(), "1");
    // 10,000 - 500 for the grave - 3,750 for the stamp + what the followers earned meanwhile.
    const auto point = std::stoull(engine::valueAt(save, "_point").asString());
    EXPECT_GT(point, 10000u - 500 - 3750);
    EXPECT_LT(point, 10000u - 500 - 3750 + 1000);
}

// Grave 3 bought: its story plays, and once it is skipped the keeper's review prompt opens;
// the review button opens the store page of the package id in the settings file, and the
// answer is kept.
const char* kReviewScript = R"(wait 7
tap 128 150
wait 1
tap-tag kTagShopScroll/kTagExercises/kTagShopGraveButtonGrave0-3
wait 0.5
tap-tag kTagWindow/kTagWindowOk/kTagWindowOk
wait 1.7
expect-tag kTagScenario
tap 590 224
wait 1
expect-tag kTagWindow/kTagWindowMarker
screenshot review-window
# the review button, right of the request line
tap 430 503
wait 0.5
quit
)";

TEST(ShopE2E, GraveThreeAsksForAReviewThatOpensTheStorePageFromTheSettings) {
    const ShopRun shop(kReviewScript,
                       {{"_mainLv", 2}, {"_mainGrave", 2}, {"_totalTaped", "1200"}, {"_point", "5000000"}},
                       R"({"store_package_id": "org.example.shoptest"})");
    shop.expectClean();
    EXPECT_NE(shop.run.output().find("market://details?id=org.example.shoptest"), std::string::npos);
    EXPECT_GT(std::filesystem::file_size(shop.shots / "review-window.png"), 10000u);

    const auto save = shop.save();
    EXPECT_EQ(engine::valueAt(save, "_mainLv").asInt(), 3);
    EXPECT_EQ(engine::valueAt(save, "_reviewFlg").asInt(), 1);
}

}  // namespace
