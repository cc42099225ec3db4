// Actions stepped at 1/30 s: exact end values after exactly their duration, composites,
// repeats, stopping.
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

using engine::Vec2;
namespace act = engine::act;

// Runs engine actions on nodes and checks what the nodes look like after a counted number of
// frames. addNode puts a plain node into the fixture's running scene, the test starts an action on
// it, and drv::stepFrames moves time on by 1/30 s a frame. A duration times 30 gives the frame on
// which an action has to finish, so checks one frame before and on that frame catch both an early
// and a late end.
class ActionsTest : public CoreTest {
protected:
    std::shared_ptr<engine::Node> addNode(Vec2 at = {10, 20}) {
        auto node = engine::Node::create();
        node->setPosition(at);
        scene->addChild(node);
        return node;
    }
};

// The first part ends at frame 7.5, the second at 18 and the last at 30. If the leftover half
// frame were lost, the last part would start late and miss its point on frame 30.
TEST_F(ActionsTest, MoveJumpBezierSequenceEndsExactlyOnItsPointAfterExactlyItsDuration) {
    auto node = addNode({10, 20});
    // 0.25 + 0.35 + 0.4 s: the parts end between frames, so leftover time must carry over.
    node->runAction(act::sequence({
        act::moveBy(0.25f, {100, 0}),                         // -> (110, 20)
        act::jumpTo(0.35f, {200, 50}, 30, 2),                 // -> (200, 50)
        act::bezierBy(0.4f, {10, 80}, {-40, 90}, {-50, 70}),  // -> (150, 120)
    }));
    drv::stepFrames(29);
    EXPECT_NE(node->getPosition(), Vec2(150, 120));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    drv::stepFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(150, 120));  // exact, not near
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Each action of 0.7 s (21 frames): not at its end after 20 frames, exactly there after 21.
TEST_F(ActionsTest, IntervalActionsReachTheirExactEndValueOnTheirLastFrame) {
    struct Case {
        const char* name;
        std::function<engine::ActionPtr()> make;
        std::function<bool(engine::Node&)> atEnd;
    };
    // A new node is white, unrotated and at scale 1. tintBy with -300, 0 and 10 therefore aims at
    // -45, 255 and 265, which clamp to 0, 255 and 255, and rotateBy 725 has to stay 725 and not
    // wrap to 5.
    const Case cases[] = {
        {"moveTo",
         [] {
             return act::moveTo(0.7f, {0.3f, 777.7f});
         },
         [](engine::Node& n) { return n.getPosition() == Vec2(0.3f, 777.7f); }},
        {"jumpBy",
         [] {
             return act::jumpBy(0.7f, {33.3f, -0.1f}, 50, 3);
         },
         [](engine::Node& n) { return n.getPosition() == Vec2(10 + 33.3f, 20 - 0.1f); }},
        {"bezierTo",
         [] {
             return act::bezierTo(0.7f, {0, 300}, {300, 300}, {301.1f, 0.7f});
         },
         [](engine::Node& n) { return n.getPosition() == Vec2(301.1f, 0.7f); }},
        {"scaleTo", [] { return act::scaleTo(0.7f, 0.3f, 1.7f); },
         [](engine::Node& n) { return n.getScaleX() == 0.3f && n.getScaleY() == 1.7f; }},
        {"scaleBy", [] { return act::scaleBy(0.7f, 3); }, [](engine::Node& n) { return n.getScale() == 3.0f; }},
        {"rotateTo the short way", [] { return act::rotateTo(0.7f, -2.3f); },
         [](engine::Node& n) { return n.getRotation() == -2.3f; }},
        {"rotateBy", [] { return act::rotateBy(0.7f, 725); },
         [](engine::Node& n) { return n.getRotation() == 725.0f; }},
        {"fadeTo", [] { return act::fadeTo(0.7f, 90); }, [](engine::Node& n) { return n.getOpacity() == 90; }},
        {"fadeOut", [] { return act::fadeOut(0.7f); }, [](engine::Node& n) { return n.getOpacity() == 0; }},
        {"tintTo",
         [] {
             return act::tintTo(0.7f, {130, 130, 130});
         },
         [](engine::Node& n) {
             return n.getColor() == engine::Color3B{130, 130, 130};
         }},
        {"tintBy clamps", [] { return act::tintBy(0.7f, -300, 0, 10); },
         [](engine::Node& n) {
             return n.getColor() == engine::Color3B{0, 255, 255};
         }},
        {"delay then place",
         [] {
             return act::sequence({act::delay(0.7f), act::place({1, 2})});
         },
         [](engine::Node& n) { return n.getPosition() == Vec2(1, 2); }},
    };
    for (const Case& c : cases) {
        auto node = addNode({10, 20});
        node->runAction(c.make());
        drv::stepFrames(20);
        EXPECT_FALSE(c.atEnd(*node)) << c.name << " ended early";
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        // For the last case the delay uses up this frame, and the instant place must still follow
        // in it.
        drv::stepFrames(1);
        EXPECT_TRUE(c.atEnd(*node)) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        node->removeFromParent();
    }
}

