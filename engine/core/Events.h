#pragma once
// Touch and keyboard input. Touch locations are in design (world) coordinates.
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Touch {
public:
    int getId() const { return id; }
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previous; }
    Vec2 getStartLocation() const { return start; }
    Vec2 getDelta() const { return location - previous; }

    int id = 0;
    Vec2 location, previous, start;
};

// One-finger touch listener. onBegan answers whether it claims the touch; only a claiming
// listener hears the touch's moved/ended/cancelled. A claiming listener that swallows stops
// the touch from reaching listeners after it.
class EventListenerTouch {
public:
    static std::shared_ptr<EventListenerTouch> create() { return std::make_shared<EventListenerTouch>(); }
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool s) { swallow = s; }
    bool isSwallowTouches() const { return swallow; }
    void setEnabled(bool e) { enabled = e; }
    bool isEnabled() const { return enabled; }

    bool swallow = false;
    bool enabled = true;
};

enum class KeyCode : int {
    None = 0,
    Back = 6,  // the device back key; Escape and Backspace on a desktop
    Enter = 35,
    Other = 1000,
};

class EventListenerKeyboard {
public:
    static std::shared_ptr<EventListenerKeyboard> create() { return std::make_shared<EventListenerKeyboard>(); }
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    bool enabled = true;
};

// The mouse wheel (or a touchpad's two-finger scroll) over a point of the screen. `scrollY` is
// in notches, positive when the wheel turns away from the user (the page should show what
// lies above). A handler that returns true has used the turn; no one behind it hears it.
class EventListenerWheel {
public:
    static std::shared_ptr<EventListenerWheel> create() { return std::make_shared<EventListenerWheel>(); }
    std::function<bool(Vec2 location, float scrollY)> onScroll;
    bool enabled = true;
};

// Owned by the director. Order for a touch: fixed priorities below 0 (lowest first), then
// scene-graph listeners front to back (reverse draw order of their nodes), then fixed
// priorities 0 and above (lowest first); equal fixed priorities in the order added. A
// listener tied to a node hears nothing while that node is not running. Every handler runs
// with its node held alive, so a handler may remove its own node.
class EventDispatcher {
public:
    void addTouchListener(const std::shared_ptr<EventListenerTouch>& l, Node* node);  // scene graph
    void addTouchListener(const std::shared_ptr<EventListenerTouch>& l, int fixedPriority, Node* node = nullptr);
    void addKeyboardListener(const std::shared_ptr<EventListenerKeyboard>& l, Node* node = nullptr);
    // Wheel listeners are asked front to back (scene-graph order of their nodes).
    void addWheelListener(const std::shared_ptr<EventListenerWheel>& l, Node* node);
    bool hasListener(const void* listener) const;
    void removeListener(const void* listener);
    void removeListenersForNode(const Node* node);
    void removeAllListeners();
    // While blocked (a scene transition runs) new touches and keys are dropped.
    void setBlocked(bool blocked) { blocked_ = blocked; }
    bool isBlocked() const { return blocked_; }

    // Input from the host (or the test driver). Locations in design coordinates.
    void touchBegan(int id, Vec2 location);
    void touchMoved(int id, Vec2 location);
    void touchEnded(int id, Vec2 location);
    void touchCancelled(int id, Vec2 location);
    void keyPressed(KeyCode key);
    void keyReleased(KeyCode key);
    void wheelScrolled(Vec2 location, float scrollY);

private:
    struct TouchEntry {
        std::shared_ptr<EventListenerTouch> listener;
        Node* node = nullptr;
        std::weak_ptr<Node> weakNode;
        bool sceneGraph = false;
        int priority = 0;
        unsigned long order = 0;
    };
    struct KeyEntry {
        std::shared_ptr<EventListenerKeyboard> listener;
        Node* node = nullptr;
        std::weak_ptr<Node> weakNode;
    };
    struct WheelEntry {
        std::shared_ptr<EventListenerWheel> listener;
        Node* node = nullptr;
        std::weak_ptr<Node> weakNode;
    };
    struct ActiveTouch {
        int id;
        Touch touch;
        std::vector<TouchEntry> claimed;  // in the order they claimed it
    };
    enum class Phase { Moved, Ended, Cancelled };
    std::vector<TouchEntry> orderedTouchListeners() const;
    bool isLive(const TouchEntry& e) const;
    void dispatchClaimed(int id, Vec2 location, Phase phase);
    void dispatchKey(KeyCode key, bool pressed);
    void purgeDead();
    std::vector<TouchEntry> touchListeners_;
    std::vector<KeyEntry> keyListeners_;
    std::vector<WheelEntry> wheelListeners_;
    std::vector<ActiveTouch> active_;
    unsigned long nextOrder_ = 0;
    bool blocked_ = false;
};

}  // namespace engine
