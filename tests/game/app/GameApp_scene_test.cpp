// The launch: the services are started in order and the loading scene runs.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "game/app/GameApp.h"
#include "game/app/LoadingScene.h"
#include "tests/game/app/AppFixture.h"

namespace {

using testsupport::HostCall;

// Launches the app in the order a platform would, surface attributes first, and checks the frame
// interval, the design size, the running scene and the calls the host received. The ids are put
// into the host's settings beforehand because the launch passes them on.
TEST_F(AppFixture, LaunchStartsTheServicesAndRunsTheLoadingScene) {
    host->settings.movieRewardAppId = "0123456789abcdef01234567";
    host->settings.bannerApiKey = "key";
    host->settings.bannerSpotId = "654321";
    GameApp app;
    app.initGLContextAttrs();
    EXPECT_EQ(app.surfaceAttributes.depth, 24);
    EXPECT_EQ(app.surfaceAttributes.stencil, 8);
    ASSERT_TRUE(app.applicationDidFinishLaunching());

    auto& director = engine::Director::instance();
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 30, 1e-6);
    EXPECT_EQ(director.getDesignSize(), engine::Size(640, 1136));
    engine::testing::stepFrames(1);
    auto* scene = director.getRunningScene();
    ASSERT_NE(scene, nullptr);
    // Stops the case here if there is no child, because front() on an empty list is undefined.
    ASSERT_FALSE(scene->getChildren().empty());
    EXPECT_NE(dynamic_cast<LoadingScene*>(scene->getChildren().front().get()), nullptr);

    const std::vector<HostCall> expected = {
        {"initializeMovieReward", {"0123456789abcdef01234567"}},
        {"createNADView", {"key", "654321", "55", "858"}},
        {"hideNADView", {}},  // the banner starts hidden
        {"sendView", {"LoadingScene"}},
    };
    // Compares the whole record, so an extra call or a changed order fails too.
    EXPECT_EQ(host->calls, expected);
}

}  // namespace