// The finite loop takes 3 frames a round, so round 6 ends on frame 18 and round 7 on frame 21. The
// endless one takes 30 frames a round.
TEST_F(ActionsTest, RepeatAndRepeatForeverCountExactly) {
    auto node = addNode();
    int finite = 0, forever = 0, instant = 0;
    node->runAction(act::repeat(act::sequence({act::delay(0.1f), act::call([&] { ++finite; })}), 7));
    node->runAction(act::repeatForever(act::sequence({act::delay(1.0f), act::call([&] { ++forever; })})));
    node->runAction(act::repeat(act::call([&] { ++instant; }), 3));
    drv::stepFrames(1);
    EXPECT_EQ(instant, 3);  // a repeat of instants runs them all at once
    drv::stepFrames(19);
    EXPECT_EQ(finite, 6);
    drv::stepFrames(1);
    EXPECT_EQ(finite, 7);
    drv::stepFrames(278);  // 299 frames
    EXPECT_EQ(forever, 9);
    drv::stepFrames(1);
    EXPECT_EQ(forever, 10);
    drv::stepFrames(2700);  // 100 s in all: no drift
    EXPECT_EQ(forever, 100);
    EXPECT_EQ(finite, 7);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);  // only the endless one is left
}

// An instant takes no time, so an endless repeat must give up the frame after one call; repeating
// until the frame's time is used up would never return.
TEST_F(ActionsTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    auto node = addNode();
    int calls = 0;
    node->runAction(act::repeatForever(act::call([&] { ++calls; })));
    drv::stepFrames(4);
    EXPECT_EQ(calls, 4);
}

// The parts take 6, 15 and 3 frames, so the call behind the spawn is due on frame 15, and the
// shorter parts must hold their end values until then.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestPart) {
    auto node = addNode({0, 0});
    int doneAtFrame = 0, frame = 0;
    // Counts frames. The call reads 15 only if scheduled callbacks run before actions within a
    // frame; the other order would give 14.
    node->schedule([&](float) { ++frame; }, 0, "count");
    node->runAction(act::sequence({
        act::spawn({act::moveBy(0.2f, {60, 0}), act::fadeOut(0.5f), act::rotateBy(0.1f, 90)}),
        act::call([&] { doneAtFrame = frame; }),
    }));
    drv::stepFrames(14);
    EXPECT_EQ(doneAtFrame, 0);
    EXPECT_EQ(node->getPosition(), Vec2(60, 0));
    EXPECT_GT(node->getOpacity(), 0);
    drv::stepFrames(1);
    EXPECT_EQ(doneAtFrame, 15);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getRotation(), 90);
}

// Each move has to add its own share to the current position; setting start plus progress would
// let one move undo the other. The shares add up over 15 frames, hence the small tolerance.
TEST_F(ActionsTest, ConcurrentMovesAddUp) {
    auto node = addNode({0, 0});
    node->runAction(act::moveBy(0.5f, {100, 0}));
    node->runAction(act::moveBy(0.5f, {0, 40}));
    drv::stepFrames(15);
    EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 40, 1e-3);
}

TEST_F(ActionsTest, BlinkTogglesVisibilityAndRestoresIt) {
    auto node = addNode();
    // Two blinks in 1 s: hidden for the first half of each half-second (frames 1-7 and
    // 15-22), and visible again at the end.
    node->runAction(act::blink(1.0f, 2));
    std::string seen;
    for (int i = 0; i < 30; ++i) {
        drv::stepFrames(1);
        seen += node->isVisible() ? '#' : '.';
    }
    EXPECT_EQ(seen, ".......#######........########");
    // Stopped half way, the node comes back as it was.
    node->runAction(act::tagged(act::blink(1.0f, 1), 7));
    drv::stepFrames(3);
    // Makes sure the stop comes while the node is hidden; otherwise the next check would pass
    // without any restoring.
    ASSERT_FALSE(node->isVisible());
    node->stopActionByTag(7);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, AnimateShowsEachFrameInTurnAndRestoresTheOriginal) {
    auto frame = [](const char* name) {
        auto f = std::make_shared<engine::SpriteFrame>();
        f->name = name;
        f->rect = engine::Rect(0, 0, 10, 10);
        return f;
    };
    auto original = frame("idle.png");
    auto sprite = engine::Sprite::createWithSpriteFrame(original);
    scene->addChild(sprite);
    auto animation = std::make_shared<engine::Animation>();
    animation->frames = {frame("a.png"), frame("b.png"), frame("c.png")};
    animation->delayPerUnit = 0.1f;  // three frames each
    animation->loops = 2;
    animation->restoreOriginalFrame = true;
    sprite->runAction(act::animate(animation));
    std::vector<std::string> shown;
    for (int i = 0; i < 18; ++i) {
        drv::stepFrames(1);
        shown.push_back(sprite->getSpriteFrame() ? sprite->getSpriteFrame()->name : "-");
    }
    const std::vector<std::string> expected = {"a.png", "a.png", "b.png", "b.png", "b.png", "c.png",
                                               "c.png", "c.png", "a.png", "a.png", "a.png", "b.png",
                                               "b.png", "b.png", "c.png", "c.png", "c.png", "idle.png"};
    // Frame k shows from k * 0.1 s: frame boundaries fall on whole frames, give or take a float.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Index i is frame i + 1, so this skips frames 3, 6, 9 and so on, where rounding may delay
        // the change of picture by a frame. Frame 18 is checked on its own below.
        if (i % 3 == 2) continue;
        EXPECT_EQ(shown[i], expected[i]) << "frame " << i + 1;
    }
    EXPECT_EQ(shown.back(), "idle.png");
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

