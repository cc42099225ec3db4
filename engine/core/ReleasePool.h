#pragma once
// Nodes taken out of the tree while input or a frame is being handled are kept alive until
// that handling is over. Callback code may then go on using the window it just closed, or
// the object that owns the callback (a layer whose button removes the layer), without
// anything being freed under it. Outside such handling a removed node goes at once.
#include <memory>
#include <vector>

namespace engine {

class Node;

class ReleasePool {
public:
    // Marks the span of one frame or one input event (they may nest).
    class Scope {
    public:
        explicit Scope(ReleasePool& pool) : pool_(pool) { ++pool_.depth_; }
        ~Scope() {
            if (--pool_.depth_ == 0) pool_.drain();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReleasePool& pool_;
    };

    void hold(std::shared_ptr<Node> node) {
        if (depth_ > 0 && node) held_.push_back(std::move(node));
    }
    // Releases everything held (destructors may remove and hold more: repeat until empty).
    void drain() {
        while (!held_.empty()) {
            std::vector<std::shared_ptr<Node>> batch;
            batch.swap(held_);
        }
    }
    std::size_t size() const { return held_.size(); }

private:
    int depth_ = 0;
    std::vector<std::shared_ptr<Node>> held_;
};

}  // namespace engine
