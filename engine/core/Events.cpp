/*
 * Delivers touches, keys and wheel turns to registered listeners. touchBegan offers a touch down
 * an ordered list and records the claimers in active_ under the finger's id; moves, ends and
 * cancels then go through dispatchClaimed to those claimers alone. Scene-graph order is worked out
 * afresh from the running scene for each new touch or wheel turn. Handlers may add or remove
 * listeners and nodes, so each dispatch walks a copy, checks every entry against the live list
 * before calling it, and holds its node meanwhile. A ReleasePool scope delays the freeing of
 * removed nodes until the event is over.
 */
#include "engine/core/Events.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/ReleasePool.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Draw order of every node of the running scene: children below zero, the node, the rest.
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z order, as it stops at the first that is not
    // negative. Children at -1, 0 and 2 give: the -1 child 0, the node itself 1, then 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i].get(), order, next);
}

// Serves all three lists, whose entries each have a listener member, and compares by address.
template <class Entries>
bool contains(const Entries& entries, const void* listener) {
    return std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.listener.get() == listener; });
}

}  // namespace

void EventDispatcher::purgeDead() {
    // An entry without a node has an empty weak pointer, which also counts as expired. Testing
    // e.node first keeps such listeners from being purged.
    auto deadNode = [](const auto& e) { return e.node && e.weakNode.expired(); };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), deadNode),
                          touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), deadNode), keyListeners_.end());
    wheelListeners_.erase(std::remove_if(wheelListeners_.begin(), wheelListeners_.end(), deadNode),
                          wheelListeners_.end());
}

void EventDispatcher::addTouchListener(const std::shared_ptr<EventListenerTouch>& l, Node* node) {
    // A listener can be registered only once. A second add is ignored, so to change its node or
    // priority it must be removed first.
    if (!l || !node || hasListener(l.get())) return;
    purgeDead();
    // The node must already be owned by a shared_ptr; otherwise weak_from_this gives an empty
    // pointer and the entry looks dead.
    touchListeners_.push_back({l, node, node->weak_from_this(), true, 0, nextOrder_++});
}

void EventDispatcher::addTouchListener(const std::shared_ptr<EventListenerTouch>& l, int fixedPriority, Node* node) {
    if (!l || hasListener(l.get())) return;
    purgeDead();
    // Here the node only decides whether the listener may hear a touch. Its place in the order
    // comes from the priority, wherever the node is drawn.
    TouchEntry e{l, node, {}, false, fixedPriority, nextOrder_++};
    if (node) e.weakNode = node->weak_from_this();
    touchListeners_.push_back(std::move(e));
}

void EventDispatcher::addKeyboardListener(const std::shared_ptr<EventListenerKeyboard>& l, Node* node) {
    if (!l || hasListener(l.get())) return;
    purgeDead();
    // Keyboard entries have no priority: keys are heard in the order the listeners were added.
    KeyEntry e{l, node, {}};
    if (node) e.weakNode = node->weak_from_this();
    keyListeners_.push_back(std::move(e));
}

void EventDispatcher::addWheelListener(const std::shared_ptr<EventListenerWheel>& l, Node* node) {
    if (!l || !node || hasListener(l.get())) return;
    purgeDead();
    wheelListeners_.push_back({l, node, node->weak_from_this()});
}

bool EventDispatcher::hasListener(const void* listener) const {
    return contains(touchListeners_, listener) || contains(keyListeners_, listener) ||
           contains(wheelListeners_, listener);
}

void EventDispatcher::removeListener(const void* listener) {
    // Touches already claimed keep their copy of the entry in active_; dispatchClaimed skips it
    // because the listener is no longer in the list.
    auto same = [&](const auto& e) { return e.listener.get() == listener; };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), same), touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), same), keyListeners_.end());
    wheelListeners_.erase(std::remove_if(wheelListeners_.begin(), wheelListeners_.end(), same), wheelListeners_.end());
}

