#pragma once
// Writes the save on a thread of its own, so that no frame waits for the disk: a save costs
// the frame only the making of its text. Each write replaces the whole file, so a write not
// yet begun is simply replaced by a newer one. A write that may wait (the collections of a
// player tapping away) starts no sooner than a few seconds after the last one began; any
// other starts at once and takes the waiting one's place. What each write did is reported
// on the main thread: at its next frame, or in flush().
// In the browser (no threads) every write is made at once, in the call.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class SaveWriter {
public:
    // What is to be written: the save's text, its file, its "_endTime" and the clock when it
    // was made.
    struct Save {
        std::string path, text;
        std::int64_t savedAt = 0, madeAt = 0;
    };
    // Runs on the writer's thread: writes the save; 0 when written, else the system's error
    // (or -1).
    using Write = std::function<int(const Save& save)>;
    // Runs on the main thread for each write made, oldest first.
    using Written = std::function<void(int error, std::int64_t savedAt)>;

    SaveWriter(Write write, Written written, std::chrono::milliseconds gap);
    // Makes what is still waiting and waits for it; reports nothing more.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // `mayWait`: no sooner than `gap` after the last write began.
    void submit(Save save, bool mayWait);
    // Makes what is waiting now, waits until every write is done and reports them.
    void flush();
    // Reports the writes done so far (main thread).
    void report();
    // True while a write waits or runs.
    bool busy() const;

private:
    struct Job {
        Save save;
        std::chrono::steady_clock::time_point notBefore;
    };
    struct Done {
        int error;
        std::int64_t savedAt;
    };
    // Shared with the thread and with the reports posted to the main thread, which may run
    // after the writer is gone (they then do nothing).
    struct State {
        Write write;
        Written written;
        std::chrono::milliseconds gap;
        mutable std::mutex mutex;
        std::condition_variable wake, idle;
        bool hasJob = false, writing = false, stopping = false, hurry = false;
        Job job;
        std::chrono::steady_clock::time_point lastBegan;
        std::vector<Done> done;
        bool alive = true;  // false once the writer is gone: late reports are dropped
    };
    static void run(const std::shared_ptr<State>& state);
    static void reportDone(State& state);
    void writeInline(Job job);

    std::shared_ptr<State> state_;
    std::thread thread_;
};
