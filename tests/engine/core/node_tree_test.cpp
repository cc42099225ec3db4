// The node tree: draw and hit-test order, transforms, cascading, removal during callbacks.
#include <cmath>
#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/core/Events.h"
#include "engine/scene/Menu.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

using engine::Vec2;

// Checks the node tree by building small trees, mostly under the running scene, and driving them
// with drawn frames, stepped time, touches and keys. Recorder nodes append their tag to a vector
// when drawn and keep the state they were drawn with, so order and cascading can be read back
// afterwards. The later tests deal with lifetime: who owns a node, what happens to its timers,
// actions and listeners when it leaves, and what survives when it is only parked. Several of these
// rely on the stepped clock running at 30 frames a second, so 15 frames are half a second.
class NodeTreeTest : public CoreTest {};

TEST_F(NodeTreeTest, ChildrenDrawInZOrderThenInsertionOrderAroundTheirParent) {
    std::vector<int> drawn;
    auto parent = Recorder::create(&drawn, 100);
    scene->addChild(parent);
    // tag = the order we expect them drawn in, relative to the parent (100)
    parent->addChild(Recorder::create(&drawn, 5), 2);
    // Children with negative z are drawn before the parent itself, those with zero or more after
    // it, and equal z keeps the order of adding. So 1 and 2 come before 100, then 3 and 4 at z 0,
    // then 5 and the moved 6 at z 2.
    parent->addChild(Recorder::create(&drawn, 1), -1);
    parent->addChild(Recorder::create(&drawn, 3), 0);
    parent->addChild(Recorder::create(&drawn, 4), 0);
    parent->addChild(Recorder::create(&drawn, 2), -1);
    auto late = Recorder::create(&drawn, 6);
    parent->addChild(late, 0);
    parent->reorderChild(late.get(), 2);  // reordering puts it after the others of z 2

    director().drawScene();
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 100, 3, 4, 5, 6}));
    std::vector<int> order;
    // The child list itself is in drawing order by now, not in the order of the addChild calls.
    for (auto& c : parent->getChildren()) order.push_back(c->getTag());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(NodeTreeTest, TouchesAskTheNodeDrawnInFrontFirst) {
    std::vector<int> drawn, asked;
    auto listen = [&](engine::Node* node) {
        auto l = engine::EventListenerTouch::create();
        l->onTouchBegan = [&asked, node](engine::Touch*) {
            asked.push_back(node->getTag());
            // Declining lets the touch go on to the next node, so one tap visits all four and
            // records the whole order.
            return false;
        };
        node->addTouchListener(l);
    };
    auto back = Recorder::create(&drawn, 1);
    auto front = Recorder::create(&drawn, 2);
    auto behindFront = Recorder::create(&drawn, 3);  // child of `front` with z < 0
    auto onFront = Recorder::create(&drawn, 4);      // child of `front` with z >= 0
    // Added before `back` but with the higher z, so insertion order alone would give the wrong
    // answer.
    scene->addChild(front, 5);
    scene->addChild(back, 0);
    front->addChild(behindFront, -1);
    front->addChild(onFront, 0);
    for (engine::Node* n : {back.get(), front.get(), behindFront.get(), onFront.get()}) listen(n);

    drv::tapPoint({50, 50});
    // Forgets anything drawn up to now, so the comparison covers exactly one drawing pass.
    drawn.clear();
    director().drawScene();
    EXPECT_EQ(drawn, (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(asked, (std::vector<int>{4, 2, 3, 1}));  // exactly the reverse
}

TEST_F(NodeTreeTest, TransformsPlaceTheAnchorAtThePositionAndInvert) {
    struct Case {
        const char* name;
        Vec2 position, anchor;
        float scaleX, scaleY, rotation;
        Vec2 local, world;
    };
    // The world values leave out the parent's offset. In the scale row the anchor is at (50, 50)
    // of a 100 x 100 node, so local (100, 100) is (50, 50) away from it; scaled by 2 and 0.5 that
    // is (100, 25), and added to (100, 200) it gives (200, 225). In the last row, half a turn
    // takes the offset (-50, -50) to (50, 50), so the corner lands on (150, 150).
    const Case cases[] = {
        {"anchor", {100, 200}, {0.5f, 0.5f}, 1, 1, 0, {0, 0}, {50, 150}},
        {"scale", {100, 200}, {0.5f, 0.5f}, 2, 0.5f, 0, {100, 100}, {200, 225}},
        {"rotation is clockwise", {0, 0}, {0, 0}, 1, 1, 90, {10, 0}, {0, -10}},
        {"rotation about the anchor", {100, 100}, {0.5f, 0.5f}, 1, 1, 180, {0, 0}, {150, 150}},
    };
    for (const Case& c : cases) {
        auto parent = engine::Node::create();
        parent->setPosition(10, 20);  // the parent's offset adds up
        auto node = engine::Node::create();
        node->setContentSize({100, 100});
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node);
        const Vec2 w = node->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x + 10, 1e-3) << c.name;
        EXPECT_NEAR(w.y, c.world.y + 20, 1e-3) << c.name;
        // The way back must undo the parent's offset as well as the node's own rotation and scale.
        const Vec2 back = node->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-3) << c.name;
        EXPECT_NEAR(back.y, c.local.y, 1e-3) << c.name;
    }
    auto scaled = engine::Node::create();
    scaled->setContentSize({100, 40});
    scaled->setAnchorPoint({0.5f, 0.5f});
    scaled->setPosition(320, 568);
    scaled->setScale(0.5f);
    // 100 x 40 at half scale is 50 x 20, centred on (320, 568): the left edge is 320 - 25 = 295
    // and the bottom 568 - 10 = 558.
    EXPECT_EQ(scaled->getBoundingBox(), engine::Rect(295, 558, 50, 20));
    scaled->setScale(0);
    // A zero scale has no inverse, so the conversion answers with a huge coordinate that lies
    // outside any content size.
    EXPECT_EQ(scaled->convertToNodeSpace({320, 568}).x > 1e20f, true);  // degenerate: hits nothing
}

