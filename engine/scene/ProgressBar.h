#pragma once
#include "engine/scene/Sprite.h"

namespace engine {

// A bar that shows part of a sprite: percentage 0..100, filling from `midpoint` in the
// directions of `barChangeRate` (bar type) or around the centre (radial).
class ProgressBar : public Node {
public:
    enum class Type { Bar, Radial };
    static std::shared_ptr<ProgressBar> create(const std::shared_ptr<Sprite>& sprite);
    void setType(Type t) { type_ = t; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0, 0}, rate_{1, 0};
    float percent_ = 0;
};

}  // namespace engine
