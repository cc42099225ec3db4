#pragma once
// Actions change a node over time, stepped by the frame's dt. An interval action of
// duration d, stepped at 1/30 s, finishes on the frame where its elapsed time reaches d
// and leaves its target exactly at the end value. Time left over on that frame carries into
// whatever follows it in a sequence or repeat, so chains stay in step with the frame clock.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;
    // Called when the action starts on `target` (each repetition restarts it).
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances by dt.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Once done: the part of the last step's dt beyond the action's end (sequences and repeats
    // hand it to the next part). It may be a hair below zero when float steps just miss the end.
    virtual float getLeftover() const { return 0; }
    virtual void stop() { target_ = nullptr; }
    // A fresh copy that can run on another node (sequences and repeats clone their parts).
    virtual ActionPtr clone() const = 0;
    virtual float getDuration() const { return 0; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    Node* getTarget() const { return target_; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

// Timed actions: update(t) with t in 0..1.
class IntervalAction : public Action {
public:
    // Steps of 1/30 s summed in floats miss a whole duration by a few ulps; an action counts
    // as finished within this much of its end.
    static constexpr double kTimeEpsilon = 1e-5;

    explicit IntervalAction(float duration) : duration_(duration > 0 ? duration : 0) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return started_ && elapsed_ >= duration_ - kTimeEpsilon; }
    float getLeftover() const override { return isDone() ? static_cast<float>(elapsed_ - duration_) : 0; }
    float getDuration() const override { return duration_; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // t runs from 0 to exactly 1 (given on the finishing step).
    virtual void update(float t) = 0;

protected:
    float duration_;
    double elapsed_ = 0;
    bool started_ = false;
};

// One-shot actions: done on their first step.
class InstantAction : public Action {
public:
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float getLeftover() const override { return leftover_; }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        done_ = false;
    }
    virtual void execute() = 0;

protected:
    bool done_ = false;
    float leftover_ = 0;
};

struct Animation;  // engine/action/Animation.h

// Factories. Durations in seconds; angles in degrees, clockwise; opacity 0..255.
namespace act {
ActionPtr moveTo(float duration, Vec2 position);
ActionPtr moveBy(float duration, Vec2 delta);
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps);
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps);
ActionPtr bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end);
ActionPtr bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end);
ActionPtr scaleTo(float duration, float scale);
ActionPtr scaleTo(float duration, float scaleX, float scaleY);
ActionPtr scaleBy(float duration, float scale);
ActionPtr rotateTo(float duration, float degrees);
ActionPtr rotateBy(float duration, float degrees);
ActionPtr tintTo(float duration, Color3B colour);
ActionPtr tintBy(float duration, int dr, int dg, int db);
ActionPtr fadeTo(float duration, std::uint8_t opacity);
ActionPtr fadeIn(float duration);
ActionPtr fadeOut(float duration);
ActionPtr blink(float duration, int times);
ActionPtr progressTo(float duration, float percent);  // target must be a ProgressBar
ActionPtr progressFromTo(float duration, float fromPercent, float toPercent);
ActionPtr animate(const std::shared_ptr<Animation>& animation);  // target must be a Sprite
ActionPtr delay(float duration);

ActionPtr call(std::function<void()> fn);
ActionPtr show();
ActionPtr hide();
ActionPtr toggleVisibility();
ActionPtr flipX(bool flipped);
ActionPtr flipY(bool flipped);
ActionPtr place(Vec2 position);
ActionPtr removeSelf();

ActionPtr sequence(std::vector<ActionPtr> actions);
ActionPtr spawn(std::vector<ActionPtr> actions);  // runs all at once; lasts as long as the longest
ActionPtr repeat(ActionPtr action, unsigned times);
ActionPtr repeatForever(ActionPtr action);
ActionPtr tagged(ActionPtr action, int tag);  // sets the tag and returns the action
}  // namespace act

}  // namespace engine
