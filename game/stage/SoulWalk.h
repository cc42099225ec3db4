#pragma once
// How a soul walks on the grave stage: it comes in from one side to a random spot, then
// strolls from there. The stage's own souls (MainLayer) and the footer's wanderers share it;
// each keeps its own pace and animation.
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Sprite.h"

namespace soulwalk {

struct Entrance {
    std::shared_ptr<engine::Sprite> soul;  // already placed just outside the stage
    engine::Vec2 target;                   // where it walks in to, in the stage's coordinates
};

// A soul of area `area` (its "tamashi%02d_1.png" frame, named "soul%02d.png"), off the left or
// the right edge of `stage` at a random height. Draws the height, the side and the target.
Entrance enter(const engine::Node& stage, int area);

// A stroll from where `soul` stands: up to 200 to either side, up to 20 up or down, never
// above the stage's top row of souls. Draws the two distances.
engine::Vec2 stroll(const engine::Sprite& soul);

}  // namespace soulwalk