TEST_F(NodeTreeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
    std::vector<int> drawn;
    auto plain = engine::Node::create();
    auto cascading = engine::Menu::create();  // menus cascade
    auto underPlain = Recorder::create(&drawn, 1);
    auto underCascading = Recorder::create(&drawn, 2);
    scene->addChild(plain);
    scene->addChild(cascading);
    plain->addChild(underPlain);
    cascading->addChild(underCascading);
    // The cast gives both pointers one type, which the braced list needs to be deduced.
    for (engine::Node* n : {plain.get(), static_cast<engine::Node*>(cascading.get())}) {
        n->setOpacity(128);
        n->setColor({255, 0, 128});
    }
    underPlain->setOpacity(128);
    underCascading->setOpacity(128);

    director().drawScene();
    // The plain parent's 128 and its colour do not reach the child, which keeps its own 128 and
    // white.
    EXPECT_EQ(underPlain->lastState.opacity, 128);
    EXPECT_EQ(underPlain->lastState.color, (engine::Color3B{255, 255, 255}));
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is 64.25, stored as 64. The child is
    // white, so the parent's colour comes through unchanged.
    EXPECT_EQ(underCascading->lastState.opacity, 64);
    EXPECT_EQ(underCascading->lastState.color, (engine::Color3B{255, 0, 128}));
    EXPECT_EQ(underCascading->getDisplayedOpacity(), 64);
    EXPECT_EQ(underPlain->getDisplayedOpacity(), 128);
}

TEST_F(NodeTreeTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    std::vector<int> drawn;
    auto parent = Recorder::create(&drawn, 1);
    parent->addChild(Recorder::create(&drawn, 2));
    scene->addChild(parent);
    parent->setVisible(false);
    director().drawScene();
    EXPECT_TRUE(drawn.empty());
    // The child was never hidden itself; the answer takes its ancestors into account.
    EXPECT_FALSE(parent->getChildren()[0]->isVisibleInTree());
}

