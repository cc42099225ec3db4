/*
 * Turns a path into the whole text of a regular file, or the reason there is none. The entry is
 * checked by name, then again through the opened descriptor, then by the bytes as they arrive,
 * because the file can change between two steps. Text is handed over only once the end of the file
 * was reached, so a failed read yields no partial save.
 */
#include "game/state/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace savefile {

Read read(const std::string& path) {
    Read result;
    struct stat entry {};
    if (path.empty() || ::lstat(path.c_str(), &entry) != 0) {
        // An empty path skips lstat, so errno is not consulted for it. ENOTDIR means a parent in
        // the path is not a directory, so nothing can exist below it.
        result.found = (path.empty() || errno == ENOENT || errno == ENOTDIR) ? Found::Nothing : Found::Unreadable;
        return result;
    }
    if (!S_ISREG(entry.st_mode)) {
        result.found = Found::NotRegular;
        return result;
    }
    // Opened without following a link and without waiting on a FIFO: the path may have been
    // swapped since the look above; what was opened is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // O_NOFOLLOW makes a link put there after lstat fail with ELOOP, which gives the same
        // answer as a link seen by lstat.
        result.found = errno == ELOOP ? Found::NotRegular : Found::Unreadable;
        return result;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        result.found = Found::NotRegular;
        return result;
    }
    // Exactly 1048576 bytes still passes; one more is refused before anything is read.
    if (static_cast<unsigned long long>(opened.st_size) > kLargestSave) {
        ::close(fd);
        result.found = Found::TooLarge;
        return result;
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any byte came, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            result.found = Found::Unreadable;
            return result;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        if (text.size() > kLargestSave) {  // it grew while we read
            ::close(fd);
            result.found = Found::TooLarge;
            return result;
        }
    }
    ::close(fd);
    result.found = Found::Text;
    result.text = std::move(text);
    return result;
}

const char* describe(Found found) {
    switch (found) {
        case Found::Nothing: return "does not exist";
        case Found::NotRegular: return "is not a regular file";
        case Found::TooLarge: return "is too large to be a save";
        case Found::Unreadable: return "cannot be read";
        case Found::Text: return "was read";
    }
    return "cannot be read";
}

}  // namespace savefile
