// Touch and key dispatch: priorities, swallowing, claiming, nodes that are not running.
#include "engine/core/Events.h"
#include "engine/scene/Menu.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

// Exercises the event dispatcher from outside: tests hang listeners on scene nodes, or on the
// dispatcher itself, send touches or keys through drv, and compare what was heard. Most listeners
// come from recording(), which appends the listener's name and the touch phase to one shared
// vector. That vector therefore shows both who was reached and in which order. Nodes made by
// child() are already in the scene, so their listeners are live at once; a node that must stay
// silent is created or removed by hand.
class EventsTest : public CoreTest {
protected:
    // A listener that records its name for each phase it hears.
    std::shared_ptr<engine::EventListenerTouch> recording(const std::string& name, bool claim, bool swallow) {
        auto l = engine::EventListenerTouch::create();
        l->setSwallowTouches(swallow);
        // The value returned here is the claim. A listener that returns false records this one
        // entry and hears neither the moves nor the end of that touch.
        l->onTouchBegan = [this, name, claim](engine::Touch*) {
            heard.push_back(name + " began");
            return claim;
        };
        l->onTouchMoved = [this, name](engine::Touch*) { heard.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](engine::Touch*) { heard.push_back(name + " ended"); };
        return l;
    }
    std::shared_ptr<engine::Node> child() {
        auto n = engine::Node::create();
        scene->addChild(n);
        return n;
    }
    std::vector<std::string> heard;
};

TEST_F(EventsTest, FixedPrioritiesSurroundTheSceneGraph) {
    auto node = child();
    // The listeners are added out of order on purpose, so the result can only come from the
    // priorities. Negative numbers go first in ascending order, then the listener added without a
    // priority at its place in the scene graph, then the positive ones. Nobody claims or swallows,
    // so the touch reaches all five.
    node->addTouchListener(recording("graph", false, false));
    node->addTouchListener(recording("+3", false, false), 3);
    node->addTouchListener(recording("-1", false, false), -1);
    node->addTouchListener(recording("+1", false, false), 1);
    director().events().addTouchListener(recording("-5 (no node)", false, false), -5);
    drv::touchDown({1, 1});
    EXPECT_EQ(heard,
              (std::vector<std::string>{"-5 (no node) began", "-1 began", "graph began", "+1 began", "+3 began"}));
}

// The modal dimmer of every window: a swallowing listener at priority -1 that claims all.
TEST_F(EventsTest, SwallowingPriorityMinusOneListenerBlocksEverythingBelowIt) {
    int activations = 0;
    auto item = engine::MenuItemSprite::create(engine::Node::create(), nullptr,
                                               [&](engine::MenuItem*) { ++activations; });
    item->setContentSize({200, 200});
    item->setPosition(100, 100);
    scene->addChild(engine::Menu::create({item}));
    auto below = child();
    below->setLocalZOrder(-1);  // behind the menu
    below->addTouchListener(recording("scene graph", true, false));
    below->addTouchListener(recording("fixed 1", true, false), 1);

    auto dimmer = engine::LayerColor::create({0, 0, 0, 90});
    dimmer->addTouchListener(recording("dimmer", true, true), -1);
    scene->addChild(dimmer, 100);
    // A tap is a touch down and up with no move between, hence two entries for the dimmer.
    // Priority -1 runs before the scene graph, so the swallowed touch reaches neither the menu nor
    // the two listeners on `below`.
    drv::tapPoint({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"dimmer began", "dimmer ended"}));
    EXPECT_EQ(activations, 0);

    heard.clear();
    dimmer->removeFromParent();  // closing the window lets touches through again
    drv::tapPoint({100, 100});
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{}));  // the menu swallowed it: it is in front
    // With z 10 `below` is asked before the menu. It claims but does not swallow, so the menu
    // still gets the tap and activations goes to 2. The menu then swallows it, which is why "fixed
    // 1", coming after the scene graph, stays silent.
    below->setLocalZOrder(10);                       // now in front, claiming without swallowing
    drv::tapPoint({100, 100});
    EXPECT_EQ(heard, (std::vector<std::string>{"scene graph began", "scene graph ended"}));
    EXPECT_EQ(activations, 2);
}

