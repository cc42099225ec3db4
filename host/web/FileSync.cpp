/*
 * Two flags turn file changes into page syncs that never overlap.
 */
#include "host/web/FileSync.h"

#include "engine/base/Log.h"
#include "host/web/PageBridge.h"

namespace host::web {

void FileSync::changed(const std::string& path) {
    if (path.compare(0, dir_.size(), dir_) == 0) dirty_ = true;
}

void FileSync::request() {
    if (!dirty_ || running_) return;
    // Cleared before the sync starts, so a change during it counts for the next one.
    dirty_ = false;
    running_ = true;
    tv_sync_files();
}

void FileSync::synced(bool ok) {
    running_ = false;
    if (!ok) engine::log("saving to the browser's storage failed; the page tries again");
}

}  // namespace host::web
