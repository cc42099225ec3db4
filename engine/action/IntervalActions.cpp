// Timed actions on a node's position, scale, rotation, colour, opacity and visibility.
#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/ProgressBar.h"

namespace engine {
namespace {

// Interpolates one colour or opacity channel and rounds it: from 10 to 20 at t = 0.25 gives 12.5,
// stored as 13. The clamp comes before the narrowing cast, so a t past 1 cannot wrap round: 200 to
// 255 at t = 1.2 gives 266, stored as 255.
std::uint8_t lerpByte(std::uint8_t from, std::uint8_t to, float t) {
    const float v = from + (static_cast<float>(to) - from) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// Gives a concrete action its clone(). Derived must name itself, because the copy is made as that
// exact type; a class derived from MoveBy without its own Cloneable would be cloned as a plain
// MoveBy.
template <class Derived, class Base = IntervalAction>
class Cloneable : public Base {
public:
    using Base::Base;
    ActionPtr clone() const override {
        // The copy also takes start values captured by a run in progress. That does no harm, since
        // the classes here that capture such values do so again in startWithTarget; only the
        // shared running state has to be reset by hand.
        auto c = std::make_shared<Derived>(static_cast<const Derived&>(*this));
        c->target_ = nullptr;
        c->elapsed_ = 0;
        c->started_ = false;
        return c;
    }
};

// Changes nothing on the node; only its duration matters.
class Delay final : public Cloneable<Delay> {
public:
    using Cloneable::Cloneable;
    void update(float) override {}
};

// Position actions stack: if something else moved the node since our last step (another
// move running at the same time), that offset is kept. Without interference the node lands
// exactly on start + delta, or exactly on the given end point for the "to" forms.
class PositionAction : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        // All three begin equal. Later start_ takes in outside movement, previous_ holds the point
        // last written, and originalStart_ stays fixed, so start_ - originalStart_ is the total
        // drift.
        start_ = previous_ = originalStart_ = target->getPosition();
    }

protected:
    // Places the node at start + offset, or (placeAtEnd) exactly on `end` plus any drift.
    void place(Vec2 offset) {
        // Whatever the node moved since our last write is added to the start point. With start 0
        // and delta 100, t = 0.5 writes 50; if another move pushes the node to 60, start_ becomes
        // 10 and t = 0.6 writes 70, not 60.
        start_ += target_->getPosition() - previous_;
        previous_ = start_ + offset;
        target_->setPosition(previous_);
    }
    void placeAtEnd(Vec2 end) {
        // The same drift step as in place(), needed here too so that movement since the last step
        // is not lost. With an end of 100 and a drift of 10 the node lands on 110. Starting from
        // `end` rather than start + delta avoids the rounding of subtracting and adding the start
        // again.
        start_ += target_->getPosition() - previous_;
        previous_ = end + (start_ - originalStart_);
        target_->setPosition(previous_);
    }
    Vec2 start_, previous_, originalStart_;
};

class MoveBy : public Cloneable<MoveBy, PositionAction> {
public:
    MoveBy(float d, Vec2 delta) : Cloneable(d), delta_(delta) {}
    // Needs no special case for the end: at t = 1 the offset is delta_ itself.
    void update(float t) override { place(delta_ * t); }

protected:
    Vec2 delta_;
};

class MoveTo final : public Cloneable<MoveTo, PositionAction> {
public:
    MoveTo(float d, Vec2 end) : Cloneable(d), end_(end) {}
    void startWithTarget(Node* target) override {
        PositionAction::startWithTarget(target);
        // Worked out once per start. Drift goes into start_ afterwards, so delta_ stays valid for
        // the whole run, and a restart from another place gets a new one.
        delta_ = end_ - start_;
    }
    void update(float t) override {
        // A t past 1 also lands on the end point, whereas MoveBy would carry on beyond its delta.
        if (t >= 1) placeAtEnd(end_);
        else place(delta_ * t);
    }

private:
    Vec2 end_, delta_;
};

// Offset from the start point at time t: a straight line along delta with `jumps` equal arcs added
// to y. The arc 4 * f * (1 - f) is 0 at both ends of a hop and 1 in its middle. For delta (100,
// 40), height 30 and 2 jumps, t = 0.25 is the top of the first hop: x = 25, y = 30 + 10 = 40. With
// 0 jumps only the line remains.
Vec2 jumpOffset(Vec2 delta, float height, int jumps, float t) {
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    const float y = height * 4 * frac * (1 - frac) + delta.y * t;
    return {delta.x * t, y};
}

class JumpBy final : public Cloneable<JumpBy, PositionAction> {
public:
    JumpBy(float d, Vec2 delta, float height, int jumps)
        : Cloneable(d), delta_(delta), height_(height), jumps_(jumps) {}
    void update(float t) override {
        // From t = 1 on, the offset is delta_ alone, so a t past 1 does not begin another hop.
        if (t >= 1) place(delta_);
        else place(jumpOffset(delta_, height_, jumps_, t));
    }

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

class JumpTo final : public Cloneable<JumpTo, PositionAction> {
public:
    JumpTo(float d, Vec2 end, float height, int jumps) : Cloneable(d), end_(end), height_(height), jumps_(jumps) {}
    void startWithTarget(Node* target) override {
        PositionAction::startWithTarget(target);
        // The line under the hops is fixed at start, as in MoveTo; outside movement shifts the
        // whole path through start_.
        delta_ = end_ - start_;
    }
    void update(float t) override {
        if (t >= 1) placeAtEnd(end_);
        else place(jumpOffset(delta_, height_, jumps_, t));
    }

private:
    Vec2 end_, delta_;
    float height_;
    int jumps_;
};

// Cubic Bezier from 0 through c1, c2 to `end` (all relative to the start point).
Vec2 bezierAt(Vec2 c1, Vec2 c2, Vec2 end, float t) {
    const float u = 1 - t;
    // The fourth weight, u cubed, belongs to the start point and drops out because that point is
    // 0. At t = 0.5 the weights are 0.375, 0.375 and 0.125, so c1 (0, 80), c2 (80, 80) and end
    // (80, 0) give (40, 60).
    const float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return c1 * b1 + c2 * b2 + end * b3;
}

class BezierBy final : public Cloneable<BezierBy, PositionAction> {
public:
    BezierBy(float d, Vec2 c1, Vec2 c2, Vec2 end) : Cloneable(d), c1_(c1), c2_(c2), end_(end) {}
    // The points are already offsets, so they go to place() unchanged and the same action draws
    // the same curve from wherever it starts.
    void update(float t) override {
        if (t >= 1) place(end_);
        else place(bezierAt(c1_, c2_, end_, t));
    }

private:
    Vec2 c1_, c2_, end_;
};

class BezierTo final : public Cloneable<BezierTo, PositionAction> {
public:
    BezierTo(float d, Vec2 c1, Vec2 c2, Vec2 end) : Cloneable(d), c1_(c1), c2_(c2), end_(end) {}
    void update(float t) override {
        if (t >= 1) placeAtEnd(end_);
        else place(bezierAt(c1_ - originalStart_, c2_ - originalStart_, end_ - originalStart_, t));
    }

private:
    Vec2 c1_, c2_, end_;
};

// Scales to fixed values or, when relative_, by factors of the scale found at start. Each step
// writes an absolute scale, so unlike position actions two of these on one node do not add up.
class ScaleTo final : public Cloneable<ScaleTo> {
public:
    ScaleTo(float d, float sx, float sy, bool relative) : Cloneable(d), endX_(sx), endY_(sy), relative_(relative) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        startX_ = target->getScaleX();
        startY_ = target->getScaleY();
        // endX_ and endY_ are left as given and the goal is worked out anew on each start. A
        // relative factor of 1.5 on a node at scale 2 therefore goes to 3, and a second run goes
        // on to 4.5.
        toX_ = relative_ ? startX_ * endX_ : endX_;
        toY_ = relative_ ? startY_ * endY_ : endY_;
    }
    void update(float t) override {
        if (t >= 1) target_->setScale(toX_, toY_);
        else target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
    }

private:
    float endX_, endY_;
    bool relative_;
    float startX_ = 1, startY_ = 1, toX_ = 1, toY_ = 1;
};

class RotateTo final : public Cloneable<RotateTo> {
public:
    RotateTo(float d, float degrees) : Cloneable(d), end_(degrees) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->getRotation();
        // The short way round.
        diff_ = std::fmod(end_ - start_, 360.0f);
        // fmod keeps the sign of its input and stays within 360 either way, so one correction is
        // enough. From 350 to 10 the difference is -340, which becomes +20; from 10 to 350 it is
        // 340, which becomes -20. A difference of exactly 180 or -180 is kept, so its sign picks
        // the direction.
        if (diff_ > 180) diff_ -= 360;
        if (diff_ < -180) diff_ += 360;
    }
    // The last step writes end_ as given, because the path can reach the same angle under another
    // number: 350 + 20 is 370, and the node is set to 10.
    void update(float t) override { target_->setRotation(t >= 1 ? end_ : start_ + diff_ * t); }

private:
    float end_, start_ = 0, diff_ = 0;
};

