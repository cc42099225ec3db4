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
    // Steps of 1/30 s summed in floats miss an interval by a few ulps; a callback is due
    // within this much of its time.
    static constexpr double kTimeEpsilon = 1e-5;

    void scheduleUpdate(Node* node);
    void unscheduleUpdate(Node* node);
    // interval 0: every frame. repeat: extra runs after the first (0xFFFFFFFF: for ever).
    // delay: the first run comes after `delay` (if > 0), else after one interval.
    // Scheduling an existing key on the same node replaces its callback, interval and timing.
    void schedule(std::function<void(float)> fn, Node* node, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void unschedule(const std::string& key, Node* node);
    void unscheduleAllForNode(Node* node);  // keyed and update
    bool isScheduled(const std::string& key, const Node* node) const;
    void pauseNode(Node* node);
    void resumeNode(Node* node);

    // Runs updates (in the order they were scheduled), then keyed callbacks whose time came.
    // Nodes that are not running are skipped (their timers wait). A callback of a node that
    // was removed or unscheduled earlier in the same frame never runs. The time left over
    // after a run counts towards the next one, so a 1 s timer fires exactly once a second.
    void update(float dt);
    void clear();  // drops every timer (reset)

private:
    struct Timer {
        Node* node;
        std::weak_ptr<Node> weakNode;
        std::string key;
        std::function<void(float)> fn;
        float interval = 0, delay = 0;
        double elapsed = 0;
        unsigned repeat = 0, runs = 0;
        bool useDelay = false;
        bool paused = false;
        bool dead = false;
        bool isUpdate = false;
    };
    std::shared_ptr<Timer> find(const Node* node, const std::string* key) const;  // key nullptr: update
    void runKeyed(const std::shared_ptr<Timer>& t, float dt);
    void compact();
    std::vector<std::shared_ptr<Timer>> timers_;
    bool updating_ = false;
};

}  // namespace engine
