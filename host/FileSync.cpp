/*
 * Two flags carry the state: dirty_ for changes not yet handed to a sync, running_ for a sync
 * whose end is awaited.
 */
#include "host/FileSync.h"

#include "engine/base/Log.h"

namespace host {

void FileSync::changed(const std::string& path) {
    if (!dir_.empty() && path.compare(0, dir_.size(), dir_) == 0) dirty_ = true;
}

void FileSync::request() {
    if (!dirty_ || running_) return;
    dirty_ = false;
    // Set before the call, because an ask_ that reported back through synced() before returning
    // would otherwise leave running_ stuck at true.
    running_ = true;
    if (ask_) ask_();
}

void FileSync::synced(bool ok) {
    running_ = false;
    if (!ok) engine::log("saving to the browser's storage failed; it is tried again");
}

}  // namespace host