// Unlike RotateTo this never shortens the turn: 720 degrees means two full turns, and the sign
// gives the direction.
class RotateBy final : public Cloneable<RotateBy> {
public:
    RotateBy(float d, float degrees) : Cloneable(d), delta_(degrees) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        start_ = target->getRotation();
    }
    void update(float t) override { target_->setRotation(start_ + delta_ * t); }

private:
    float delta_, start_ = 0;
};

class TintTo final : public Cloneable<TintTo> {
public:
    TintTo(float d, Color3B to) : Cloneable(d), to_(to) {}
    // The relative form: dr, dg and db are signed amounts added to the colour found at start.
    TintTo(float d, int dr, int dg, int db) : Cloneable(d), relative_(true), dr_(dr), dg_(dg), db_(db) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        from_ = target->getColor();
        if (relative_) {
            // The sum is made as int and clamped before it is narrowed: 200 + 100 becomes 255.
            // What the clamp cuts off is lost, so a following tint of -100 ends at 155, not 200.
            auto add = [](std::uint8_t c, int d) { return static_cast<std::uint8_t>(std::clamp(c + d, 0, 255)); };
            end_ = {add(from_.r, dr_), add(from_.g, dg_), add(from_.b, db_)};
        } else {
            end_ = to_;
        }
    }
    // No separate end case is needed, as lerpByte returns exactly end_ at t = 1.
    void update(float t) override {
        target_->setColor({lerpByte(from_.r, end_.r, t), lerpByte(from_.g, end_.g, t), lerpByte(from_.b, end_.b, t)});
    }