TEST_F(EventsTest, OnlyAClaimingSwallowerStopsTheTouch) {
    auto front = child(), back = child();
    back->setLocalZOrder(-1);
    // Swallowing takes effect only together with a claim: this listener has the flag set but
    // returns false, so the touch travels on. The next one claims without the flag, so `last` is
    // asked too and both follow the touch.
    front->addTouchListener(recording("declines", false, true));
    back->addTouchListener(recording("claims", true, false));
    auto last = child();
    last->setLocalZOrder(-2);
    last->addTouchListener(recording("last", true, false));
    drv::touchDown({5, 5});
    drv::touchMove({6, 6});
    drv::touchUp({6, 6});
    // Each phase goes round all claimers before the next phase starts, so the entries are
    // interleaved by phase and not grouped by listener.
    EXPECT_EQ(heard, (std::vector<std::string>{"declines began", "claims began", "last began", "claims moved",
                                               "last moved", "claims ended", "last ended"}));
}

TEST_F(EventsTest, ListenerOfANodeThatIsNotRunningHearsNothing) {
    auto detached = engine::Node::create();
    // Registering on a node outside the scene is allowed, with or without a fixed priority, but
    // nothing is delivered until the node runs.
    detached->addTouchListener(recording("detached", true, false));
    detached->addTouchListener(recording("detached fixed", true, false), -3);
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode) { heard.push_back("key"); };
    detached->addKeyboardListener(keys);
    auto parked = child();
    parked->addTouchListener(recording("parked", true, false));
    parked->removeFromParent(false);  // out of the scene but not cleaned up
    drv::tapPoint({1, 1});
    drv::pressKey(engine::KeyCode::Back);
    EXPECT_TRUE(heard.empty());

    // Entering the scene is enough to wake the listener added earlier; it is not registered again.
    // Only the second key press is heard, so the first was dropped and not queued.
    scene->addChild(detached);
    drv::pressKey(engine::KeyCode::Back);
    EXPECT_EQ(heard, (std::vector<std::string>{"key"}));
}

TEST_F(EventsTest, BackKeyReachesKeyboardListeners) {
    auto node = child();
    std::vector<engine::KeyCode> released;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](engine::KeyCode k) { released.push_back(k); };
    node->addKeyboardListener(keys);
    drv::pressKey(engine::KeyCode::Back);
    ASSERT_EQ(released.size(), 1u);
    // Pins the numeric value of the enumerator, so renumbering KeyCode fails here.
    EXPECT_EQ(static_cast<int>(released[0]), 6);
    node->removeFromParent();  // cleanup takes the listener away
    drv::pressKey(engine::KeyCode::Back);
    EXPECT_EQ(released.size(), 1u);
}

TEST_F(EventsTest, TouchCarriesItsLocationsAndRemovalMidTouchEndsIt) {
    auto node = child();
    engine::Vec2 start, previous, location;
    auto l = engine::EventListenerTouch::create();
    // The claim is needed: without it the move and end callbacks would not be called, and the
    // empty `heard` at the end would prove nothing.
    l->onTouchBegan = [](engine::Touch*) { return true; };
    l->onTouchMoved = [&](engine::Touch* t) {
        start = t->getStartLocation();
        previous = t->getPreviousLocation();
        location = t->getLocation();
    };
    l->onTouchEnded = [&](engine::Touch*) { heard.push_back("ended"); };
    node->addTouchListener(l);
    drv::touchDown({10, 10});
    drv::touchMove({20, 15});
    drv::touchMove({30, 40});
    EXPECT_EQ(start, engine::Vec2(10, 10));
    // Previous means the point of the last event, not the start: after (10, 10), (20, 15) and (30,
    // 40) it is (20, 15), while the start stays (10, 10).
    EXPECT_EQ(previous, engine::Vec2(20, 15));
    EXPECT_EQ(location, engine::Vec2(30, 40));
    // The touch is claimed and still down here. Removing the node drops its listener from the
    // touch, so lifting the finger reports no end to it.
    node->removeFromParent();
    drv::touchUp({30, 40});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace coretest
