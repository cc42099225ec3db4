/*
 * Scales a picture by the smallest of width ratio, height ratio and enlargement cap: 2048 x 2048
 * into 80 x 80 gives 0.039.
 */
#include "game/housead/LumoAdSlots.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace LumoAdSlots {

float fitScale(engine::Size size, engine::Size slot) {
    if (size.width <= 0 || size.height <= 0) return 1;
    return std::min({slot.width / size.width, slot.height / size.height, kMaxEnlargement});
}

void fit(engine::Node& picture, engine::Size slot) { picture.setScale(fitScale(picture.getContentSize(), slot)); }

}  // namespace LumoAdSlots