private:
    Color3B to_{}, from_{}, end_{};
    bool relative_ = false;
    int dr_ = 0, dg_ = 0, db_ = 0;
};

class FadeTo final : public Cloneable<FadeTo> {
public:
    FadeTo(float d, std::uint8_t to) : Cloneable(d), to_(to) {}
    // Fades from the opacity the node has now, so a fade that interrupts another goes on without a
    // jump.
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        from_ = target->getOpacity();
    }
    void update(float t) override { target_->setOpacity(lerpByte(from_, to_, t)); }

private:
    std::uint8_t to_, from_ = 255;
};

// Hidden for the first half of each of `times` slices, shown for the second; the node's own
// visibility comes back when the blink ends or is stopped.
class Blink final : public Cloneable<Blink> {
public:
    Blink(float d, int times) : Cloneable(d), times_(times) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        originalVisible_ = target->isVisible();
    }
    void update(float t) override {
        // This also keeps a count of 0 away from the division below; such a blink just leaves the
        // node as it was.
        if (t >= 1 || times_ <= 0) {
            target_->setVisible(originalVisible_);
            return;
        }
        const float slice = 1.0f / static_cast<float>(times_);
        // With 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is past 0.25 and shown, t = 0.6
        // is 0.1 into the second slice and hidden again.
        target_->setVisible(std::fmod(t, slice) > slice / 2);
    }
    // Puts the visibility back while target_ is still known, before the base class does its own
    // stop. Without this, a blink stopped in a hidden half would leave the node invisible.
    void stop() override {
        if (target_) target_->setVisible(originalVisible_);
        IntervalAction::stop();
    }