// Halfway from 20 to 100 is 20 + 40 = 60. progressFromTo brings its own start, so it runs from 0
// although the bar stands at 100.
TEST_F(ActionsTest, ProgressToFillsTheBarFromWhereItIs) {
    auto bar = engine::ProgressBar::create(engine::Sprite::create());
    scene->addChild(bar);
    bar->setPercentage(20);
    bar->runAction(act::progressTo(1.0f, 100));
    drv::stepFrames(15);
    EXPECT_NEAR(bar->getPercentage(), 60, 1e-3);
    drv::stepFrames(15);
    EXPECT_EQ(bar->getPercentage(), 100);
    bar->runAction(act::progressFromTo(0.5f, 0, 50));
    drv::stepFrames(15);
    EXPECT_EQ(bar->getPercentage(), 50);
}

// The second call is an instant due in the same frame as the first, so the sequence has to notice
// the stop between two parts, not just between frames.
TEST_F(ActionsTest, StoppingFromInsideASequenceEndsIt) {
    auto node = addNode({0, 0});
    int after = 0;
    node->runAction(act::sequence(
        {act::call([&] { node->stopAllActions(); }), act::call([&] { ++after; }), act::moveBy(0.1f, {5, 5})}));
    drv::stepFrames(10);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionsTest, TagsFindAndStopOneAction) {
    auto node = addNode({0, 0});
    node->runAction(act::tagged(act::moveBy(1, {30, 0}), 100003));
    node->runAction(act::tagged(act::fadeOut(1), 5));
    ASSERT_NE(node->getActionByTag(100003), nullptr);
    // No frame has run yet, so x must still be 0 at the end, while the fade goes on undisturbed.
    node->stopActionByTag(100003);
    EXPECT_EQ(node->getActionByTag(100003), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    drv::stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    auto node = engine::Node::create();
    node->runAction(act::moveBy(0.5f, {50, 0}));
    // Twice the move's 15 frames: if waiting time counted, the node would have arrived or would
    // jump on entering.
    drv::stepFrames(30);
    EXPECT_EQ(node->getPositionX(), 0);
    scene->addChild(node);
    drv::stepFrames(15);
    EXPECT_EQ(node->getPositionX(), 50);
}

TEST_F(ActionsTest, ClonesRunIndependentlyOnOtherNodes) {
    auto a = addNode({0, 0}), b = addNode({100, 0});
    auto jump = act::sequence({act::jumpBy(0.5f, {10, 0}, 20, 1), act::moveBy(0.5f, {0, 10})});
    a->runAction(jump);
    drv::stepFrames(10);
    // Cloned after 10 frames of the original, yet it starts from the beginning with its own
    // progress: started 10 frames later, it ends 10 frames later, at (100 + 10, 0 + 10).
    b->runAction(jump->clone());
    drv::stepFrames(20);
    EXPECT_EQ(a->getPosition(), Vec2(10, 10));
    drv::stepFrames(10);
    EXPECT_EQ(b->getPosition(), Vec2(110, 10));
}

TEST_F(ActionsTest, ActionsOfANodeThatDiedUncleanedAreDroppedWithoutTouchingIt) {
    {
        auto orphan = engine::Node::create();  // never added, never cleaned up
        // Stopping a blink puts the visibility back, which writes to the node, so a stop that
        // reached the dead node would touch freed memory.
        orphan->runAction(act::repeatForever(act::blink(1, 2)));
        orphan->runAction(act::moveBy(1, {1, 1}));
    }
    drv::tearDown();  // stopping what is left must not reach the dead node (the sanitizers watch)
    // The fixture's TearDown still runs after this body, so the engine is set up again for it.
    drv::setUpHeadless();
}

}  // namespace
}  // namespace coretest