// Every way a node's own callback can remove it. The node must survive until the callback
// returns (the sanitizers watch), and none of its other callbacks may run afterwards.
TEST_F(NodeTreeTest, NodeRemovedDuringItsOwnCallbackIsCleanAndSilencedAfterwards) {
    struct Way {
        const char* name;
        // Gets the node and a function that removes it, and hooks that function to one kind of
        // callback. Nothing is removed until trigger runs.
        std::function<void(engine::Node*, std::function<void()>)> arm;  // arranges for the removal to run
        std::function<void()> trigger;
    };
    const Way ways[] = {
        {"scheduled callback",
         [](engine::Node* n, std::function<void()> remove) {
             // The function is captured by value because the parameter is gone by the time the
             // timer fires. The delay of 0.1 s is 3 frames, so the 5 frames of the trigger pass it
             // and stop well before the 0.5 s of the later callbacks.
             n->scheduleOnce([remove](float) { remove(); }, 0.1f, "k");
         },
         [] { drv::stepFrames(5); }},
        {"call action",
         [](engine::Node* n, std::function<void()> remove) {
             n->runAction(engine::act::sequence({engine::act::delay(0.1f), engine::act::call(remove)}));
         },
         [] { drv::stepFrames(5); }},
        {"remove-self action",
         [](engine::Node* n, std::function<void()>) {
             // Ignores the function it is given: here the action does the removing.
             n->runAction(engine::act::sequence({engine::act::delay(0.1f), engine::act::removeSelf()}));
         },
         [] { drv::stepFrames(5); }},
        {"touch listener",
         [](engine::Node* n, std::function<void()> remove) {
             auto l = engine::EventListenerTouch::create();
             l->onTouchBegan = [remove](engine::Touch*) {
                 remove();
                 return true;
             };
             n->addTouchListener(l);
         },
         [] {
             drv::tapPoint({10, 10});
         }},
        {"key listener",
         [](engine::Node* n, std::function<void()> remove) {
             auto l = engine::EventListenerKeyboard::create();
             l->onKeyReleased = [remove](engine::KeyCode) { remove(); };
             n->addKeyboardListener(l);
         },
         [] { drv::pressKey(engine::KeyCode::Back); }},
    };
    for (const Way& way : ways) {
        std::weak_ptr<engine::Node> watch;
        int laterCalls = 0;
        {
            // The inner scope drops this reference, leaving the scene as the owner. Otherwise the
            // weak pointer could not expire when the node is removed.
            auto node = engine::Node::create();
            node->setContentSize({100, 100});
            scene->addChild(node);
            engine::Node* raw = node.get();
            // Captures the raw pointer on purpose. A shared one held by the node's own callback
            // would keep the node alive and hide whether the engine protects it during the call.
            way.arm(raw, [raw] { raw->removeFromParent(); });
            // Its other callbacks, which must never run once it is gone.
            raw->schedule([&laterCalls](float) { ++laterCalls; }, 0.5f, "later");
            raw->runAction(engine::act::sequence({engine::act::delay(0.5f), engine::act::call([&] { ++laterCalls; })}));
            watch = node;
        }
        way.trigger();
        // Checked before any further frame, so the node has to be freed by the time the trigger
        // returns, not at some later point.
        EXPECT_TRUE(watch.expired()) << way.name;
        EXPECT_EQ(scene->getChildrenCount(), 0u) << way.name;
        // One second, well past the 0.5 s at which the timer and the action would have fired.
        drv::stepFrames(30);
        EXPECT_EQ(laterCalls, 0) << way.name;
    }
}

// A child someone else still holds outlives its parent: it must not point at it afterwards,
// and can be given a new parent.
TEST_F(NodeTreeTest, ChildOutlivingItsParentForgetsIt) {
    auto parent = engine::Node::create();
    auto child = engine::Node::create();
    parent->addChild(child);
    ASSERT_EQ(child->getParent(), parent.get());
    // Drops the last reference to the parent, so it is destroyed here while the test still holds
    // the child.
    parent.reset();
    EXPECT_EQ(child->getParent(), nullptr);
    // Works only because the old parent was forgotten: a node that still has a parent is refused
    // by addChild.
    scene->addChild(child);
    EXPECT_EQ(child->getParent(), scene.get());
    EXPECT_EQ(child->getScene(), scene.get());
}

