// The frame-animation action: shows an animation's sprite frames in turn on a sprite.
#include <algorithm>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Turns progress t into a frame index and touches the sprite only when that index changes. On a
// target that is not a Sprite, sprite_ is null and update() does nothing.
class Animate final : public IntervalAction {
public:
    // The base is initialised before animation_, so the duration is read before the pointer is
    // moved from. A null animation gives a duration of 0.
    explicit Animate(std::shared_ptr<Animation> animation)
        : IntervalAction(animation ? animation->duration() : 0), animation_(std::move(animation)) {}

    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        sprite_ = dynamic_cast<Sprite*>(target);
        original_ = sprite_ ? sprite_->getSpriteFrame() : nullptr;
        shown_ = -1;
    }
    void update(float t) override {
        if (!sprite_ || !animation_ || animation_->frames.empty()) return;
        if (t >= 1 && animation_->restoreOriginalFrame) {
            restore();
            return;
        }
        const auto& frames = animation_->frames;
        // A loops value of 0 counts as 1, so total is never 0 here. With 4 frames and 2 loops
        // total is 8: t = 0.55 gives k = 4, index 0 of the second loop, and t = 1 is capped to k =
        // 7, index 3.
        const std::size_t total = frames.size() * std::max(1u, animation_->loops);
        // Frame k shows from k/total to (k+1)/total; the last stays up at the end.
        const std::size_t k = std::min(total - 1, static_cast<std::size_t>(t * static_cast<float>(total)));
        const int index = static_cast<int>(k % frames.size());
        if (index != shown_ && frames[index]) {
            sprite_->setSpriteFrame(frames[index]);
            shown_ = index;
        }
    }
    void stop() override {
        // Puts the original frame back when cut short; must come before sprite_ is cleared,
        // because restore() needs it.
        if (target_ && animation_ && animation_->restoreOriginalFrame && !isDone()) restore();
        sprite_ = nullptr;
        IntervalAction::stop();
    }
    ActionPtr clone() const override {
        auto c = std::make_shared<Animate>(animation_);
        c->setTag(tag_);
        return c;
    }

private:
    void restore() {
        if (sprite_ && original_) sprite_->setSpriteFrame(original_);
        // No index is -1, so the next update() sets its frame again.
        shown_ = -1;
    }
    std::shared_ptr<Animation> animation_;
    Sprite* sprite_ = nullptr;
    SpriteFramePtr original_;
    int shown_ = -1;
};

}  // namespace

namespace act {
ActionPtr animate(const std::shared_ptr<Animation>& animation) { return std::make_shared<Animate>(animation); }
}  // namespace act

}  // namespace engine
