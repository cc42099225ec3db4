// The director: screen shapes, scene switching, fades, pausing, ending, capture, main-thread work.
#include <thread>

#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Image.h"
#include "tests/engine/core/CoreTest.h"
#include "tests/support/TempDir.h"

namespace coretest {
namespace {

using engine::Vec2;

// Drives the director singleton through frames and checks what it does at once and what it leaves
// for the next frame. Scene replacement, captures and posted work wait for a frame, while end()
// reports to the host directly. The fixture's scene is the old one in the switching tests; the
// fixture keeps it alive, so it can still be asked about after it was replaced. Since the director
// outlives a test, the class puts back the frame size before the shared teardown.
class DirectorTest : public CoreTest {
protected:
    void TearDown() override {
        director().setFrameSize(640, 1136);
        CoreTest::TearDown();
    }
};

TEST_F(DirectorTest, NoBorderVisibleSizeAndOriginForThreeScreenShapes) {
    struct Case {
        const char* name;
        float frameW, frameH;
        float scale, visibleW, visibleH, originX, originY;
    };
    // The scale is the larger of frameW / 640 and frameH / 1136, so the design fills the screen
    // and the excess is cut off evenly on both sides. For 1080 x 2400 that is 2400 / 1136 = 2.113:
    // 1080 / 2.113 = 511.2 design units are visible, starting at (640 - 511.2) / 2 = 64.4.
    const Case cases[] = {
        {"taller (20:9 phone)", 1080, 2400, 2400.0f / 1136, 1080 / (2400.0f / 1136), 1136,
         (640 - 1080 / (2400.0f / 1136)) / 2, 0},
        {"wider (4:3 tablet)", 1536, 2048, 2.4f, 640, 2048 / 2.4f, 0, (1136 - 2048 / 2.4f) / 2},
        {"exact", 320, 568, 0.5f, 640, 1136, 0, 0},
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.frameW, c.frameH);
        EXPECT_FLOAT_EQ(director().getViewScale(), c.scale) << c.name;
        EXPECT_NEAR(director().getVisibleSize().width, c.visibleW, 1e-3) << c.name;
        EXPECT_NEAR(director().getVisibleSize().height, c.visibleH, 1e-3) << c.name;
        EXPECT_NEAR(director().getVisibleOrigin().x, c.originX, 1e-3) << c.name;
        EXPECT_NEAR(director().getVisibleOrigin().y, c.originY, 1e-3) << c.name;
        EXPECT_EQ(director().getWinSize(), engine::Size(640, 1136)) << c.name;
        // The window's top-left pixel is the visible area's top-left corner.
        const Vec2 topLeft = director().convertToDesign({0, 0});
        EXPECT_NEAR(topLeft.x, c.originX, 1e-3) << c.name;
        // y grows upwards in design space and downwards in the window, so the top edge is origin
        // plus height.
        EXPECT_NEAR(topLeft.y, c.originY + c.visibleH, 1e-3) << c.name;
    }
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheNextFrameAndCleansTheOldOne) {
    int oldTicks = 0;
    auto oldChild = engine::Node::create();
    scene->addChild(oldChild);
    oldChild->schedule([&](float) { ++oldTicks; }, 0, "tick");
    drv::stepFrames(1);
    ASSERT_EQ(oldTicks, 1);

    auto next = engine::Scene::create();
    director().replaceScene(next);
    EXPECT_EQ(director().getRunningScene(), scene.get());
    drv::stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_TRUE(next->isRunning());
    // The switch comes before the updates of that frame, so the old scene gets no last tick.
    EXPECT_EQ(oldTicks, 1);
    EXPECT_FALSE(oldChild->isScheduled("tick"));
}

class TransitionWatcher : public engine::Scene {
public:
    int finished = 0;
    // Counts the end of the transition, which comes after the switch: entering the scene at half
    // time must not count.
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        ++finished;
    }
};

