#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A window onto a larger container that the finger drags (vertically, horizontally or both),
// clipped to the view size. The container's position is its offset: (0, view h - content h)
// shows the top.
class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static std::shared_ptr<ScrollView> create(Size viewSize);
    ScrollView();
    bool init() override;
    void setDirection(Direction d) { direction_ = d; }
    void setBounceEnabled(bool b) { bounce_ = b; }
    void setViewSize(Size s);  // the visible area (also the content size of this node)
    Size getViewSize() const { return getContentSize(); }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);
    void jumpToTop();
    void jumpToBottom();
    void addContent(const NodePtr& child, int z, int tag);  // adds to the inner container
    bool isDragging() const { return dragging_; }
    void onEnter() override;
    void update(float dt) override;  // inertia and bounce-back
    void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) override;
    std::string describe() const override;

private:
    void clampOrBounce(bool immediate);
    NodePtr container_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false, dragging_ = false, listenerAdded_ = false;
    Vec2 velocity_;
};

}  // namespace engine
