#include "host/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace host {
namespace {

// True when `fd` is still the file or directory found at `path`.
bool isStill(int fd, const std::string& path) {
    struct stat opened {
    }, there{};
    if (::fstat(fd, &opened) != 0 || ::lstat(path.c_str(), &there) != 0) return false;
    return opened.st_dev == there.st_dev && opened.st_ino == there.st_ino;
}

// Opens `path` with `flags` and takes the exclusive lock on it; -1 with the reason otherwise.
int openLocked(const std::string& path, int flags, const std::string& dir, std::string& error) {
    const int fd = ::open(path.c_str(), flags, 0644);
    if (fd < 0) {
        error = std::string(path == dir ? "cannot open the data directory " : "cannot open the lock file ") + path +
                ": " + std::strerror(errno);
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK ? "the game is already running with the data directory " + dir
                                   : "cannot lock " + path + ": " + std::strerror(why);
        return -1;
    }
    return fd;
}

void replace(int& held, int fd) {
    if (held >= 0) ::close(held);
    held = fd;
}

}  // namespace

DataDirLock::~DataDirLock() {
    if (fileFd_ >= 0) ::close(fileFd_);
    if (dirFd_ >= 0) ::close(dirFd_);
}

bool DataDirLock::lockDirectory(std::string& error) {
    const int fd = openLocked(dir_, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW, dir_, error);
    if (fd < 0) return false;
    replace(dirFd_, fd);
    return true;
}

bool DataDirLock::lockFile(std::string& error) {
    // Opened without O_TRUNC: a copy that finds the lock taken leaves the file as it is.
    const int fd = openLocked(dir_ + kFileName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, dir_, error);
    if (fd < 0) return false;
    replace(fileFd_, fd);
    return true;
}

bool DataDirLock::acquire(const std::string& dir, std::string& error) {
    if (held()) return true;
    dir_ = dir;
    // The directory first: a copy refused there touches nothing inside it.
    if (!lockDirectory(error)) return false;
    if (!lockFile(error)) {
        replace(dirFd_, -1);
        return false;
    }
    return true;
}

bool DataDirLock::keep(std::string& error) {
    if (!held()) return false;
    if (!isStill(dirFd_, dir_)) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (!lockDirectory(error)) return false;
    }
    if (!isStill(fileFd_, dir_ + kFileName) && !lockFile(error)) return false;
    return true;
}

}  // namespace host
