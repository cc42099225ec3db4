// One-shot actions: call, show, hide, flip, place, remove-self.
#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Gives each one-shot action its clone(). The action passes itself as Derived, so the copy has the
// full type and keeps its settings.
template <class Derived>
class Instant : public InstantAction {
public:
    ActionPtr clone() const override {
        auto c = std::make_shared<Derived>(static_cast<const Derived&>(*this));
        // The copy constructor also brought over the run state; without this reset, a clone of an
        // action that had run would start out done and tied to the old node.
        c->target_ = nullptr;
        c->done_ = false;
        return c;
    }
};

// A clone copies the std::function, including whatever the callable captured by value. An empty
// function is skipped, since calling it would throw.
class CallFunc final : public Instant<CallFunc> {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override {
        if (fn_) fn_();
    }

private:
    std::function<void()> fn_;
};

class SetVisible final : public Instant<SetVisible> {
public:
    enum class Mode { Show, Hide, Toggle };
    explicit SetVisible(Mode mode) : mode_(mode) {}
    void execute() override {
        switch (mode_) {
            case Mode::Show: target_->setVisible(true); break;
            case Mode::Hide: target_->setVisible(false); break;
            // Reads the visibility when the action runs, not when it was created.
            case Mode::Toggle: target_->setVisible(!target_->isVisible()); break;
        }
    }

private:
    Mode mode_;
};

// Sets the flip to a given state rather than reversing it, so running it twice has the same result
// as once.
class Flip final : public Instant<Flip> {
public:
    Flip(bool horizontal, bool flipped) : horizontal_(horizontal), flipped_(flipped) {}
    void execute() override {
        if (horizontal_) target_->setFlippedX(flipped_);
        else target_->setFlippedY(flipped_);
    }

private:
    bool horizontal_, flipped_;
};

// Writes the position outright, with no regard to where the node was.
class Place final : public Instant<Place> {
public:
    explicit Place(Vec2 p) : position_(p) {}
    void execute() override { target_->setPosition(position_); }

private:
    Vec2 position_;
};

class RemoveSelf final : public Instant<RemoveSelf> {
public:
    // The action manager holds the node while this runs, so it outlives its own removal.
    void execute() override { target_->removeFromParent(true); }
};

}  // namespace

namespace act {

ActionPtr call(std::function<void()> fn) { return std::make_shared<CallFunc>(std::move(fn)); }
ActionPtr show() { return std::make_shared<SetVisible>(SetVisible::Mode::Show); }
ActionPtr hide() { return std::make_shared<SetVisible>(SetVisible::Mode::Hide); }
ActionPtr toggleVisibility() { return std::make_shared<SetVisible>(SetVisible::Mode::Toggle); }
// flipX(false) turns the mirroring off; it does not toggle.
ActionPtr flipX(bool flipped) { return std::make_shared<Flip>(true, flipped); }
ActionPtr flipY(bool flipped) { return std::make_shared<Flip>(false, flipped); }
ActionPtr place(Vec2 position) { return std::make_shared<Place>(position); }
ActionPtr removeSelf() { return std::make_shared<RemoveSelf>(); }

}  // namespace act
}  // namespace engine
