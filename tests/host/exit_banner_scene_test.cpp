// The desktop's stand-in banner in the exit question: it must sit in the space the window
// leaves for it, clear of the question and of the two buttons, at any window size.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/DesktopServices.h"

namespace {

using namespace Config;

// The parameter is the frame size. The suite instantiated at the end of the file runs the test for
// each of five sizes, from tall narrow frames such as 720x1600 to 900x720, which is wider than it
// is tall.
class ExitBannerTest : public playtest::PlayTest, public ::testing::WithParamInterface<engine::Size> {};

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x = 100 and one starting at x = 100 are clear of each other.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST_P(ExitBannerTest, StripStandsClearOfTheQuestionAndTheButtons) {
    // The frame size goes in before startScene(), so the scene and its exit window are built for
    // the size under test.
    engine::Director::instance().setFrameSize(GetParam().width, GetParam().height);
    auto config = host::defaultHostConfig();
    config.standInAds = true;  // the banner is a stand-in for tests only
    auto services = std::make_shared<host::DesktopServices>(config, dir.str());
    NativeLauncher::installHost(services);
    NativeLauncher::initNendAdBanner();
    NativeLauncher::hiddenNendAdBanner();
    finishTutorial();
    startScene();
    engine::testing::pressKey(engine::KeyCode::Back);
    // The key press needs a tick of the services and then a frame of the scene before the window
    // and the strip are looked up.
    services->tick(engine::testing::kFrame);
    engine::testing::stepFrames(1);

    auto* window = game()->getChildByTag(kTagExitWindow);
    ASSERT_NE(window, nullptr);
    auto* overlay = engine::Director::instance().getRunningScene()->getChildByTag(host::StandInAds::kOverlayTag);
    ASSERT_NE(overlay, nullptr);
    ASSERT_FALSE(overlay->getChildren().empty());
    // front() needs a child to be there, which the assertion above makes certain.
    const engine::Rect strip = overlay->getChildren().front()->getWorldBoundingBox();

    std::vector<engine::Rect> keepClear;
    // The window's parts are picked by type and, for the question, by exact text, among the nodes
    // tagged -1.
    for (auto* node : engine::testing::findAllByTag(window, -1)) {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == "要结束游戏吗？")
            keepClear.push_back(label->getWorldBoundingBox());
        if (dynamic_cast<engine::MenuItem*>(node)) keepClear.push_back(node->getWorldBoundingBox());
    }
    // One question and two buttons. The exact count keeps the loop below from passing because it
    // had nothing to compare, for instance after the question's wording changes.
    ASSERT_EQ(keepClear.size(), 3u);
    for (const auto& rect : keepClear)
        EXPECT_FALSE(overlaps(strip, rect))
            << "strip " << strip.getMinX() << "," << strip.getMinY() << " " << strip.size.width << "x"
            << strip.size.height << " covers " << rect.getMinX() << "," << rect.getMinY();
    const auto visible = engine::Director::instance().getVisibleSize();
    const auto origin = engine::Director::instance().getVisibleOrigin();
    // The visible area need not start at 0, so both sides are measured from its origin.
    EXPECT_GE(strip.getMinX(), origin.x);
    EXPECT_LE(strip.getMaxX(), origin.x + visible.width);
    NativeLauncher::installHost(nullptr);
}

// Without the stand-ins (what players get) there is no banner: the question is a small
// window holding only its line and its two buttons, and nothing is drawn over it.
class ExitQuestionTest : public playtest::PlayTest {};

TEST_F(ExitQuestionTest, WithoutABannerItIsCompact) {
    auto services = std::make_shared<host::DesktopServices>(host::defaultHostConfig(), dir.str());
    NativeLauncher::installHost(services);
    finishTutorial();
    startScene();
    engine::testing::pressKey(engine::KeyCode::Back);
    services->tick(engine::testing::kFrame);
    engine::testing::stepFrames(1);
    auto* window = game()->getChildByTag(kTagExitWindow);
    ASSERT_NE(window, nullptr);
    // The overlay node must be absent altogether, not just empty or hidden.
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getChildByTag(host::StandInAds::kOverlayTag), nullptr);
    EXPECT_FALSE(services->ads().isBannerShown());
    float frameHeight = 0;
    for (auto* node : engine::testing::findAllByTag(window, -1))
        if (auto* frame = dynamic_cast<engine::NineSliceSprite*>(node)) frameHeight = frame->getContentSize().height;
    // frameHeight stays 0 when no frame is found, and 0 would pass the upper limit below, so this
    // check has to come with it.
    EXPECT_GT(frameHeight, 0);
    EXPECT_LT(frameHeight, 400);
    NativeLauncher::installHost(nullptr);
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, ExitBannerTest,
                         ::testing::Values(engine::Size(405, 720), engine::Size(640, 1136), engine::Size(1080, 1920),
                                           engine::Size(720, 1600), engine::Size(900, 720)));

}  // namespace
