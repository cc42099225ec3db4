// Frame cost of 500 nodes that each run an action (the goal: under 0.5 ms a frame).
#include <benchmark/benchmark.h>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"

namespace {

constexpr int kNodes = 500;

// A scene of 500 nodes, each moving back and forth for ever (a sequence in a repeat).
std::shared_ptr<engine::Scene> busyScene() {
    engine::testing::setUpHeadless();
    auto scene = engine::Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        auto node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 1136));
        node->runAction(engine::act::repeatForever(
            engine::act::sequence({engine::act::moveBy(0.5f, {20, 10}), engine::act::rotateBy(0.3f, 90),
                                   engine::act::moveBy(0.5f, {-20, -10})})));
        scene->addChild(node);
    }
    engine::Director::instance().runWithScene(scene);
    return scene;
}

// Only the action manager's step.
void BM_ActionsUpdate500Nodes(benchmark::State& state) {
    auto scene = busyScene();
    auto& actions = engine::Director::instance().actions();
    for (auto _ : state) actions.update(engine::testing::kFrame);
    state.SetItemsProcessed(state.iterations() * kNodes);
    engine::testing::tearDown();
}
BENCHMARK(BM_ActionsUpdate500Nodes)->Unit(benchmark::kMicrosecond);

// A whole frame with the null renderer: queue, scheduler, actions, tree visit.
void BM_Frame500NodesNullRenderer(benchmark::State& state) {
    auto scene = busyScene();
    for (auto _ : state) engine::Director::instance().mainLoop(engine::testing::kFrame);
    state.SetItemsProcessed(state.iterations() * kNodes);
    engine::testing::tearDown();
}
BENCHMARK(BM_Frame500NodesNullRenderer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