TEST_F(DirectorTest, FadeSwitchesAtHalfTimeAndEndsAfterItsDuration) {
    RecordingRendererScope recording;
    int touches = 0;
    auto listener = engine::EventListenerTouch::create();
    listener->onTouchBegan = [&](engine::Touch*) { return ++touches, true; };
    director().events().addTouchListener(listener, -1);

    auto next = engine::make<TransitionWatcher>();
    director().replaceSceneWithFade(next, 1.0f, {200, 200, 200});
    EXPECT_TRUE(director().isInTransition());
    drv::stepFrames(14);
    EXPECT_EQ(director().getRunningScene(), scene.get());
    EXPECT_NEAR(director().getTransitionOverlayOpacity(), 255 * 14 / 15.0f, 0.5f);
    // The overlay is drawn over everything, in the fade colour.
    ASSERT_FALSE(recording.renderer->solids.empty());
    EXPECT_EQ(recording.renderer->solids.back().colour.rgb(), (engine::Color3B{200, 200, 200}));
    drv::tapPoint({10, 10});  // touches are dropped while the fade runs
    EXPECT_EQ(touches, 0);

    drv::stepFrames(0);
    drv::stepFrames(1);  // frame 15 of 30 = half time
    EXPECT_EQ(director().getRunningScene(), next.get());
    EXPECT_FALSE(scene->isRunning());
    EXPECT_EQ(next->finished, 0);
    // Counted from the start, 14 frames, one in tapPoint, 1 and 13 make 29, one short of the
    // fade's 30.
    drv::stepFrames(13);  // tapPoint stepped one more: frame 29
    EXPECT_TRUE(director().isInTransition());
    EXPECT_EQ(next->finished, 0);
    drv::stepFrames(1);
    EXPECT_FALSE(director().isInTransition());
    EXPECT_EQ(next->finished, 1);
    EXPECT_EQ(director().getTransitionOverlayOpacity(), 0);
    drv::tapPoint({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST_F(DirectorTest, ZeroLengthFadeIsAPlainReplace) {
    auto next = engine::Scene::create();
    director().replaceSceneWithFade(next, 0, {200, 200, 200});
    // No fade starts, but the switch still waits for the next frame, as with replaceScene.
    EXPECT_FALSE(director().isInTransition());
    drv::stepFrames(1);
    EXPECT_EQ(director().getRunningScene(), next.get());
}

TEST_F(DirectorTest, StoppedAnimationRunsNoUpdatesUntilStarted) {
    auto node = engine::Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    director().stopAnimation();
    drv::stepFrames(10);
    EXPECT_EQ(ticks, 0);
    director().startAnimation();
    drv::stepFrames(10);
    // 10 and not 20: frames that passed while stopped are not made up.
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, EndCallsTheHostOncePerCall) {
    int calls = 0;
    director().setEndHandler([&] { ++calls; });
    EXPECT_FALSE(director().isEnding());
    director().end();
    EXPECT_TRUE(director().isEnding());
    // No frame is stepped in between: end() calls the handler before it returns.
    EXPECT_EQ(calls, 1);
}

TEST_F(DirectorTest, CaptureScreenWritesAPictureOfTheFrameAfterTheNextFrame) {
    testsupport::TempDir dir;
    std::vector<std::pair<bool, std::string>> results;
    auto done = [&](bool ok, const std::string& path) { results.emplace_back(ok, path); };
    director().captureScreen(dir.file("shot.png"), done);
    // The folder does not exist, so writing fails; the callback still has to come, with false, in
    // the order of the requests.
    director().captureScreen(dir.str() + "missing/dir/shot.png", done);
    EXPECT_TRUE(results.empty());
    drv::stepFrames(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(results[0].first);
    EXPECT_EQ(results[0].second, dir.file("shot.png"));
    EXPECT_FALSE(results[1].first);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Image::probeSize(dir.file("shot.png"), w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 1136);
}

TEST_F(DirectorTest, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    int ran = 0;
    // The worker only posts. ran is touched by the main thread alone, when a frame runs the queue,
    // so it needs no lock.
    std::thread worker([&] { engine::MainThreadQueue::instance().post([&] { ++ran; }); });
    worker.join();
    EXPECT_EQ(ran, 0);
    drv::stepFrames(1);
    EXPECT_EQ(ran, 1);
    // This refers to the local ran, so running it in a later test would write to a dead variable.
    engine::MainThreadQueue::instance().post([&] { ++ran; });
    drv::tearDown();  // work of a finished test never reaches the next one
    drv::setUpHeadless();
    drv::stepFrames(1);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace coretest
