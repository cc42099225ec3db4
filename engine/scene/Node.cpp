/*
 * Implements a tree in which a parent owns its children through shared pointers and a child points
 * back with a raw one. Children stay sorted by z, which adding and reordering keep up and drawing
 * relies on. Entering, leaving and cleaning up run down the tree over copies of the child lists,
 * since those hooks may change them. Transforms, opacity and colour are combined from a node's
 * ancestors, either on request or step by step while visit descends. Actions, timers and listeners
 * are kept by the director's managers, with the node passed along as their target or owner.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Treats both bytes as fractions of 255. The product is computed as int, so it cannot overflow,
// and the division rounds down: 128 with 128 gives 16384 / 255 = 64, while 255 leaves the other
// value unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }
Color3B multiply(Color3B a, Color3B b) { return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)}; }

// Transforms all four corners because after a rotation any of them may be the extreme one. A 10 by
// 20 box turned by 90 degrees about its origin becomes (0, -10, 20, 10), with width and height
// swapped.
Rect boundsOf(const Affine& m, Size size) {
    const Vec2 corners[4] = {m.apply({0, 0}), m.apply({size.width, 0}), m.apply({size.width, size.height}),
                             m.apply({0, size.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace

std::shared_ptr<Node> Node::create() { return make<Node>(); }

Node::Node() = default;

Node::~Node() {
    // Children that outlive us (someone else holds them) must not point back here.
    for (auto& child : children_) child->parent_ = nullptr;
}

// ---- tree ----

void Node::addChild(const NodePtr& child) {
    // The shorter overloads fill in the child's own values and end in the one taking a tag, which
    // does the checks and the insertion.
    if (child) addChild(child, child->z_, child->tag_);
}

void Node::addChild(const NodePtr& child, int localZOrder) {
    if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(const NodePtr& child, int localZOrder, int tag) {
    if (!child) {
        logWarnOnce("addChild: no node to add to %s (tag %d); nothing added", describe().c_str(), tag_);
        return;
    }
    if (child.get() == this) {
        logWarnOnce("addChild: %s (tag %d) cannot be its own child; nothing added", describe().c_str(), tag_);
        return;
    }
    if (child->parent_) {
        if (child->parent_ == this) {
            logWarnOnce("addChild: %s (tag %d) is already a child of %s (tag %d); left where it is",
                        child->describe().c_str(), child->tag_, describe().c_str(), tag_);
            return;
        }
        // A running child gets its onExit here, while still attached to the old parent, and its
        // onEnter further down if the new parent is running.
        child->removeFromParent(false);  // moving between parents keeps actions and schedules
    }
    // Tag, z and parent are set before the insertion and before onEnter, so the child's hook
    // already sees its final place in the tree.
    child->tag_ = tag;
    child->z_ = localZOrder;
    child->parent_ = this;
    // Draw order: z, then arrival; equal z goes after the ones already there.
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                [](int z, const NodePtr& c) { return z < c->z_; });
    // With z values -1, 0, 0, 2 a new 0 goes in at index 3. visitChildren stops early on the
    // strength of this order.
    children_.insert(pos, child);
    // Under a parent that is not running the child just waits; the parent's own onEnter will reach
    // it.
    if (running_) {
        // Held here: `child` may refer to a pointer that onEnter lets go of.
        NodePtr keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
        keep->onEnter();
        keep->onEnterTransitionDidFinish();
    }
}

void Node::addChild(const NodePtr& child, int localZOrder, const std::string& name) {
    if (!child) return;
    // Set before the add, which may run onEnter at once, so that hook can already read the name.
    child->name_ = name;
    addChild(child, localZOrder, child->tag_);
}

// Looks at direct children and no deeper. If several share the tag, the first in draw order wins,
// that is the one with the lowest z.
Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// The child leaves in a fixed order: onExit, cleanup, then detaching. Both hooks can therefore
// still reach the parent and the scene through parent_.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;  // removeChildByTag of a tag that is not there: nothing to do, as asked
    if (child->parent_ != this) {
        logWarnOnce("removeChild: %s (tag %d) is not a child of %s (tag %d); nothing removed",
                    child->describe().c_str(), child->tag_, describe().c_str(), tag_);
        return;
    }
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    // Happens while removeAllChildren is at work: it empties the list first, so a hook that
    // removes its own node finds the parent set but no entry. There is nothing left to do then.
    if (it == children_.end()) return;
    NodePtr keep = *it;  // dies (if nobody else holds it) only when we are done with it
    if (keep->running_) keep->onExit();
    if (cleanup) keep->cleanup();
    // onExit may have changed the list: look again.
    it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it != children_.end()) children_.erase(it);
    // onExit or cleanup may already have moved the node to another parent, and that newer link
    // must survive.
    if (keep->parent_ == this) keep->parent_ = nullptr;
    // Passes our reference to the pool instead of dropping it, so a node that removes itself from
    // its own callback is not destroyed while that callback still runs.
    Director::instance().releasePool().hold(std::move(keep));
}

void Node::removeChildByTag(int tag, bool cleanup) { removeChild(getChildByTag(tag), cleanup); }

void Node::removeChildByName(const std::string& name, bool cleanup) { removeChild(getChildByName(name), cleanup); }

// Swaps the list out before any hook runs. Hooks can then add or remove children without
// disturbing the loop, and a child added by a hook lands in the new list and stays.
void Node::removeAllChildren(bool cleanup) {
    std::vector<NodePtr> old;
    old.swap(children_);
    for (auto& c : old) {
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        if (c->parent_ == this) c->parent_ = nullptr;
        Director::instance().releasePool().hold(c);
    }
}

// Without a parent this does nothing.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

// Takes the child out and inserts it again without onExit or onEnter. It goes behind its equals
// even if z is unchanged: with A and B both at 0, reordering A to 0 gives B, A.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_ != this) {
        logWarnOnce("reorderChild: %s (tag %d) is not a child of %s (tag %d); nothing moved", child->describe().c_str(),
                    child->tag_, describe().c_str(), tag_);
        return;
    }
    auto it = std::find_if(children_.begin(), children_.end(), [&](const NodePtr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The list may hold the last reference, and erasing the entry would then destroy the node
    // before it is put back.
    NodePtr keep = *it;
    children_.erase(it);
    keep->z_ = localZOrder;
    auto pos = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                [](int z, const NodePtr& c) { return z < c->z_; });
    children_.insert(pos, keep);
}

void Node::setLocalZOrder(int z) {
    // Goes through the parent because writing z_ alone would leave the parent's list unsorted,
    // which the insertion search and visitChildren depend on.
    if (parent_) parent_->reorderChild(this, z);
    else z_ = z;
}

Scene* Node::getScene() const {
    // The search starts at the node itself, so a scene returns itself.
    for (const Node* n = this; n; n = n->parent_)
        if (auto* scene = dynamic_cast<const Scene*>(n)) return const_cast<Scene*>(scene);
    return nullptr;
}

// ---- colour ----

std::uint8_t Node::getDisplayedOpacity() const {
    // The parent's flag decides, not the node's own. The climb ends at the first parent that does
    // not cascade: opacity 128 under a cascading parent of 128, itself under a plain one, shows as
    // 64.
    if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

DrawState Node::ownState(const DrawState& inherited) const {
    return {multiply(opacity_, inherited.opacity), multiply(color_, inherited.color)};
}

DrawState Node::stateForChildren(const DrawState& inherited) const {
    const DrawState own = ownState(inherited);
    // Starts at 255 and white, so a value that is not cascaded is reset for the children. What
    // this node inherited is not passed through either.
    DrawState out;
    if (cascadeOpacity_) out.opacity = own.opacity;
    if (cascadeColor_) out.color = own.color;
    return out;
}

// ---- geometry ----

Affine Node::getNodeToParentTransform() const {
    // The setters mark the matrix as stale and it is rebuilt here on demand. Code that writes
    // position_, anchor_, contentSize_, scale or rotation directly must set dirty_ too, or the old
    // matrix stays in use.
    if (dirty_) {
        float c = 1, s = 0;
        if (rotation_ != 0) {
            const float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
            c = std::cos(rad);
            s = std::sin(rad);
        }
        Affine m;
        m.a = c * scaleX_;
        // At 90 degrees a point to the right, (1, 0), goes to (0, -1), which is straight down.
        m.b = -s * scaleX_;  // clockwise with y up
        m.c = s * scaleY_;
        m.d = c * scaleY_;
        const float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
        // Chooses the offset so that the anchor point lands exactly on position_. An unrotated 100
        // by 50 node with anchor (0.5, 0.5) at (200, 100) gets tx = 150 and ty = 75.
        m.tx = position_.x - (m.a * ax + m.c * ay);
        m.ty = position_.y - (m.b * ax + m.d * ay);
        cachedToParent_ = m;
        dirty_ = false;
    }
    return cachedToParent_;
}

Affine Node::getNodeToWorldTransform() const {
    Affine m = getNodeToParentTransform();
    // Each ancestor is multiplied in on the left, the same order as in visit.
    for (const Node* p = parent_; p; p = p->parent_) m = p->getNodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Needs a transform that can be inverted; a scale of 0 on the node or an ancestor leaves none.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getNodeToWorldTransform().inverse().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& p) const {
    // Shifts the point from the anchor to the node's origin first. For a 100 by 50 node with a
    // centred anchor, (0, 0) becomes the node point (50, 25).
    return convertToWorldSpace(p + Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height));
}

// Covers the node's own content size; children that stick out are not counted.
Rect Node::getBoundingBox() const { return boundsOf(getNodeToParentTransform(), contentSize_); }

Rect Node::getWorldBoundingBox() const { return boundsOf(getNodeToWorldTransform(), contentSize_); }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// ---- actions ----

Action* Node::runAction(const ActionPtr& action) {
    if (!action) return nullptr;
    Director::instance().actions().addAction(action, this, false);
    return action.get();
}

void Node::stopAllActions() { Director::instance().actions().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::instance().actions().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::instance().actions().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return Director::instance().actions().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actions().numberOfRunningActionsInTarget(this);
}

// ---- scheduling ----

void Node::scheduleUpdate() { Director::instance().scheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::instance().scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, kRepeatForever, 0, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    Director::instance().scheduler().schedule(std::move(callback), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat of 0 adds no runs after the first, so the callback fires once when the delay has
    // passed.
    schedule(std::move(callback), 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { Director::instance().scheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::instance().scheduler().unscheduleAllForNode(this); }
bool Node::isScheduled(const std::string& key) const { return Director::instance().scheduler().isScheduled(key, this); }

// ---- input ----

void Node::addTouchListener(const std::shared_ptr<EventListenerTouch>& listener) {
    Director::instance().events().addTouchListener(listener, this);
}

void Node::addTouchListener(const std::shared_ptr<EventListenerTouch>& listener, int fixedPriority) {
    Director::instance().events().addTouchListener(listener, fixedPriority, this);
}

void Node::addKeyboardListener(const std::shared_ptr<EventListenerKeyboard>& listener) {
    Director::instance().events().addKeyboardListener(listener, this);
}

void Node::addWheelListener(const std::shared_ptr<EventListenerWheel>& listener) {
    Director::instance().events().addWheelListener(listener, this);
}

void Node::removeAllListeners() { Director::instance().events().removeListenersForNode(this); }

// ---- lifecycle ----

// Actions, timers and listeners of a node that is not running simply wait (the managers
// check isRunning()), so entering and leaving only flip the flag down the tree.
void Node::onEnter() {
    // Set before the children enter. A node added from a child's onEnter is missing from the copy
    // below, but addChild sees the flag and enters it itself.
    running_ = true;
    const std::vector<NodePtr> children = children_;  // onEnter of a child may add children here
    for (auto& c : children)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    const std::vector<NodePtr> children = children_;
    for (auto& c : children)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    // Children leave before the flag drops, the reverse of onEnter, so their hooks still find this
    // node running. The copy also keeps them alive if a hook removes them.
    const std::vector<NodePtr> children = children_;
    for (auto& c : children)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

// Leaves the children attached and running_ as it is, so the node can be added and scheduled again
// afterwards.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    removeAllListeners();
    const std::vector<NodePtr> children = children_;
    for (auto& c : children) c->cleanup();
}

// ---- drawing ----

void Node::visitChildren(RenderContext& ctx, const Affine& transform, const DrawState& state, bool negative) {
    // Walks the live list, not a copy: a visit or draw override must not add, remove or reorder
    // siblings here.
    for (auto& c : children_) {
        const bool below = c->z_ < 0;
        if (below != negative) {
            if (negative) break;  // sorted: the negative ones come first
            continue;
        }
        c->visit(ctx, transform, state);
    }
}

void Node::visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) {
    // Skips the whole subtree, not just this node.
    if (!visible_) return;
    const Affine world = parentTransform * getNodeToParentTransform();
    // Differs from what draw gets below: a node at opacity 128 that does not cascade draws at 128
    // itself and hands 255 to its children.
    const DrawState forChildren = stateForChildren(inherited);
    visitChildren(ctx, world, forChildren, true);
    draw(ctx, world, ownState(inherited));
    visitChildren(ctx, world, forChildren, false);
}

std::string Node::describe() const { return "Node"; }

}  // namespace engine
