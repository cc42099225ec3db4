#pragma once
// Runs every node's actions once per frame (owned by the director).
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

class ActionManager {
public:
    // Starts the action on `target`. An action already running somewhere is moved here.
    void addAction(const ActionPtr& action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);  // the first action with the tag
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Steps every action of every unpaused, running target. Safe against actions that remove
    // nodes or add and stop actions while running; actions added during the step wait for
    // the next frame.
    void update(float dt);
    void clear();  // drops every action (reset)

private:
    struct Entry {
        std::weak_ptr<Node> node;
        std::vector<ActionPtr> actions;
        bool paused = false;
    };
    Entry* liveEntry(const Node* target);
    const Entry* liveEntry(const Node* target) const;
    std::unordered_map<const Node*, Entry> targets_;
    std::vector<std::pair<const Node*, ActionPtr>> stepping_;  // reused each frame
};

}  // namespace engine
