#pragma once
// Keeps a copy of the writable directory that the platform persists on its own (a web page's
// IndexedDB) up to date: every change under the directory asks for a sync, at most one request
// a frame and one sync at a time; a change made while a sync runs is synced after it.
#include <functional>
#include <string>

namespace host {

class FileSync {
public:
    // `dir` ends in "/"; `ask` starts a sync, whose end is reported through synced().
    FileSync(std::string dir, std::function<void()> ask) : dir_(std::move(dir)), ask_(std::move(ask)) {}

    // A file was written, renamed or removed (FileUtils' change listener).
    void changed(const std::string& path);
    // Once a frame, and at once after the move to the background: asks for a sync when
    // something changed and no sync runs.
    void request();
    // The sync's end. A failed sync the platform retries by itself: it is not asked again
    // until something changes.
    void synced(bool ok);

    bool pending() const { return dirty_ || running_; }

private:
    std::string dir_;
    std::function<void()> ask_;
    bool dirty_ = false, running_ = false;
};

}  // namespace host
