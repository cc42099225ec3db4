#pragma once
// Frame animation data: sprite frames shown in turn, `delayPerUnit` seconds each.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

struct Animation {
    std::vector<SpriteFramePtr> frames;
    float delayPerUnit = 0.1f;
    unsigned loops = 1;
    bool restoreOriginalFrame = false;
    float duration() const { return frames.size() * delayPerUnit * loops; }

    // From frame names in the sprite-frame cache; missing names are logged and skipped.
    static std::shared_ptr<Animation> fromFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops = 1);
};

}  // namespace engine
