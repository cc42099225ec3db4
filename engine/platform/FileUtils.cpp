/*
 * Finds assets, reads whole files and replaces files so that a reader opening the path gets either
 * the old contents or the new. Reads resolve their name through fullPathForFilename() and hand the
 * result to readWhole(), where the empty path of a failed lookup becomes nullopt. A write goes to
 * a temporary file, is synced, renamed over the target and only then announced to the change
 * listener. Temporary names follow one pattern, which the cleanup of stale files recognises again.
 */
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The error_code overload makes a missing or unreachable path plain false instead of an exception.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool isDirectory(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// The temporary file of a write: the target's name, this marker and six mkstemp characters.
constexpr const char* kTempMarker = ".tmp-";
constexpr std::size_t kTempRandomChars = 6;

// For "save.plist.tmp-a1B2c3" the marker is found at 10 and the name has 21 characters, leaving 21
// - 10 - 5 = 6 for the random part. A marker at 0 is refused because no target name would be left.
bool isOurTemporaryName(const std::string& name) {
    const auto at = name.rfind(kTempMarker);
    if (at == std::string::npos || at == 0) return false;
    const auto tail = name.size() - at - std::strlen(kTempMarker);
    if (tail != kTempRandomChars) return false;
    for (std::size_t i = name.size() - kTempRandomChars; i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// Opens the file at its end so that tellg() gives the size, then reads from the start into a
// container of exactly that size.
template <typename Container>
std::optional<Container> readWhole(const std::string& fullPath, std::size_t maxBytes) {
    if (fullPath.empty()) return std::nullopt;
    std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    // The size of the file we opened, not of whatever the path names by now: an atomic
    // write may rename a new file over it at any moment.
    const std::streamoff end = in.tellg();
    if (end < 0) return std::nullopt;
    const auto size = static_cast<std::size_t>(end);
    if (size > maxBytes) {
        log("%s is larger than %zu bytes; not read", fullPath.c_str(), maxBytes);
        return std::nullopt;
    }
    in.seekg(0);
    Container data(size, {});
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
    // A file that shrank after it was measured gives fewer bytes and counts as unreadable, so no
    // caller gets a partial file.
    if (static_cast<std::size_t>(in.gcount()) != size || in.bad()) return std::nullopt;
    return data;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        // write() may take only part of the data, so the loop moves on by what was accepted; a
        // call interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo the write.
void syncDirectory(const std::string& dir) {
    // A bare file name has an empty parent path, which means the working directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Callers join paths by plain concatenation and rely on this slash. The empty string is left
// alone, since "/" would turn it into the root.
std::string FileUtils::withTrailingSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) searchPaths_.push_back(withTrailingSlash(std::move(p)));
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string dir = withTrailingSlash(path);
    if (front) searchPaths_.insert(searchPaths_.begin(), dir);
    else searchPaths_.push_back(dir);
}

// An absolute name skips the search paths. Only regular files count, so a directory with the
// wanted name is passed over and the search goes on.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return isRegularFile(name) ? name : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) return candidate;
    }
    // With no search paths set, relative names are relative to the working directory.
    if (searchPaths_.empty() && isRegularFile(name)) return name;
    return "";
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = withTrailingSlash(dir);
    // An empty path stands for the working directory, so there is nothing to create.
    if (!writablePath_.empty() && !createDirectory(writablePath_))
        logError("cannot create the writable directory %s", writablePath_.c_str());
}

bool FileUtils::isFileExist(const std::string& path) const { return !fullPathForFilename(path).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    if (path.empty()) return false;
    if (path.front() == '/') return isDirectory(path);
    for (const auto& dir : searchPaths_)
        if (isDirectory(dir + path)) return true;
    return searchPaths_.empty() && isDirectory(path);
}

bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // Asks for the end state, because create_directories() also returns false when the directory
    // was already there.
    return isDirectory(path);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    // fs::remove() returns false without an error for a path that does not exist, so removing a
    // missing file gives false and no notification.
    const bool removed = fs::remove(path, ec) && !ec;
    if (removed) notifyChanged(path);
    return removed;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) notifyChanged(to);
    return !ec;
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& path, std::size_t maxBytes) const {
    return readWhole<std::string>(fullPathForFilename(path), maxBytes);
}