void EventDispatcher::removeListenersForNode(const Node* node) {
    if (!node) return;
    // Matches by address, and takes fixed-priority and keyboard listeners tied to the node as
    // well.
    auto of = [&](const auto& e) { return e.node == node; };
    touchListeners_.erase(std::remove_if(touchListeners_.begin(), touchListeners_.end(), of), touchListeners_.end());
    keyListeners_.erase(std::remove_if(keyListeners_.begin(), keyListeners_.end(), of), keyListeners_.end());
    wheelListeners_.erase(std::remove_if(wheelListeners_.begin(), wheelListeners_.end(), of), wheelListeners_.end());
}

void EventDispatcher::removeAllListeners() {
    touchListeners_.clear();
    keyListeners_.clear();
    wheelListeners_.clear();
    // Fingers still down are forgotten without a cancel, and their later moves and ends find
    // nothing to act on.
    active_.clear();
}

bool EventDispatcher::isLive(const TouchEntry& e) const {
    // Checked against the live list because e is usually a copy, whose listener may have been
    // removed since.
    if (!e.listener->isEnabled() || !contains(touchListeners_, e.listener.get())) return false;
    if (!e.node) return true;
    // A node that has been destroyed gives null here and counts as not running.
    NodePtr node = e.weakNode.lock();
    return node && node->isRunning();
}

