#pragma once
#include <memory>

#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace engine {

// A window onto a larger container that the finger drags (vertically, horizontally or both),
// clipped to the view size. The container's position is its offset: (0, view h - content h)
// shows the top. The container is never smaller than the view. Without bounce the offset
// stays within its limits; with bounce it may be pulled past them (at half the finger's
// speed) and springs back once let go. A flick keeps the content gliding for a moment. The
// mouse wheel over the view scrolls it in steps, within its limits.
class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static std::shared_ptr<ScrollView> create(Size viewSize);
    ScrollView();
    bool init() override;
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }
    // Without inertia the content stops where the finger lets go: no glide after a flick.
    void setInertiaEnabled(bool b) { inertia_ = b; }
    // The visible area (the content size of this node). Resizing keeps the content's top
    // where it was relative to the view's top.
    void setViewSize(Size s) { setContentSize(s); }
    void setContentSize(const Size& s) override;
    Size getViewSize() const { return getContentSize(); }
    void setInnerContainerSize(Size s);  // keeps the content's top edge in place
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);  // as given, no limits
    void jumpToTop();
    void jumpToBottom();
    void addContent(const NodePtr& child, int z, int tag);  // adds to the inner container
    bool isDragging() const { return dragging_; }
    void onEnter() override;
    void update(float dt) override;  // inertia and bounce-back
    void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) override;
    std::string describe() const override;

    // The part of the world (design coordinates) this view shows, cut by enclosing views.
    Rect visibleWorldRect() const;

private:
    struct Limits {
        Vec2 min, max;
    };
    Limits limits() const;
    Vec2 allowed(Vec2 delta) const;  // delta with the locked axis zeroed
    void clampToLimits();
    void relayout(float oldViewHeight);
    NodePtr container_;
    std::shared_ptr<EventListenerTouch> listener_;
    std::shared_ptr<EventListenerWheel> wheel_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false, dragging_ = false;
    bool inertia_ = true;
    int touchId_ = -1;
    Vec2 velocity_, dragAccum_;
    Size requestedInner_;
};

}  // namespace engine
