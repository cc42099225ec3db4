/*
 * Runs jobs one at a time on a single worker thread, started with the first job. run() queues a
 * job, loop() takes it out and runs it, and the follow-up is posted to the main thread as the
 * job's last step. One mutex guards the queue, the running count and the stop flag, and is
 * released while a job runs.
 */
#include "engine/base/BackgroundWork.h"

#include "engine/base/MainThreadQueue.h"

#ifndef __EMSCRIPTEN__
#include <SDL_thread.h>
#endif

namespace engine {

BackgroundWork& BackgroundWork::instance() {
    static BackgroundWork work;
    return work;
}

// The worker leaves only when the queue is empty, so this waits for all queued jobs.
BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void BackgroundWork::run(std::function<void()> work, std::function<void()> then) {
    auto job = [work = std::move(work), then = std::move(then)] {
        work();
        if (then) MainThreadQueue::instance().post(then);
    };
#ifdef __EMSCRIPTEN__
    job();
#else
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) worker_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
#endif
}

void BackgroundWork::loop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) {
            // The jobs call SDL (pictures are encoded with it), which keeps an error text per
            // thread: a thread SDL did not make must hand it back itself.
            lock.unlock();
#ifndef __EMSCRIPTEN__
            SDL_TLSCleanup();
#endif
            return;
        }
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted under the same lock as the removal, so a job taken from the queue but not
        // finished still counts as busy.
        ++running_;
        lock.unlock();
        job();
        lock.lock();
        --running_;
        if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
}

// Must not be called from inside a job: that job keeps running_ at 1, so the wait would never end.
void BackgroundWork::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

bool BackgroundWork::isBusy() {
    std::lock_guard<std::mutex> lock(mutex_);
    return !jobs_.empty() || running_ > 0;
}

}  // namespace engine
