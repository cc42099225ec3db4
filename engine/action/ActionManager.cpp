/*
 * Keeps the running actions of each node and steps them once per update. Entries are keyed by the
 * node's address but hold only a weak reference, so the manager does not keep nodes alive, and
 * lookups treat an entry whose node has died as absent. An action's own target pointer tells
 * whether it still runs, and on which node. Since steps and stops can call back into this class,
 * actions are detached from the tables before they are stopped, and update works from a snapshot.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Compares the control blocks, which still works after a node has died, when lock() could no
// longer tell two owners apart.
bool sameOwner(const std::weak_ptr<Node>& a, const std::weak_ptr<Node>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

// An entry whose node died (never cleaned up) is stale; a new node may even sit at the same
// address, so entries are matched by owner, not only by pointer.
ActionManager::Entry* ActionManager::liveEntry(const Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    if (it->second.node.expired()) {
        targets_.erase(it);
        return nullptr;
    }
    return &it->second;
}

const ActionManager::Entry* ActionManager::liveEntry(const Node* target) const {
    auto it = targets_.find(target);
    // The const lookup only reports a stale entry as missing; it cannot erase it.
    if (it == targets_.end() || it->second.node.expired()) return nullptr;
    return &it->second;
}

void ActionManager::addAction(const ActionPtr& action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action holds one target and one progress, so it has to leave its current node before it
    // starts on another.
    if (action->getTarget()) removeAction(action.get());
    std::weak_ptr<Node> weak = target->weak_from_this();
    auto it = targets_.find(target);
    if (it != targets_.end() && !sameOwner(it->second.node, weak)) {
        targets_.erase(it);
        it = targets_.end();
    }
    if (it == targets_.end()) {
        it = targets_.emplace(target, Entry{}).first;
        it->second.node = weak;
        // The flag is taken only for a new entry; a node that already has one keeps its paused
        // state.
        it->second.paused = paused;
    }
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Entry* entry = liveEntry(action->getTarget());
    if (!entry) return;
    auto& list = entry->actions;
    auto it = std::find_if(list.begin(), list.end(), [&](const ActionPtr& a) { return a.get() == action; });
    if (it == list.end()) return;
    // The list may hold the last reference, so without this copy the erase could destroy the
    // action before stop().
    ActionPtr keep = *it;  // stop() may run code (a blink restores visibility)
    list.erase(it);
    keep->stop();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // The list is moved out and the entry erased first, so code run by stop() finds no entry and
    // may add new actions. The paused flag goes with the entry, whereas removeAction leaves an
    // empty entry that keeps it.
    std::vector<ActionPtr> actions = std::move(it->second.actions);
    targets_.erase(it);
    for (auto& a : actions) a->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = liveEntry(target);
    if (!entry) return;
    for (auto& a : entry->actions) {
        if (a->getTag() == tag) {
            removeAction(a.get());
            // Only the first match is removed, and the loop must end here because the erase has
            // invalidated its iterator.
            return;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = liveEntry(target);
    if (!entry) return nullptr;
    for (auto& a : entry->actions)
        if (a->getTag() == tag) return a.get();
    return nullptr;
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = liveEntry(target);
    return entry ? entry->actions.size() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = liveEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = liveEntry(target)) entry->paused = false;
}

void ActionManager::update(float dt) {
    // Snapshot first: callbacks may add, stop or remove anything.
    stepping_.clear();
    for (auto it = targets_.begin(); it != targets_.end();) {
        if (it->second.node.expired()) {
            it = targets_.erase(it);
            continue;
        }
        // Each pair shares ownership, so an action removed during this update stays valid. One
        // added meanwhile is not in the snapshot and gets its first step on the next update.
        for (auto& a : it->second.actions) stepping_.emplace_back(it->first, a);
        ++it;
    }
    for (std::size_t i = 0; i < stepping_.size(); ++i) {
        const Node* key = stepping_[i].first;
        Action* action = stepping_[i].second.get();
        if (action->getTarget() != key) continue;  // stopped or moved earlier this frame
        auto it = targets_.find(key);
        // Looked up afresh for each action, because an earlier step may have removed or paused the
        // node's entry.
        if (it == targets_.end() || it->second.paused) continue;
        NodePtr node = it->second.node.lock();  // alive through its own removal
        // On a node that is not running the action stays listed but gets no time, so it resumes
        // where it was.
        if (!node || !node->isRunning()) continue;
        ActionPtr keep = stepping_[i].second;
        action->step(dt);
        // The step may have stopped the action or moved it to another node; in that case it is no
        // longer this node's to remove.
        if (action->isDone() && action->getTarget() == key) removeAction(action);
    }
    stepping_.clear();
}

void ActionManager::clear() {
    // The table is emptied before any stop() runs, so callbacks cannot disturb the loop over the
    // old entries.
    auto old = std::move(targets_);
    targets_.clear();
    for (auto& [node, entry] : old) {
        // stop() may touch the target (a blink restores visibility): only while it lives.
        NodePtr alive = entry.node.lock();
        if (!alive) continue;
        for (auto& a : entry.actions) a->stop();
    }
}

}  // namespace engine
