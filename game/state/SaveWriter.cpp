/*
 * Keeps at most one waiting save and writes it on a background thread. submit() fills the slot,
 * run() takes it out when its time has come and records the result, and reportDone() hands the
 * results to the callback. The mutex in the shared state guards the slot, the flags and the
 * results, but is released during the write and the callbacks. Inline builds start no thread and
 * write within submit().
 */
#include "game/state/SaveWriter.h"

#include <algorithm>
#include <utility>

#include "engine/base/MainThreadQueue.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TOMBVALE_SAVE_WRITER_INLINE 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

SaveWriter::SaveWriter(Write write, Written written, std::chrono::milliseconds gap)
    : state_(std::make_shared<State>()) {
    state_->write = std::move(write);
    state_->written = std::move(written);
    state_->gap = gap;
#ifndef TOMBVALE_SAVE_WRITER_INLINE
    // Started last, since run() reads the state filled in above. The thread holds its own share of
    // that state.
    thread_ = std::thread([state = state_] { run(state); });
#endif
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // The thread looks at stopping only when the slot is empty, and hurry cancels any delay,
        // so a waiting save is written before join() returns.
        state_->stopping = true;
        state_->hurry = true;
    }
    state_->wake.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->alive = false;
}

void SaveWriter::submit(Save save, bool mayWait) {
    Job job{std::move(save), Clock::now()};
#ifdef TOMBVALE_SAVE_WRITER_INLINE
    (void)mayWait;
    writeInline(std::move(job));
#else
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        // With a gap of 5 s and a last write begun at 10 s, a save submitted at 12 s may start at
        // 15 s. If an urgent one follows at 13 s, the slot's start becomes 13 s.
        if (mayWait) job.notBefore = std::max(job.notBefore, state_->lastBegan + state_->gap);
        // The newer text takes the waiting one's place, and keeps its earlier start.
        if (state_->hasJob) job.notBefore = std::min(job.notBefore, state_->job.notBefore);
        state_->job = std::move(job);
        state_->hasJob = true;
    }
    state_->wake.notify_all();
#endif
}

void SaveWriter::writeInline(Job job) {
    const int error = state_->write(job.save);
    state_->done.push_back({error, job.save.savedAt});
    report();
}

void SaveWriter::flush() {
    {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->hurry = true;
        state_->wake.notify_all();
        // Both flags are needed: run() empties the slot before it writes, so an empty slot alone
        // does not mean the write is finished.
        state_->idle.wait(lock, [this] { return !state_->hasJob && !state_->writing; });
        state_->hurry = false;
    }
    report();
}

void SaveWriter::report() { reportDone(*state_); }

void SaveWriter::reportDone(State& state) {
    std::vector<Done> done;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (!state.alive) return;
        // Swapping under the lock gives each result to one report only, and the callback can call
        // submit() or busy() without deadlock.
        done.swap(state.done);
    }
    for (const Done& d : done) state.written(d.error, d.savedAt);
}

bool SaveWriter::busy() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->hasJob || state_->writing;
}

void SaveWriter::run(const std::shared_ptr<State>& s) {
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        if (!s->hasJob) {
            if (s->stopping) return;
            s->wake.wait(lock);
            continue;
        }
        if (!s->hurry && Clock::now() < s->job.notBefore) {
            // A newer save or a hurry wakes this early, so the loop checks everything again
            // instead of assuming the time has come.
            s->wake.wait_until(lock, s->job.notBefore);
            continue;
        }
        Job job = std::move(s->job);
        s->hasJob = false;
        s->writing = true;
        s->lastBegan = Clock::now();
        // Unlocked so that submit() does not wait for the disk; a save submitted meanwhile goes
        // into the emptied slot.
        lock.unlock();
        const int error = s->write(job.save);
        lock.lock();
        s->done.push_back({error, job.save.savedAt});
        s->writing = false;
        s->idle.notify_all();
        lock.unlock();
        // The report runs at the main thread's next frame, unless flush() took it first.
        engine::MainThreadQueue::instance().post([weak = std::weak_ptr<State>(s)] {
            if (auto state = weak.lock()) reportDone(*state);
        });
        lock.lock();
    }
}
