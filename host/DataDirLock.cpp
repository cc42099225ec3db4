/*
 * Holds an flock on an open descriptor; keeping fd_ open is what keeps the lock, and closing it
 * lets go.
 */
#include "host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool DataDirLock::acquire(const std::string& dir, std::string& error) {
    if (fd_ >= 0) return true;
    const std::string path = dir + kFileName;
    // Opened without O_TRUNC: a copy that finds the lock taken leaves the file as it is.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    // LOCK_NB makes a second copy fail at once instead of waiting for the first to end.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close(), which may overwrite errno.
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "the game is already running with the data directory " + dir
                                   : "cannot lock " + path + ": " + std::strerror(why);
        return false;
    }
    fd_ = fd;
    return true;
}

}  // namespace host
