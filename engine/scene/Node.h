#pragma once
// The node tree. Nodes are shared objects: a parent holds its children, and whoever else
// keeps a NodePtr keeps the node alive. Game code never deletes nodes; it removes them.
//
// Rules:
// - Children are drawn (and hit-tested, in reverse) in local z-order, then insertion order.
// - A node's position is that of its anchor point in the parent's space; the anchor is a
//   fraction of the content size. Rotation is in degrees, clockwise.
// - Removing a node with cleanup (the default) stops its actions, schedules and listeners,
//   and those of its descendants. A node removed while a frame or an input event is being
//   handled stays alive until that handling ends (engine/core/ReleasePool.h), so callback
//   code may go on using the node, its window or the object that owns the callback.
// - Opacity and colour cascade to children only where enabled (menus and menu items
//   enable it; plain nodes, sprites and layers do not).
// - Back references (a child's pointer to an ancestor, lambdas) must be raw pointers or
//   weak pointers: a lambda holding a NodePtr to its own node leaks it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;
class Scene;
class Action;
class RenderContext;
class EventListenerTouch;
class EventListenerKeyboard;
class EventListenerWheel;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// Opacity and colour while drawing. visit() receives what the parent hands down (its
// displayed values if it cascades, else 255 and white); draw() receives the node's own
// displayed values, already combined: a sprite draws with exactly state.opacity and
// state.color and does not multiply in its own opacity again.
struct DrawState {
    std::uint8_t opacity = 255;
    Color3B color{255, 255, 255};
};

class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    virtual bool init() { return true; }

    // ---- tree ----
    void addChild(const NodePtr& child);  // keeps the child's z-order and tag
    void addChild(const NodePtr& child, int localZOrder);
    void addChild(const NodePtr& child, int localZOrder, int tag);
    void addChild(const NodePtr& child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;  // first child with the tag, or nullptr
    template <class T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    Node* getChildByName(const std::string& name) const;
    template <class T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    const std::vector<NodePtr>& getChildren() const { return children_; }  // in draw order
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int localZOrder);
    NodePtr getSharedPtr() { return shared_from_this(); }
    Scene* getScene() const;  // the scene this node is in, or nullptr

    // ---- properties ----
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    int getLocalZOrder() const { return z_; }
    void setLocalZOrder(int z);  // reorders within the parent

    virtual void setPosition(const Vec2& p) {
        position_ = p;
        dirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    virtual void setAnchorPoint(const Vec2& a) {
        anchor_ = a;
        dirty_ = true;
    }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) {
        contentSize_ = s;
        dirty_ = true;
    }
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        dirty_ = true;
    }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        dirty_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        dirty_ = true;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        dirty_ = true;
    }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        dirty_ = true;
    }
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    // Opacity and colour as drawn, after cascading from ancestors.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Mirrors the node's own drawing (sprites); plain nodes ignore it.
    virtual void setFlippedX(bool f) { flippedX_ = f; }
    bool isFlippedX() const { return flippedX_; }
    virtual void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedY() const { return flippedY_; }

    // ---- geometry ----
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& p) const;  // relative to the anchor point
    Rect getBoundingBox() const;                      // in the parent's space
    Rect getWorldBoundingBox() const;
    // True if the node and all its ancestors are visible.
    bool isVisibleInTree() const;

    // ---- actions ----
    Action* runAction(const ActionPtr& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // ---- scheduling (all on the director's scheduler, paused while the node is not running) ----
    void scheduleUpdate();  // update(dt) every frame
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // `interval` 0 means every frame; `repeat` extra runs after the first (kRepeatForever: no end).
    static constexpr unsigned kRepeatForever = 0xFFFFFFFFu;
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // keyed callbacks and update
    bool isScheduled(const std::string& key) const;

    // ---- input ----
    // Scene-graph priority: the node drawn in front is asked first. The listener lives and
    // dies with the node and only hears touches while the node is running.
    void addTouchListener(const std::shared_ptr<EventListenerTouch>& listener);
    // Fixed priority tied to this node: negative values come before every scene-graph
    // listener (lower first), positive after.
    void addTouchListener(const std::shared_ptr<EventListenerTouch>& listener, int fixedPriority);
    void addKeyboardListener(const std::shared_ptr<EventListenerKeyboard>& listener);
    void addWheelListener(const std::shared_ptr<EventListenerWheel>& listener);
    void removeAllListeners();

    // ---- lifecycle ----
    bool isRunning() const { return running_; }
    virtual void onEnter();  // the node (or an ancestor) joined the running scene
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();   // the node left the running scene
    virtual void cleanup();  // stops actions, schedules and listeners (recursively)

    // ---- drawing ----
    // Draws this node and its children: children with z < 0, this node, the rest.
    virtual void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited);
    // Draws the node itself (nothing for plain nodes). `transform` is the node-to-world
    // transform; `state` holds the node's displayed opacity and colour.
    virtual void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {}

    // A short description for tree dumps: class name and node-specific details (frame, text).
    virtual std::string describe() const;

protected:
    // Visits the children with z < 0 (`negative`) or the rest. `transform` is this node's
    // node-to-world transform and `state` what the children inherit (stateForChildren).
    void visitChildren(RenderContext& ctx, const Affine& transform, const DrawState& state, bool negative);
    DrawState stateForChildren(const DrawState& inherited) const;
    // This node's own displayed opacity and colour given what it inherits.
    DrawState ownState(const DrawState& inherited) const;

    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    Vec2 position_;
    Vec2 anchor_{0, 0};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_{255, 255, 255};
    bool cascadeOpacity_ = false, cascadeColor_ = false;
    bool flippedX_ = false, flippedY_ = false;
    bool running_ = false;
    mutable bool dirty_ = true;
    mutable Affine cachedToParent_;

    friend class Director;
    friend class Scheduler;
    friend class ActionManager;
};

// Create-and-init helper for node classes with a default constructor and init():
//   auto layer = engine::make<MyLayer>();   // nullptr if init() failed
template <class T, class... Args>
std::shared_ptr<T> make(Args&&... args) {
    auto node = std::make_shared<T>(std::forward<Args>(args)...);
    if (!node->init()) return nullptr;
    return node;
}

}  // namespace engine
