// Ten minutes of play on the null renderer: once every kind of work has come round (the
// routine repeats every two minutes), nothing the engine keeps grows any further: textures,
// nodes (within the spread of random souls), nodes held for release after a frame, and the
// audio call log of a game that has not switched it on.
#include "bench/PlaySetup.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/TextureCache.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;

namespace {

std::size_t countNodes(const engine::Node* node) {
    if (!node) return 0;
    std::size_t n = 1;
    for (const auto& child : node->getChildren()) n += countNodes(child.get());
    return n;
}

class SoakTest : public PlayTest {};

TEST_F(SoakTest, TenMinutesOfPlayKeepEverythingTheEngineHoldsFlat) {
    engine::Audio::instance().setCallLogEnabled(false);  // as the shipped game runs
    playbench::preparePlayer(dir.str());
    startScene();
    auto& director = engine::Director::instance();
    constexpr int kMinute = 30 * 60;
    // The worry event comes first two minutes after the screen is rebuilt (at 110 s), so it
    // has come round, with its own sheet, only by the fifth minute.
    constexpr int kWarmUp = 5 * kMinute;
    std::size_t firstNodes = 0, firstTextures = 0;
    for (int i = 1; i <= 10 * kMinute; ++i) {
        playbench::soakRoutine(i);
        engine::testing::stepFrames(1);
        ASSERT_EQ(director.releasePool().size(), 0u) << "frame " << i;
        const std::size_t textures = director.textures().size();
        if (i <= kWarmUp) firstTextures = std::max(firstTextures, textures);
        else ASSERT_LE(textures, firstTextures) << "minute " << i / kMinute;
        if (i % kMinute != 0) continue;
        // Souls come and go at random: the count at each minute's end stays in the first
        // minutes' band, where a leak of even one node per burst of taps would leave it.
        const std::size_t nodes = countNodes(director.getRunningScene());
        if (i <= kWarmUp) firstNodes = std::max(firstNodes, nodes);
        else EXPECT_LE(nodes, firstNodes + firstNodes / 4) << "minute " << i / kMinute;
    }
    EXPECT_GT(dm->getTotalTaped(), 1000u);
    EXPECT_TRUE(engine::Audio::instance().callLog().empty());
}

}  // namespace
