/*
 * Only works out positions and draws random numbers: enter returns a placed sprite with its
 * target, stroll returns an offset, and the caller adds the sprite and moves it.
 */
#include "game/stage/SoulWalk.h"

#include "engine/base/Format.h"
#include "engine/base/Random.h"

namespace soulwalk {
namespace {

constexpr int kLowestRow = 250;  // souls come in at a height in [0, 250)
constexpr float kHighest = 270;  // a stroll never takes one above this

}  // namespace

Entrance enter(const engine::Node& stage, int area) {
    Entrance in;
    in.soul = engine::Sprite::create(engine::format("tamashi%02d_1.png", area));
    auto& soul = *in.soul;
    soul.setName(engine::format("soul%02d.png", area));
    const float y = static_cast<float>(engine::Random::below(kLowestRow));
    const bool fromLeft = engine::Random::below(2) == 0;
    const float width = stage.getContentSize().width;
    const float soulWidth = soul.getContentSize().width;
    float targetX = 0;
    if (fromLeft) {
        soul.setFlippedX(true);
        soul.setAnchorPoint({1.0f, 0.0f});
        soul.setPosition(stage.getPositionX(), y);
        // The anchor is the soul's right edge, so adding its width keeps it wholly inside: with a
        // stage 640 wide and a soul 80 wide, the target lies from 80 to 399.
        targetX = static_cast<float>(engine::Random::below(static_cast<int>(width * 0.5f))) + soulWidth;
    } else {
        soul.setAnchorPoint({0.0f, 0.0f});
        soul.setPosition(stage.getPositionX() + width, y);
        targetX = width - static_cast<float>(engine::Random::below(static_cast<int>(width * 0.5f + soulWidth)));
    }
    in.target = {targetX, y};
    return in;
}

engine::Vec2 stroll(const engine::Sprite& soul) {
    const float dx = static_cast<float>(engine::Random::below(400) - 200);
    float dy = static_cast<float>(engine::Random::below(40) - 20);
    // Only a climb is flattened: from 260 a step of 15 would reach 275 and becomes 0, while steps
    // down pass unchanged.
    if (dy > 0 && soul.getPositionY() + dy > kHighest) dy = 0;
    return {dx, dy};
}

}  // namespace soulwalk
