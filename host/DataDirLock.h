#pragma once
// One game per data directory: an exclusive lock held for the life of the process on the
// open directory itself and on a lock file inside it (the kernel lets go of both when the
// process ends, killed or not). Deleting the lock file admits no second copy: the directory's
// own lock still holds, and keep() makes the file again. A directory removed (or replaced)
// while the game runs is made again and locked anew by keep().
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
    bool held() const { return dirFd_ >= 0; }

    // Checks that what is locked is still the directory and the lock file at their paths,
    // making and locking them again where they went or were replaced. False (with the reason)
    // when that failed, or another copy of the game now holds the new ones.
    bool keep(std::string& error);

    static constexpr const char* kFileName = "tombvale.lock";

private:
    // Locks the directory at dir_ (or the lock file in it) into `fd`, replacing what it held.
    bool lockDirectory(std::string& error);
    bool lockFile(std::string& error);

    std::string dir_;
    int dirFd_ = -1;
    int fileFd_ = -1;
};

}  // namespace host
