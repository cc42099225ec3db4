// Base stepping and the composite actions: sequence, spawn, repeat.
#include "engine/action/Action.h"

#include <algorithm>
#include <limits>

namespace engine {

// Resetting the elapsed time here lets a repeat run the same object again from its beginning.
void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    started_ = true;
}

// Once finished, further steps do nothing, so the end value is applied once per run. At 1/30 s a
// duration of 0.1 s gets update() with about 0.33 and 0.67, then exactly 1 on the third step.
void IntervalAction::step(float dt) {
    if (!started_ || !target_ || isDone()) return;
    elapsed_ += dt;
    if (isDone()) {
        update(1.0f);  // exactly the end value, whatever the float sum says
    } else {
        const double t = duration_ > 0 ? elapsed_ / duration_ : 1.0;
        update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
    }
}

// Takes no time, so the whole dt is left for whatever follows. The state is set before execute()
// because the callback may restart this action, and setting done_ afterwards would undo that
// restart.
void InstantAction::step(float dt) {
    if (done_ || !target_) return;
    done_ = true;
    leftover_ = dt;
    execute();
}

namespace {

// Composites run their parts one after another on the same target. A part's callback may
// stop the whole composite (stopAllActions, removeSelf) or restart it; `generation_` tells
// the loop to bail out when that happens.
class Composite : public Action {
public:
    bool isDone() const override { return done_; }
    float getLeftover() const override { return leftover_; }

protected:
    // Two tests are needed: stop() clears the target but leaves the generation alone, while a
    // restart sets a target again but raises the generation.
    bool interrupted(unsigned generation) const { return generation != generation_ || !target_; }
    bool done_ = false;
    float leftover_ = 0;
    unsigned generation_ = 0;
};

// Runs its parts in order, several in one frame if time allows. With two parts of 0.05 s and steps
// of 1/30 s, the first ends on the second step with about 0.017 s over, and the second part
// receives that in the same frame.
class Sequence final : public Composite {
public:
    // Null parts are dropped here, so the other methods can use every pointer unchecked.
    explicit Sequence(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
        for (auto& p : parts_) duration_ += p->getDuration();
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++generation_;
        index_ = 0;
        currentStarted_ = false;
        done_ = false;
        leftover_ = 0;
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        const unsigned generation = generation_;
        float remaining = dt;
        // With no parts the loop is skipped and the sequence ends at once with all of dt left
        // over.
        while (index_ < parts_.size()) {
            Action* part = parts_[index_].get();
            if (!currentStarted_) {
                // A part is started when its turn comes, not with the sequence, so it finds the
                // target as the earlier parts left it.
                part->startWithTarget(target_);
                currentStarted_ = true;
            }
            part->step(remaining);
            // Interruption is tested first: after a restart index_ is back at 0, and going on to
            // the increment would skip the first part.
            if (interrupted(generation) || !part->isDone()) return;
            remaining = part->getLeftover();
            ++index_;
            currentStarted_ = false;
        }
        done_ = true;
        leftover_ = remaining;
    }
    // Parts before index_ have ended and later ones have not begun, so at most the current one
    // needs stopping.
    void stop() override {
        if (currentStarted_ && index_ < parts_.size()) parts_[index_]->stop();
        currentStarted_ = false;
        Action::stop();
    }
    // Copies the parts and the tag but not the progress; the copy has to be started on its own
    // target.
    ActionPtr clone() const override {
        std::vector<ActionPtr> copies;
        for (auto& p : parts_) copies.push_back(p->clone());
        auto c = std::make_shared<Sequence>(std::move(copies));
        c->setTag(tag_);
        return c;
    }
    float getDuration() const override { return duration_; }

private:
    std::vector<ActionPtr> parts_;
    float duration_ = 0;
    std::size_t index_ = 0;
    bool currentStarted_ = false;
};

// Steps all its parts with the same dt and is done when the last one is. finished_ remembers which
// have ended, so that they are neither stepped nor stopped again.
class Spawn final : public Composite {
public:
    explicit Spawn(std::vector<ActionPtr> parts) : parts_(std::move(parts)) {
        parts_.erase(std::remove(parts_.begin(), parts_.end(), nullptr), parts_.end());
        for (auto& p : parts_) duration_ = std::max(duration_, p->getDuration());
        finished_.assign(parts_.size(), false);
    }
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++generation_;
        done_ = false;
        leftover_ = 0;
        finished_.assign(parts_.size(), false);
        const unsigned generation = generation_;
        for (auto& p : parts_) {
            p->startWithTarget(target);
            // Starting a part may already stop or restart the spawn, and then the remaining parts
            // must not be started from this outdated loop.
            if (interrupted(generation)) return;
        }
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        const unsigned generation = generation_;
        bool all = true;
        // Begins afresh each step, so parts that ended on earlier frames have no say. If parts of
        // 0.04 s and 0.05 s both end on the second 1/30 s step, they leave about 0.027 and 0.017,
        // and 0.017 is passed on. The maximum survives to the end when there are no parts, and
        // then all of dt is left.
        float smallestLeftover = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            if (finished_[i]) continue;
            parts_[i]->step(dt);
            if (interrupted(generation)) return;
            if (parts_[i]->isDone()) {
                finished_[i] = true;
                smallestLeftover = std::min(smallestLeftover, parts_[i]->getLeftover());
            } else {
                all = false;
            }
        }
        if (!all) return;
        done_ = true;
        // The part that finished last (the smallest leftover) decides where the spawn ends.
        leftover_ = smallestLeftover == std::numeric_limits<float>::max() ? dt : smallestLeftover;
    }
    void stop() override {
        for (std::size_t i = 0; i < parts_.size(); ++i)
            if (!finished_[i]) parts_[i]->stop();
        Action::stop();
    }
    ActionPtr clone() const override {
        std::vector<ActionPtr> copies;
        for (auto& p : parts_) copies.push_back(p->clone());
        auto c = std::make_shared<Spawn>(std::move(copies));
        c->setTag(tag_);
        return c;
    }
    float getDuration() const override { return duration_; }