private:
    int times_;
    bool originalVisible_ = true;
};

class ProgressTo final : public Cloneable<ProgressTo> {
public:
    ProgressTo(float d, float to) : Cloneable(d), to_(to) {}
    ProgressTo(float d, float from, float to) : Cloneable(d), fixedFrom_(true), from_(from), to_(to) {}
    void startWithTarget(Node* target) override {
        IntervalAction::startWithTarget(target);
        // On a node that is not a ProgressBar bar_ is null, and the action passes its time without
        // effect. The lookup is repeated on each start, which also replaces the pointer a clone
        // copied.
        bar_ = dynamic_cast<ProgressBar*>(target);
        // Without a fixed start value the bar moves on from what it shows now.
        if (bar_ && !fixedFrom_) from_ = bar_->getPercentage();
    }
    void update(float t) override {
        if (bar_) bar_->setPercentage(t >= 1 ? to_ : from_ + (to_ - from_) * t);
    }

private:
    bool fixedFrom_ = false;
    float from_ = 0, to_;
    ProgressBar* bar_ = nullptr;
};

}  // namespace

namespace act {

// The classes above are local to this file, so these functions are how other code makes them. Each
// returns a new action that has no target yet.
ActionPtr moveTo(float duration, Vec2 position) { return std::make_shared<MoveTo>(duration, position); }
ActionPtr moveBy(float duration, Vec2 delta) { return std::make_shared<MoveBy>(duration, delta); }
ActionPtr jumpTo(float duration, Vec2 position, float height, int jumps) {
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}
ActionPtr jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
ActionPtr bezierTo(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_shared<BezierTo>(duration, control1, control2, end);
}
ActionPtr bezierBy(float duration, Vec2 control1, Vec2 control2, Vec2 end) {
    return std::make_shared<BezierBy>(duration, control1, control2, end);
}
ActionPtr scaleTo(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale, false); }
ActionPtr scaleTo(float duration, float scaleX, float scaleY) {
    return std::make_shared<ScaleTo>(duration, scaleX, scaleY, false);
}
// The scale is a factor, not an amount to add: 2 doubles the current size and 0.5 halves it.
ActionPtr scaleBy(float duration, float scale) { return std::make_shared<ScaleTo>(duration, scale, scale, true); }
ActionPtr rotateTo(float duration, float degrees) { return std::make_shared<RotateTo>(duration, degrees); }
ActionPtr rotateBy(float duration, float degrees) { return std::make_shared<RotateBy>(duration, degrees); }
ActionPtr tintTo(float duration, Color3B colour) { return std::make_shared<TintTo>(duration, colour); }
ActionPtr tintBy(float duration, int dr, int dg, int db) { return std::make_shared<TintTo>(duration, dr, dg, db); }
ActionPtr fadeTo(float duration, std::uint8_t opacity) { return std::make_shared<FadeTo>(duration, opacity); }
// Starts from the current opacity, so a node already at 255 shows no change; set it to 0 first for
// a visible fade.
ActionPtr fadeIn(float duration) { return std::make_shared<FadeTo>(duration, 255); }
// Only the opacity changes; the visible flag is left alone.
ActionPtr fadeOut(float duration) { return std::make_shared<FadeTo>(duration, 0); }
ActionPtr blink(float duration, int times) { return std::make_shared<Blink>(duration, times); }
ActionPtr progressTo(float duration, float percent) { return std::make_shared<ProgressTo>(duration, percent); }
ActionPtr progressFromTo(float duration, float fromPercent, float toPercent) {
    return std::make_shared<ProgressTo>(duration, fromPercent, toPercent);
}
ActionPtr delay(float duration) { return std::make_shared<Delay>(duration); }

}  // namespace act
}  // namespace engine
