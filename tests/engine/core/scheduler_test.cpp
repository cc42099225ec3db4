// Per-frame updates and keyed schedules.
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

class SchedulerTest : public CoreTest {};

// Frame numbers (1-based) on which a callback ran.
std::vector<int> firings(engine::Node& node, float interval, unsigned repeat, float delay, int frames) {
    std::vector<int> at;
    int frame = 0;
    // The callback reads the loop's counter by reference, and the loop sets it before each step,
    // so a firing is stored under the frame that caused it.
    node.schedule([&](float) { at.push_back(frame); }, interval, repeat, delay, "timer");
    for (frame = 1; frame <= frames; ++frame) drv::stepFrames(1);
    // The callback refers to local variables of this function, so it must be gone before they are.
    node.unschedule("timer");
    return at;
}

TEST_F(SchedulerTest, KeyedScheduleFiresOnItsTimes) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        std::vector<int> expected;
    };
    const unsigned kEver = engine::Node::kRepeatForever;
    // The repeat count is the number of firings after the first, so 2 gives three. A delay takes
    // the place of the first interval: 0.2 s is frame 6, then 9 and 12. At 0.02 s, frame 2 ends at
    // about 0.067 s and owes the firings for 0.04 and 0.06, hence the double 2.
    const Case cases[] = {
        {"every frame", 0, kEver, 0, 4, {1, 2, 3, 4}},
        {"every 0.1 s", 0.1f, kEver, 0, 10, {3, 6, 9}},
        {"0.5 s, twice more", 0.5f, 2, 0, 90, {15, 30, 45}},
        {"once after 0.2 s", 0, 0, 0.2f, 30, {6}},
        {"delay then every 0.1 s", 0.1f, 2, 0.2f, 30, {6, 9, 12}},
        {"interval shorter than a frame catches up", 0.02f, 3, 0, 3, {1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        auto node = engine::Node::create();
        scene->addChild(node);
        EXPECT_EQ(firings(*node, c.interval, c.repeat, c.delay, c.frames), c.expected) << c.name;
        node->removeFromParent();
    }
}

TEST_F(SchedulerTest, ScheduleFiresAtItsIntervalAndNeverAfterUnschedule) {
    auto node = engine::Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 1.0f, "tick");
    EXPECT_TRUE(node->isScheduled("tick"));
    // One second is 30 frames, so the timer must still be silent after 29.
    drv::stepFrames(29);
    EXPECT_EQ(runs, 0);
    drv::stepFrames(1);
    EXPECT_EQ(runs, 1);
    drv::stepSeconds(99);
    EXPECT_EQ(runs, 100);  // the leftover carries: no drift over 3000 frames
    node->unschedule("tick");
    EXPECT_FALSE(node->isScheduled("tick"));
    drv::stepSeconds(5);
    EXPECT_EQ(runs, 100);
}

TEST_F(SchedulerTest, OneShotIsNoLongerScheduledAfterItRuns) {
    auto node = engine::Node::create();
    scene->addChild(node);
    node->scheduleOnce([](float) {}, 0.1f, "once");
    drv::stepFrames(3);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbackMayUnscheduleOrRescheduleItsOwnKey) {
    auto node = engine::Node::create();
    scene->addChild(node);
    int first = 0, second = 0;
    node->schedule(
        [&](float) {
            ++first;
            // Replacing the running callback must not destroy it mid-call (the sanitizers watch).
            node->schedule([&](float) { ++second; }, 0.5f, "k");
        },
        0.1f, "k");
    drv::stepFrames(3);
    EXPECT_EQ(first, 1);
    // Fifteen frames are the replacement's 0.5 s. The old callback would have fired five more
    // times by then had it survived.
    drv::stepFrames(15);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // An interval of 0 fires on the next frame, where the callback takes away its own key while
    // running.
    node->schedule([&](float) { node->unschedule("k"); }, 0, "k");
    drv::stepFrames(2);
    EXPECT_FALSE(node->isScheduled("k"));
}

// Writes its name to a shared log on each update. The log pointer starts out null and must be set
// before the first update.
class Ticker : public engine::Node {
public:
    std::vector<std::string>* log = nullptr;
    void update(float dt) override {
        EXPECT_FLOAT_EQ(dt, drv::kFrame);
        log->push_back("update " + getName());
    }
};

TEST_F(SchedulerTest, UpdatesRunInScheduledOrderBeforeKeyedCallbacks) {
    std::vector<std::string> log;
    auto a = engine::make<Ticker>(), b = engine::make<Ticker>();
    a->setName("a");
    b->setName("b");
    a->log = b->log = &log;
    scene->addChild(a);
    scene->addChild(b);
    a->schedule([&](float) { log.push_back("keyed a"); }, 0, "k");
    // Updates are requested for b before a, against their order in the scene, and the keyed
    // callback was registered before either. The expected log therefore follows neither the tree
    // nor plain registration order.
    b->scheduleUpdate();
    a->scheduleUpdate();
    a->scheduleUpdate();  // twice is once
    drv::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update b", "update a", "keyed a"}));
    b->unscheduleUpdate();
    log.clear();
    drv::stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update a", "keyed a"}));
}

TEST_F(SchedulerTest, TimersOfANodeOutsideTheSceneWait) {
    auto node = engine::Node::create();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, 0.5f, "k");
    drv::stepSeconds(2);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(node->isScheduled("k"));
    scene->addChild(node);
    // The 2 s spent outside the scene do not count: a full 0.5 s, or 15 frames, is needed from
    // here, and there is one run rather than a burst of missed ones.
    drv::stepFrames(15);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace coretest
