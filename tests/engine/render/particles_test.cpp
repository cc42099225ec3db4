// Particle systems from property lists, stepped frame by frame under the null renderer.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

// Runs particle systems from property lists written on the spot, and checks how they emit, end and
// leave the scene. The helper splices a duration and a picture name into one fixed list: at most
// 20 particles, each living 0.3 seconds, with a duration of -1 for an endless system. The fixture
// sets a fake clock and starts an empty scene; the tests add their systems to it and step frames.
// The waits are chosen against the duration and the 0.3 second lifespan, so changing either means
// working them out again.
std::string particleFile(float duration, const char* texture) {
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>maxParticles</key><integer>20</integer>
  <key>duration</key><real>)") +
           std::to_string(duration) + R"(</real>
  <key>emitterType</key><integer>0</integer>
  <key>particleLifespan</key><real>0.3</real>
  <key>startParticleSize</key><real>16</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>speed</key><real>50</real><key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
  <key>gravityy</key><real>-100</real>
  <key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>
  <key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
  <key>textureFileName</key><string>)" +
           texture + R"(</string>
</dict></plist>)";
}

class ParticlesTest : public rendertest::NullRenderTest {
protected:
    void SetUp() override {
        NullRenderTest::SetUp();
        engine::Clock::setFake(1'700'000'000);
        rendertest::writePicture(dir.file("spark.png"), 8, 8, [](int, int) { return engine::Color4B(); });
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::testing::stepFrames(1);
    }
    void TearDown() override {
        // The fake clock is static state, so it has to be cleared here or it would leak into later
        // tests.
        engine::Clock::clearFake();
        NullRenderTest::TearDown();
    }
    std::shared_ptr<engine::Scene> scene;
};

TEST_F(ParticlesTest, EmitsForItsDurationThenRemovesItselfWhenTheLastParticleDies) {
    testsupport::writeFile(dir.file("burst.plist"), particleFile(0.5f, "spark.png"));
    auto system = engine::ParticleSystem::create("burst.plist");
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system, 42, 42);
    engine::testing::stepSeconds(0.2f);
    EXPECT_GT(system->getParticleCount(), 5u);
    EXPECT_LE(system->getParticleCount(), 20u);
    // Drawn as one batch of quads.
    EXPECT_EQ(engine::Director::instance().getRenderer()->quadsLastFrame(), int(system->getParticleCount()));
    // 0.6 seconds in all: emission ended at 0.5, but a particle born just before that lives until
    // about 0.8.
    engine::testing::stepSeconds(0.4f);
    EXPECT_FALSE(system->isActive());
    EXPECT_NE(scene->getChildByTag(42), nullptr);  // the last particles still fly
    // At 1.0 second the last particle is past its lifespan, so the system has taken itself out of
    // the scene.
    engine::testing::stepSeconds(0.4f);
    EXPECT_EQ(scene->getChildByTag(42), nullptr);
    EXPECT_TRUE(system->isFinished());
}

TEST_F(ParticlesTest, EndlessSystemKeepsGoingAndStopsOnRequest) {
    testsupport::writeFile(dir.file("loop.plist"), particleFile(-1, "spark.png"));
    auto system = engine::ParticleSystem::create("loop.plist");
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system, 0, 7);
    // Many lifespans long, so the particles counted below come from continued emission and not
    // from the first ones.
    engine::testing::stepSeconds(5);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 10u);
    system->stopSystem();
    // Longer than the 0.3 second lifespan: the particles left at the stop die out, and only then
    // is the system removed.
    engine::testing::stepSeconds(0.5f);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticlesTest, MissingFileOrPictureIsReportedAndNeverCrashes) {
    testsupport::writeFile(dir.file("nopic.plist"), particleFile(0.2f, "gone.png"));
    auto noPicture = engine::ParticleSystem::create("nopic.plist");
    auto noFile = engine::ParticleSystem::create("none.plist");
    noFile->setAutoRemoveOnFinish(true);
    scene->addChild(noPicture);
    scene->addChild(noFile, 0, 9);
    EXPECT_TRUE(noFile->isFinished());
    engine::testing::stepFrames(3);
    EXPECT_EQ(scene->getChildByTag(9), nullptr);
    EXPECT_GT(noPicture->getParticleCount(), 0u);  // simulated, drawn as nothing
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(engine::missingAssets(), (std::set<std::string>{"file: none.plist", "picture: gone.png"}));
}

}  // namespace
