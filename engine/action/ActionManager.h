#pragma once
// Runs every node's actions once per frame (owned by the director).
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class ActionManager {
public:
    void addAction(const ActionPtr& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every action of every unpaused target. Safe against actions that remove nodes
    // or add and stop actions while running.
    void update(float dt);

private:
    struct Entry {
        std::weak_ptr<Node> node;
        std::vector<ActionPtr> actions;
        bool paused = false;
    };
    std::unordered_map<const Node*, Entry> targets_;
};

}  // namespace engine