private:
    std::vector<ActionPtr> parts_;
    std::vector<bool> finished_;
    float duration_ = 0;
};

// Restarts one inner action for each round and carries the spare time over. An inner action of
// 0.02 s repeated 3 times at 1/30 s ends one round on the first frame and two on the second, with
// about 0.007 s left.
class Repeat final : public Composite {
public:
    Repeat(ActionPtr inner, unsigned times, bool forever)
        : inner_(std::move(inner)), times_(times), forever_(forever) {}
    void startWithTarget(Node* target) override {
        Action::startWithTarget(target);
        ++generation_;
        count_ = 0;
        done_ = false;
        leftover_ = 0;
        innerStarted_ = false;
    }
    void step(float dt) override {
        if (done_ || !target_) return;
        // Nothing to run, so no time is used and dt is handed on whole.
        if (!inner_ || (!forever_ && times_ == 0)) {
            done_ = true;
            leftover_ = dt;
            return;
        }
        const unsigned generation = generation_;
        float remaining = dt;
        for (;;) {
            if (!innerStarted_) {
                inner_->startWithTarget(target_);
                innerStarted_ = true;
            }
            inner_->step(remaining);
            if (interrupted(generation) || !inner_->isDone()) return;
            ++count_;
            innerStarted_ = false;
            // Read before the next round starts, since starting a composite again clears its
            // leftover.
            const float left = inner_->getLeftover();
            if (!forever_ && count_ >= times_) {
                done_ = true;
                leftover_ = left;
                return;
            }
            // A run that took no time (instant parts only) would spin for ever: one per frame.
            if (forever_ && (inner_->getDuration() <= 0 || left >= remaining)) return;
            remaining = left;
        }
    }
    void stop() override {
        if (inner_ && innerStarted_) inner_->stop();
        innerStarted_ = false;
        Action::stop();
    }
    // An endless repeat never reports done, so parts placed after it in a sequence are not
    // reached.
    bool isDone() const override { return !forever_ && done_; }
    ActionPtr clone() const override {
        auto c = std::make_shared<Repeat>(inner_ ? inner_->clone() : nullptr, times_, forever_);
        c->setTag(tag_);
        return c;
    }
    // The infinity carries into the duration of a sequence or spawn that contains an endless
    // repeat.
    float getDuration() const override {
        if (!inner_) return 0;
        return forever_ ? std::numeric_limits<float>::infinity() : inner_->getDuration() * times_;
    }

private:
    ActionPtr inner_;
    unsigned times_ = 0, count_ = 0;
    bool forever_ = false, innerStarted_ = false;
};

}  // namespace

namespace act {

// These factories keep the pointers they are given without cloning. An action placed in two
// composites would share one target and one progress, so give each its own clone().
ActionPtr sequence(std::vector<ActionPtr> actions) { return std::make_shared<Sequence>(std::move(actions)); }
ActionPtr spawn(std::vector<ActionPtr> actions) { return std::make_shared<Spawn>(std::move(actions)); }
ActionPtr repeat(ActionPtr action, unsigned times) { return std::make_shared<Repeat>(std::move(action), times, false); }
// The count of 0 is ignored when the repeat is endless.
ActionPtr repeatForever(ActionPtr action) { return std::make_shared<Repeat>(std::move(action), 0, true); }
// Tags the given object itself, not a copy, and passes null through.
ActionPtr tagged(ActionPtr action, int tag) {
    if (action) action->setTag(tag);
    return action;
}

}  // namespace act
}  // namespace engine
