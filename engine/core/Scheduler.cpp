/*
 * Keeps one list of timers, either per-node updates or keyed callbacks, and advances them once per
 * update call. Each timer refers to its node weakly and runs only while that node is alive and
 * running. Removing a timer just marks it dead; compact erases it at once, or at the end of the
 * outermost update when one is in progress.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {
constexpr unsigned kForever = 0xFFFFFFFFu;
}

// A null key asks for the node's update timer. The expired check keeps a new node from matching
// timers left by an old one at the same address.
std::shared_ptr<Scheduler::Timer> Scheduler::find(const Node* node, const std::string* key) const {
    for (auto& t : timers_) {
        if (t->dead || t->node != node || t->weakNode.expired()) continue;
        if (key ? (!t->isUpdate && t->key == *key) : t->isUpdate) return t;
    }
    return nullptr;
}

void Scheduler::scheduleUpdate(Node* node) {
    if (!node || find(node, nullptr)) return;
    auto t = std::make_shared<Timer>();
    t->node = node;
    t->weakNode = node->weak_from_this();
    t->isUpdate = true;
    timers_.push_back(std::move(t));
}

void Scheduler::unscheduleUpdate(Node* node) {
    if (auto t = find(node, nullptr)) t->dead = true;
    compact();
}

void Scheduler::schedule(std::function<void(float)> fn, Node* node, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!node || !fn) return;
    // A fresh timer rather than editing the old one: the old callback may be running now.
    if (auto old = find(node, &key)) old->dead = true;
    auto t = std::make_shared<Timer>();
    t->node = node;
    t->weakNode = node->weak_from_this();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::max(0.0f, interval);
    t->delay = std::max(0.0f, delay);
    // Without a delay the first call comes after one full interval, not at once.
    t->useDelay = delay > 0;
    t->repeat = repeat;
    timers_.push_back(std::move(t));
    compact();
}

void Scheduler::unschedule(const std::string& key, Node* node) {
    if (auto t = find(node, &key)) t->dead = true;
    compact();
}

// Matches by address alone, so it also catches timers whose node has already expired.
void Scheduler::unscheduleAllForNode(Node* node) {
    for (auto& t : timers_)
        if (t->node == node) t->dead = true;
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* node) const { return find(node, &key) != nullptr; }

void Scheduler::pauseNode(Node* node) {
    for (auto& t : timers_)
        if (t->node == node && !t->dead) t->paused = true;
}

void Scheduler::resumeNode(Node* node) {
    for (auto& t : timers_)
        if (t->node == node && !t->dead) t->paused = false;
}

// With interval 0.5 and 1.2 seconds elapsed it fires twice and carries 0.2 over to the next frame.
// If a callback pauses the timer, the unspent time stays in `elapsed` until it resumes.
void Scheduler::runKeyed(const std::shared_ptr<Timer>& t, float dt) {
    auto due = [&](double span) { return t->elapsed >= span - kTimeEpsilon; };
    auto fire = [&](float arg) {
        NodePtr keep = t->weakNode.lock();
        if (!keep) {
            t->dead = true;
            return false;
        }
        t->fn(arg);  // the timer (held by the caller) keeps the callback alive
        ++t->runs;
        // `repeat` counts the calls after the first: 0 fires once, 2 fires three times. A delayed
        // first call counts as a run too.
        if (t->repeat != kForever && t->runs > t->repeat) t->dead = true;
        return !t->dead && !t->paused && keep->isRunning();
    };
    t->elapsed += dt;
    if (t->useDelay) {
        if (!due(t->delay)) return;
        t->elapsed -= t->delay;
        t->useDelay = false;
        if (!fire(t->delay)) return;
        if (t->interval <= 0) return;  // the every-frame kind starts on the next frame
    }
    if (t->interval <= 0) {
        t->elapsed = 0;
        fire(dt);
        return;
    }
    while (due(t->interval)) {
        t->elapsed -= t->interval;
        if (!fire(t->interval)) return;
    }
}

void Scheduler::update(float dt) {
    const bool outer = !updating_;
    updating_ = true;
    // Timers added by callbacks wait for the next frame; none are erased until the end.
    const std::size_t count = timers_.size();
    for (int pass = 0; pass < 2; ++pass) {
        const bool updates = pass == 0;
        for (std::size_t i = 0; i < count && i < timers_.size(); ++i) {
            // Holds the timer itself, since a callback that schedules another can reallocate the
            // list.
            std::shared_ptr<Timer> t = timers_[i];
            if (t->dead || t->paused || t->isUpdate != updates) continue;
            NodePtr node = t->weakNode.lock();
            if (!node) {
                t->dead = true;
                continue;
            }
            if (!node->isRunning()) continue;
            if (updates) node->update(dt);
            else runKeyed(t, dt);
        }
    }
    if (outer) {
        updating_ = false;
        compact();
    }
}

void Scheduler::compact() {
    // Erasing here would shift the indices that update is walking.
    if (updating_) return;
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::shared_ptr<Timer>& t) { return t->dead || t->weakNode.expired(); }),
                  timers_.end());
}

void Scheduler::clear() {
    for (auto& t : timers_) t->dead = true;
    compact();
}

}  // namespace engine
