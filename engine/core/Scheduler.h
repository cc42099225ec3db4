#pragma once
// Per-frame updates and keyed callbacks (owned by the director).
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // interval 0: every frame. repeat: extra runs after the first (0xFFFFFFFF: for ever).
    // Scheduling an existing key on the same node replaces its interval and timing.
    void schedule(std::function<void(float)> fn, Node* node, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, Node* node);
    void unscheduleAllForNode(Node* node);  // keyed and update
    bool isScheduled(const std::string& key, const Node* node) const;
    void pauseNode(Node* node);
    void resumeNode(Node* node);

    // Runs updates (in the order they were scheduled), then keyed callbacks whose time came.
    // A callback of a node that was removed or unscheduled earlier in the same frame never runs.
    void update(float dt);

private:
    struct Timer {
        Node* node;
        std::weak_ptr<Node> weakNode;
        std::string key;
        std::function<void(float)> fn;
        float interval, delay, elapsed = 0;
        unsigned repeat, runs = 0;
        bool useDelay;
        bool paused = false;
        bool dead = false;
        bool isUpdate = false;
    };
    std::vector<std::shared_ptr<Timer>> timers_;
};

}  // namespace engine