std::optional<std::vector<std::uint8_t>> FileUtils::getDataFromFile(const std::string& path,
                                                                    std::size_t maxBytes) const {
    return readWhole<std::vector<std::uint8_t>>(fullPathForFilename(path), maxBytes);
}

int FileUtils::removeStaleTemporaryFiles(const std::string& dir,
                                         const std::function<bool(const std::string&)>& isOurs) const {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string target = temporaryFileTarget(name);
        // is_regular_file() follows symbolic links, hence the separate test that keeps links out.
        // `isOurs` comes last and is asked only about the target name of a real candidate.
        if (target.empty() || !it->is_regular_file(ec) || it->is_symlink(ec) || !isOurs(target)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            log("removed %s, left by a write that did not finish", it->path().c_str());
        }
    }
    return removed;
}

std::string FileUtils::temporaryFileTarget(const std::string& name) {
    // Cuts the marker and the random part, 5 + 6 = 11 characters: "save.plist.tmp-a1B2c3" gives
    // "save.plist".
    return isOurTemporaryName(name) ? name.substr(0, name.size() - std::strlen(kTempMarker) - kTempRandomChars) : "";
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath, int* error) const {
    if (error != nullptr) *error = 0;
    if (fullPath.empty() || fullPath.back() == '/') {
        if (error != nullptr) *error = EINVAL;
        return false;
    }
    // The temporary file lives beside the target so that the rename stays on one file system.
    std::string tempPath = fullPath + kTempMarker + std::string(kTempRandomChars, 'X');
    // mkstemp() writes the chosen characters over the X's in place, so from here on tempPath is
    // the real name that the rename and the unlink need.
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        if (error != nullptr) *error = errno;
        logError("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // mkstemp creates the file 0600; saved files are ordinary user files.
    ::fchmod(fd, 0644);
    // The data must reach the disk before the rename; otherwise a crash could leave the target's
    // name on a file with missing contents.
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // Saved at once, since the close and unlink below may overwrite errno. It means something only
    // when `ok` is false.
    int savedErrno = errno;
    // close() can report a late write error, which fails the write too, but an earlier error keeps
    // its errno.
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    // rename() replaces the target in one step, so until it succeeds the old file stays untouched.
    if (ok && ::rename(tempPath.c_str(), fullPath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        if (error != nullptr) *error = savedErrno;
        logError("cannot write %s: %s", fullPath.c_str(), std::strerror(savedErrno));
        return false;
    }
    syncDirectory(fs::path(fullPath).parent_path().string());
    // Comes after the rename, so a listener that reads the path finds the new contents.
    notifyChanged(fullPath);
    return true;
}

// A missing file gives an empty map without a warning here, while one that does not parse is
// logged. Callers that must tell either from an empty dictionary need getStringFromFile() and
// parseValueMap().
ValueMap FileUtils::getValueMapFromFile(const std::string& path) const {
    auto text = getStringFromFile(path);
    if (!text) return {};
    auto map = parseValueMap(*text);
    if (!map) {
        logWarn("not a dictionary property list: %s", path.c_str());
        return {};
    }
    return std::move(*map);
}

// Works as getValueMapFromFile() does, for an array at the root: a dictionary there is logged and
// reads as empty.
ValueVector FileUtils::getValueVectorFromFile(const std::string& path) const {
    auto text = getStringFromFile(path);
    if (!text) return {};
    auto vec = parseValueVector(*text);
    if (!vec) {
        logWarn("not an array property list: %s", path.c_str());
        return {};
    }
    return std::move(*vec);
}

}  // namespace engine
