/*
 * Scrolls by moving one inner container node and clipping what is drawn to the view. Touch
 * callbacks move the container at once and add up the movement; update turns that sum into a
 * velocity while the finger is down and afterwards uses it for gliding and springing back. The
 * wheel moves the container directly and cancels a glide. Positions are measured against limits(),
 * which depends on relayout keeping the container at least as large as the view. The container is
 * built in init, so calls that use it must come after that.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

constexpr float kOverscrollResistance = 0.5f;  // finger moves 2 points per point past the edge
constexpr float kGlideKeptPerSecond = 0.05f;   // a flick loses 95 % of its speed each second
constexpr float kStopSpeed = 10.0f;            // points per second
constexpr float kSpringRate = 12.0f;           // bounce-back: share of the gap closed per second
constexpr float kSnapDistance = 0.5f;
constexpr float kWheelStep = 80.0f;  // points per notch of a mouse wheel

Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that do not overlap give size zero instead of a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

const ScrollView* enclosingScrollView(const Node* node) {
    for (const Node* p = node->getParent(); p; p = p->getParent())
        if (auto* s = dynamic_cast<const ScrollView*>(p)) return s;
    return nullptr;
}

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize) {
    auto view = make<ScrollView>();
    view->setViewSize(viewSize);
    view->setInnerContainerSize(viewSize);
    return view;
}

ScrollView::ScrollView() = default;

bool ScrollView::init() {
    setAnchorPoint({0, 0});
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    addChild(container_);
    listener_ = EventListenerTouch::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        // One finger at a time: a touch id of 0 or more means a drag is running, and a second
        // touch is refused.
        if (touchId_ >= 0 || !isVisibleInTree()) return false;
        if (!visibleWorldRect().containsPoint(t->getLocation())) return false;
        touchId_ = t->getId();
        dragging_ = true;
        velocity_ = dragAccum_ = {};
        return true;
    };
    listener_->onTouchMoved = [this](Touch* t) {
        if (t->getId() != touchId_) return;
        // Both points are converted to the view's own space, so a scaled view still follows the
        // finger; subtracting them cancels the view's position.
        Vec2 delta = allowed(convertToNodeSpace(t->getLocation()) - convertToNodeSpace(t->getPreviousLocation()));
        if (bounce_) {
            const Limits lim = limits();
            // Resistance depends on the offset before this move, separately for x and y: already
            // past the edge, a 10 point move shifts the content by 5.
            const Vec2 p = container_->getPosition();
            if (p.x < lim.min.x || p.x > lim.max.x) delta.x *= kOverscrollResistance;
            if (p.y < lim.min.y || p.y > lim.max.y) delta.y *= kOverscrollResistance;
        }
        container_->setPosition(container_->getPosition() + delta);
        // Several moves may arrive between two frames, so they are summed until update reads them.
        dragAccum_ += delta;
        if (!bounce_) clampToLimits();
    };
    auto release = [this](Touch* t) {
        if (t->getId() != touchId_) return;
        // The velocity is left alone here: it still holds the speed of the last dragged frame,
        // which starts the glide.
        touchId_ = -1;
        dragging_ = false;
    };
    listener_->onTouchEnded = release;
    listener_->onTouchCancelled = release;
    wheel_ = EventListenerWheel::create();
    wheel_->onScroll = [this](Vec2 location, float scrollY) {
        if (dragging_ || !isVisibleInTree() || !visibleWorldRect().containsPoint(location)) return false;
        // Turning the wheel away shows what lies above: the content moves down.
        const float step = -scrollY * kWheelStep;
        // With Direction::Both the wheel scrolls vertically.
        const Vec2 delta = direction_ == Direction::Horizontal ? Vec2{step, 0} : Vec2{0, step};
        velocity_ = {};
        container_->setPosition(container_->getPosition() + delta);
        clampToLimits();
        return true;
    };
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    // A drag that was running when the view left the scene may never get its end event; without
    // this reset the old id would block new touches.
    touchId_ = -1;
    dragging_ = false;
    if (!Director::instance().events().hasListener(listener_.get())) addTouchListener(listener_);
    if (!Director::instance().events().hasListener(wheel_.get())) addWheelListener(wheel_);
    scheduleUpdate();
}

void ScrollView::setContentSize(const Size& s) {
    // Read before the base class overwrites it, since relayout needs the old height to find where
    // the content's top was.
    const float oldHeight = getContentSize().height;
    Node::setContentSize(s);
    if (container_) relayout(oldHeight);
}

void ScrollView::setInnerContainerSize(Size s) {
    // The size asked for is kept apart from the size in use: a request of 300 in a view of 500
    // gives 500, and when the view shrinks to 200 the container returns to 300.
    requestedInner_ = s;
    relayout(getContentSize().height);
}

// Container at least as large as the view; the content's top stays the same distance from
// the view's top (so the part being read stays put), then the offset is brought into range.
void ScrollView::relayout(float oldViewHeight) {
    const Size view = getContentSize();
    const Size oldInner = container_->getContentSize();
    const Vec2 p = container_->getPosition();
    // Negative once the content is scrolled up. View 400, container 1000 at y -500: the gap is
    // -100. If the view grows to 500, the new y is 500 - 1000 + 100 = -400, so the top is still
    // 100 above the view.
    const float gapAboveTop = oldViewHeight - (p.y + oldInner.height);
    const Size inner{std::max(requestedInner_.width, view.width), std::max(requestedInner_.height, view.height)};
    container_->setContentSize(inner);
    container_->setPosition(p.x, view.height - inner.height - gapAboveTop);
    clampToLimits();
}

Size ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

Vec2 ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::setInnerContainerPosition(Vec2 p) { container_->setPosition(p); }

void ScrollView::jumpToTop() {
    container_->setPositionY(getContentSize().height - container_->getContentSize().height);
    velocity_ = {};
}

void ScrollView::jumpToBottom() {
    container_->setPositionY(0);
    velocity_ = {};
}

void ScrollView::addContent(const NodePtr& child, int z, int tag) { container_->addChild(child, z, tag); }

ScrollView::Limits ScrollView::limits() const {
    const Size view = getContentSize();
    const Size inner = container_->getContentSize();
    // A view 400 high over content 1000 high gives y from -600 (top) to 0 (bottom). The minimum
    // must not exceed the maximum, or the std::clamp calls using these limits are undefined.
    return {{view.width - inner.width, view.height - inner.height}, {0, 0}};
}

Vec2 ScrollView::allowed(Vec2 delta) const {
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    return delta;
}

void ScrollView::clampToLimits() {
    const Limits lim = limits();
    const Vec2 p = container_->getPosition();
    const Vec2 target{std::clamp(p.x, lim.min.x, lim.max.x), std::clamp(p.y, lim.min.y, lim.max.y)};
    // An axis that hits its limit loses its speed while the other keeps gliding.
    if (target.x != p.x) velocity_.x = 0;
    if (target.y != p.y) velocity_.y = 0;
    if (target != p) container_->setPosition(target);
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        // Recomputed each dragged frame, so a finger that rests before lifting leaves speed zero
        // and no glide.
        velocity_ = dragAccum_ / dt;  // the finger's speed over the last frame
        dragAccum_ = {};
        return;
    }
    if (!inertia_ || velocity_.length() < kStopSpeed) velocity_ = {};
    if (velocity_ != Vec2{}) {
        container_->setPosition(container_->getPosition() + allowed(velocity_ * dt));
        // The power of dt makes the decay independent of the frame rate: two steps of half a
        // second keep about 0.224 each, together the same 0.05 as one step of a second.
        velocity_ = velocity_ * std::pow(kGlideKeptPerSecond, dt);
    }
    if (bounce_) {
        const Limits lim = limits();
        const Vec2 p = container_->getPosition();
        const bool outside = p.x < lim.min.x || p.x > lim.max.x || p.y < lim.min.y || p.y > lim.max.y;
        if (outside) {
            velocity_ = {};
            // At 60 frames per second the share is 0.2, so a gap of 40 shrinks to 32. The cap at 1
            // stops a long frame from overshooting the edge.
            const float share = std::min(1.0f, kSpringRate * dt);
            const Vec2 target{std::clamp(p.x, lim.min.x, lim.max.x), std::clamp(p.y, lim.min.y, lim.max.y)};
            Vec2 next = p + (target - p) * share;
            // Closing a share of the gap would approach the edge without landing on it, so the
            // last half point is jumped.
            if (std::fabs(target.x - next.x) < kSnapDistance) next.x = target.x;
            if (std::fabs(target.y - next.y) < kSnapDistance) next.y = target.y;
            container_->setPosition(next);
        }
    } else {
        clampToLimits();
    }
}

Rect ScrollView::visibleWorldRect() const {
    Rect own = getWorldBoundingBox();
    // The recursion goes outward through the enclosing views, so a nested view is cut by all of
    // them.
    if (const ScrollView* outer = enclosingScrollView(this)) own = intersection(own, outer->visibleWorldRect());
    return own;
}

void ScrollView::visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) {
    if (!isVisible()) return;
    // setClipRect is given the complete region, already cut by the outer views, because the
    // parent's clip is replaced here and set again after the children are drawn.
    const Rect clip = visibleWorldRect();
    ctx.setClipRect(&clip);
    Node::visit(ctx, parentTransform, inherited);
    // Back to the enclosing view's clip, or none.
    if (const ScrollView* outer = enclosingScrollView(this)) {
        const Rect outerClip = outer->visibleWorldRect();
        ctx.setClipRect(&outerClip);
    } else {
        ctx.setClipRect(nullptr);
    }
}

std::string ScrollView::describe() const {
    char buffer[160];
    const Size inner = getInnerContainerSize();
    const Vec2 p = getInnerContainerPosition();
    std::snprintf(buffer, sizeof buffer, "ScrollView inner=(%g,%g) offset=(%g,%g)%s", inner.width, inner.height, p.x,
                  p.y, dragging_ ? " dragging" : "");
    return buffer;
}

}  // namespace engine
