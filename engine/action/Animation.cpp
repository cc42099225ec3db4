/*
 * Builds an Animation by looking up each name in the director's sprite-frame cache, so the result,
 * and with it duration(), covers only the frames found and can be empty.
 */
#include "engine/action/Animation.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"

namespace engine {

std::shared_ptr<Animation> Animation::fromFrameNames(const std::vector<std::string>& names, float delay,
                                                     unsigned loops) {
    auto animation = std::make_shared<Animation>();
    animation->delayPerUnit = delay;
    animation->loops = loops;
    auto& cache = Director::instance().spriteFrames();
    for (const auto& name : names) {
        // Frames keep the order of names, and a name given twice is shown twice.
        if (auto frame = cache.getSpriteFrameByName(name)) animation->frames.push_back(std::move(frame));
        else logMissing("frame", name);
    }
    return animation;
}

}  // namespace engine
