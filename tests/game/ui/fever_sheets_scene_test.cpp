// The fever's sheets stay loaded while any screen holds them, and go with the last holder: the
// play screen's stage through a fever, and the shop while a fever runs there.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/testing/Driver.h"
#include "game/ui/FeverSheets.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

class FeverSheetsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR "/"}); }
    void TearDown() override { engine::testing::tearDown(); }
    static bool loaded() {
        auto& frames = engine::Director::instance().spriteFrames();
        return frames.hasSpriteFrame("scene_fever.jpg") && frames.hasSpriteFrame("cutin01.png");
    }
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(FeverSheetsTest, TheSheetsGoWithTheLastHolderNotTheFirst) {
    ASSERT_FALSE(loaded());
    auto first = std::make_unique<FeverSheets>();
    EXPECT_TRUE(loaded());
    auto second = std::make_unique<FeverSheets>();  // the next screen, built before the last goes
    first.reset();
    EXPECT_TRUE(loaded());
    second.reset();
    EXPECT_FALSE(loaded());
}

}  // namespace