TEST_F(NodeTreeTest, CallbacksOfANodeRemovedEarlierInTheSameFrameNeverRun) {
    auto victim = engine::Node::create();
    auto killer = engine::Node::create();
    scene->addChild(killer);
    scene->addChild(victim);
    int victimRuns = 0;
    // Both fire on the same frame; the killer was scheduled first, so runs first.
    killer->scheduleOnce([&](float) { victim->removeFromParent(); }, 0.1f, "kill");
    victim->scheduleOnce([&](float) { ++victimRuns; }, 0.1f, "run");
    // A second route to the same frame: the removal must stop the victim's due action as well as
    // its due timer.
    victim->runAction(engine::act::sequence({engine::act::delay(0.1f), engine::act::call([&] { ++victimRuns; })}));
    drv::stepFrames(10);
    EXPECT_EQ(victimRuns, 0);
    // The test still holds the victim, so it can be asked. Removal with cleanup has deleted its
    // timer and action, not merely paused them.
    EXPECT_FALSE(victim->isScheduled("run"));
    EXPECT_EQ(victim->getNumberOfRunningActions(), 0u);
}

TEST_F(NodeTreeTest, NodeTakenOutWithoutCleanupWaitsAndCarriesOnWhenBack) {
    auto node = engine::Node::create();
    scene->addChild(node);
    int ticks = 0;
    // An interval of 0 means once per frame, so ticks counts the frames during which the node was
    // running.
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    node->runAction(engine::act::moveBy(1.0f, {30, 0}));
    drv::stepFrames(15);
    ASSERT_EQ(ticks, 15);
    // Passing false skips the cleanup: the timer and the half-finished move stay with the node but
    // stand still while it is out of the tree.
    node->removeFromParent(false);
    EXPECT_FALSE(node->isRunning());
    drv::stepFrames(30);
    EXPECT_EQ(ticks, 15);
    // 15 of the 30 frames of a one-second move by 30 have passed, so x is 15 and the frames spent
    // outside add nothing.
    EXPECT_NEAR(node->getPositionX(), 15, 1e-3);
    scene->addChild(node);
    drv::stepFrames(15);
    EXPECT_EQ(ticks, 30);
    // The second 15 frames finish the move. The pause did not count towards its duration, and the
    // finished action is gone from the node.
    EXPECT_EQ(node->getPositionX(), 30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A call the tree refuses leaves it as it was and says why, once, however often it comes.
TEST_F(NodeTreeTest, RefusedCallsLeaveTheTreeAloneAndSayWhyOnce) {
    std::vector<std::string> warnings;
    // Which warnings were already given is remembered globally, so without this an earlier test
    // could have used one of them up.
    engine::clearWarnedOnce();
    engine::setLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warn) warnings.emplace_back(line);
    });
    auto parent = engine::Node::create();
    parent->setTag(1);
    auto child = engine::Node::create();
    child->setTag(2);
    auto stranger = engine::Node::create();
    stranger->setTag(3);
    scene->addChild(parent);
    parent->addChild(child, 0, 2);
    // Three rounds of five refused calls make 15 refusals, but only the first of each kind may
    // warn.
    for (int i = 0; i < 3; ++i) {
        parent->addChild(child, 5, 2);              // already there
        parent->removeChild(stranger.get(), true);  // not a child
        parent->reorderChild(stranger.get(), 4);
        parent->addChild(nullptr, 0, 9);
        engine::Director::instance().replaceScene(nullptr);
    }
    parent->removeChildByTag(42);  // "remove it if it is there": nothing to say
    // Has to come before the assertions: the sink refers to a local vector, and a failed ASSERT
    // leaves the function at once.
    engine::setLogSink(nullptr);

    ASSERT_EQ(parent->getChildren().size(), 1u);
    // Still 0 although the refused addChild asked for 5: adding a present child again does not
    // reorder it.
    EXPECT_EQ(child->getLocalZOrder(), 0);
    EXPECT_EQ(stranger->getParent(), nullptr);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), scene.get());
    // Five also proves that removing the unknown tag 42 said nothing. The warnings stand in the
    // order of the calls in the first round, which the indexes below depend on.
    ASSERT_EQ(warnings.size(), 5u) << "each refusal once";
    EXPECT_NE(warnings[0].find("already a child"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("(tag 3) is not a child of"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("reorderChild"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("no node to add"), std::string::npos) << warnings[3];
    EXPECT_NE(warnings[4].find("replaceScene: no scene"), std::string::npos) << warnings[4];
}

}  // namespace
}  // namespace coretest
