#pragma once
// One game per data directory: an exclusive lock on a lock file inside it, held for the
// life of the process (the kernel lets go of it when the process ends, killed or not).
#include <string>

namespace host {

class DataDirLock {
public:
    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock on `dir` (ending in "/"). On failure says why in `error`; when another
    // copy of the game holds it, no file is created or changed.
    bool acquire(const std::string& dir, std::string& error);
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "tombvale.lock";

private:
    int fd_ = -1;
};

}  // namespace host