std::vector<EventDispatcher::TouchEntry> EventDispatcher::orderedTouchListeners() const {
    std::unordered_map<const Node*, int> drawOrder;
    if (Scene* scene = Director::instance().getRunningScene()) {
        int next = 0;
        numberInDrawOrder(scene, drawOrder, next);
    }
    std::vector<TouchEntry> before, graph, after;
    for (const auto& e : touchListeners_) {
        // Priority -1 goes before the scene graph and 0 after it. Scene-graph listeners whose node
        // is not in the running scene are left out, so the at() calls in the sort below find every
        // node.
        if (!e.sceneGraph) (e.priority < 0 ? before : after).push_back(e);
        else if (drawOrder.count(e.node)) graph.push_back(e);
    }
    auto byPriority = [](const TouchEntry& a, const TouchEntry& b) {
        // Lowest priority first, then the earlier added: -5, -1 in one group and 0, 3 in the
        // other.
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Front first; of two listeners on one node the later one first.
    std::stable_sort(graph.begin(), graph.end(), [&](const TouchEntry& a, const TouchEntry& b) {
        const int da = drawOrder.at(a.node), db = drawOrder.at(b.node);
        return da != db ? da > db : a.order > b.order;
    });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::touchBegan(int id, Vec2 location) {
    // Only new touches are stopped. One claimed before the block still gets its moves and its end,
    // so its listeners are not left waiting.
    if (blocked_) return;
    ReleasePool::Scope scope(Director::instance().releasePool());
    // A second "began" for a finger that is already down: the old touch is over.
    if (std::any_of(active_.begin(), active_.end(), [&](const ActiveTouch& a) { return a.id == id; }))
        dispatchClaimed(id, location, Phase::Cancelled);
    ActiveTouch active{id, {}, {}};
    active.touch.id = id;
    // All three points start equal, so getDelta is zero in onTouchBegan.
    active.touch.location = active.touch.previous = active.touch.start = location;
    for (const TouchEntry& e : orderedTouchListeners()) {
        if (!isLive(e)) continue;  // an earlier handler may have removed or disabled it
        // Keeps the node alive for the call, even if the handler removes it from the tree.
        NodePtr keep = e.weakNode.lock();
        // Copied, since the handler may reassign the listener's own callback while it runs.
        auto began = e.listener->onTouchBegan;
        if (!began || !began(&active.touch)) continue;
        active.claimed.push_back(e);
        // Swallowing counts only after a claim. If A declines, B claims and C claims and swallows,
        // claimed holds B and C, and a listener D behind them is not asked.
        if (e.listener->isSwallowTouches()) break;
    }
    // A touch nobody claimed is not recorded, so its later moves and ends are ignored.
    if (!active.claimed.empty()) active_.push_back(std::move(active));
}

void EventDispatcher::dispatchClaimed(int id, Vec2 location, Phase phase) {
    ReleasePool::Scope scope(Director::instance().releasePool());
    auto it = std::find_if(active_.begin(), active_.end(), [&](const ActiveTouch& a) { return a.id == id; });
    if (it == active_.end()) return;
    // The old location must be saved before it is overwritten: a move from (10, 10) to (14, 10)
    // gives a delta of (4, 0).
    it->touch.previous = it->touch.location;
    it->touch.location = location;
    // Handlers may add or end touches: work on a copy.
    ActiveTouch current = *it;
    // An ended or cancelled touch leaves the list before its handlers run, so a handler that
    // begins the same id again does not meet the old one.
    if (phase != Phase::Moved) active_.erase(it);
    for (const TouchEntry& e : current.claimed) {
        // The enabled flag is not looked at here: a listener disabled after claiming a touch still
        // hears how it ends.
        if (!contains(touchListeners_, e.listener.get())) continue;
        NodePtr keep = e.weakNode.lock();
        // Listeners without a node pass; one whose node is gone or no longer running is skipped.
        if (e.node && (!keep || !keep->isRunning())) continue;
        std::function<void(Touch*)> handler;
        switch (phase) {
            case Phase::Moved: handler = e.listener->onTouchMoved; break;
            case Phase::Ended: handler = e.listener->onTouchEnded; break;
            case Phase::Cancelled: handler = e.listener->onTouchCancelled; break;
        }
        if (handler) handler(&current.touch);
    }
}

void EventDispatcher::touchMoved(int id, Vec2 location) { dispatchClaimed(id, location, Phase::Moved); }
void EventDispatcher::touchEnded(int id, Vec2 location) { dispatchClaimed(id, location, Phase::Ended); }
void EventDispatcher::touchCancelled(int id, Vec2 location) { dispatchClaimed(id, location, Phase::Cancelled); }

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // Releases are dropped as well as presses.
    if (blocked_) return;
    ReleasePool::Scope scope(Director::instance().releasePool());
    // Every live listener hears the key; none can use it up. The copy lets handlers change
    // keyListeners_ during the loop.
    const std::vector<KeyEntry> snapshot = keyListeners_;
    for (const KeyEntry& e : snapshot) {
        if (!e.listener->enabled || !contains(keyListeners_, e.listener.get())) continue;
        NodePtr keep = e.weakNode.lock();
        if (e.node && (!keep || !keep->isRunning())) continue;
        auto handler = pressed ? e.listener->onKeyPressed : e.listener->onKeyReleased;
        if (handler) handler(key);
    }
}

void EventDispatcher::wheelScrolled(Vec2 location, float scrollY) {
    // A turn of zero has no direction and is not passed on.
    if (blocked_ || scrollY == 0) return;
    ReleasePool::Scope scope(Director::instance().releasePool());
    std::unordered_map<const Node*, int> drawOrder;
    if (Scene* scene = Director::instance().getRunningScene()) {
        int next = 0;
        numberInDrawOrder(scene, drawOrder, next);
    }
    std::vector<WheelEntry> ordered;
    // Keeps only nodes of the running scene, which the at() calls in the sort need, since at()
    // throws for a missing key.
    for (const auto& e : wheelListeners_)
        if (drawOrder.count(e.node)) ordered.push_back(e);
    std::stable_sort(ordered.begin(), ordered.end(), [&](const WheelEntry& a, const WheelEntry& b) {
        // A higher number is drawn later and so lies in front. Listeners on the same node keep the
        // order they were added in, unlike touches, where the later one comes first.
        return drawOrder.at(a.node) > drawOrder.at(b.node);
    });
    for (const WheelEntry& e : ordered) {
        // Tested just before each call, because a handler further in front may have disabled or
        // removed this listener.
        if (!e.listener->enabled || !e.listener->onScroll || !contains(wheelListeners_, e.listener.get())) continue;
        NodePtr keep = e.weakNode.lock();
        if (!keep || !keep->isRunning()) continue;
        if (e.listener->onScroll(location, scrollY)) return;
    }
}

void EventDispatcher::keyPressed(KeyCode key) { dispatchKey(key, true); }
void EventDispatcher::keyReleased(KeyCode key) { dispatchKey(key, false); }

}  // namespace engine
