#pragma once
// Work too slow for a frame (checking, decoding and saving a downloaded picture) done on one
// worker thread, in the order given; what follows it runs on the main thread at the start of
// a frame (MainThreadQueue). The browser's build has no threads: there the work runs at once.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class BackgroundWork {
public:
    static BackgroundWork& instance();
    ~BackgroundWork();

    // `work` on the worker, then `then` (if any) posted to the main thread.
    void run(std::function<void()> work, std::function<void()> then = nullptr);
    // Blocks until every job given so far has run (their `then` posted, not yet run).
    void waitIdle();
    bool isBusy();

private:
    BackgroundWork() = default;
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace engine
