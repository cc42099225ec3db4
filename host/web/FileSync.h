#pragma once
// Keeps the page's copy of the writable directory (IndexedDB) up to date: every change under
// it asks the page for a sync, at most one request a frame and one sync at a time; a change
// made while a sync runs is synced after it.
#include <string>

namespace host::web {

class FileSync {
public:
    explicit FileSync(std::string dir) : dir_(std::move(dir)) {}

    // A file was written, renamed or removed (FileUtils' change listener).
    void changed(const std::string& path);
    // Once a frame, and at once after the move to the background: asks the page to sync
    // when something changed and no sync runs.
    void request();
    // The page's answer. A failed sync the page retries by itself.
    void synced(bool ok);

    bool pending() const { return dirty_ || running_; }

private:
    std::string dir_;  // ends in "/"
    bool dirty_ = false, running_ = false;
};

}  // namespace host::web
