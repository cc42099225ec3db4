#pragma once
// Asset search paths, the writable directory, whole-file reads, atomic writes and
// XML property lists (dictionary or array at the root).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {

class FileUtils {
public:
    static FileUtils& instance();

    // Asset lookup. Relative names are tried under each search path in order;
    // absolute paths are used as they are.
    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    // The full path of an existing file, or "" if it is found nowhere (not logged).
    std::string fullPathForFilename(const std::string& name) const;

    // `dir` ending in "/"; an empty one stays empty (it means the working directory).
    static std::string withTrailingSlash(std::string dir);

    // The writable directory, always ending in "/". The host sets it; it is created if missing.
    const std::string& getWritablePath() const { return writablePath_; }
    void setWritablePath(const std::string& dir);

    bool isFileExist(const std::string& path) const;  // asset name or full path
    bool isDirectoryExist(const std::string& path) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    bool renameFile(const std::string& from, const std::string& to) const;

    // Whole-file reads (asset name or full path); nullopt when missing, unreadable or larger
    // than `maxBytes`, so that no file can take the memory it likes.
    static constexpr std::size_t kReadLimit = 256u << 20;
    std::optional<std::string> getStringFromFile(const std::string& path, std::size_t maxBytes = kReadLimit) const;
    std::optional<std::vector<std::uint8_t>> getDataFromFile(const std::string& path,
                                                             std::size_t maxBytes = kReadLimit) const;

    // Atomic write: temporary file beside the target, flushed and fsync'ed, then renamed over it.
    // On failure the temporary file is gone and `error`, when given, holds the errno that
    // stopped the write (ENOSPC, EROFS, ENOENT...), so that a caller can say what went wrong.
    bool writeStringToFile(const std::string& data, const std::string& fullPath, int* error = nullptr) const;
    // Removes the temporary files of writes that a killed process left in `dir` (not in its
    // subdirectories): regular files named as a write names them, for a target whose name
    // `isOurs` accepts; nothing else is touched. Returns how many went.
    int removeStaleTemporaryFiles(const std::string& dir, const std::function<bool(const std::string&)>& isOurs) const;
    // The name of the file that the temporary file `name` was to become, or "" when `name`
    // is not named as a write's temporary file.
    static std::string temporaryFileTarget(const std::string& name);

    // Told the path after every file written, renamed or removed through FileUtils: a
    // platform that persists the writable directory itself (the web's IndexedDB) listens.
    using ChangeListener = std::function<void(const std::string& path)>;
    void setChangeListener(ChangeListener listener) { changed_ = std::move(listener); }

    // Property lists. A missing, truncated or malformed file reads as an empty container.
    ValueMap getValueMapFromFile(const std::string& path) const;
    ValueVector getValueVectorFromFile(const std::string& path) const;
    // Parse from memory; nullopt when the text is not a property list with that root.
    static std::optional<ValueMap> parseValueMap(const std::string& xml);
    static std::optional<ValueVector> parseValueVector(const std::string& xml);
    // Atomic writes of a property list.
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vec, const std::string& fullPath) const;
    static std::string serialize(const Value& root);

private:
    FileUtils() = default;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    ChangeListener changed_;
    void notifyChanged(const std::string& path) const {
        if (changed_) changed_(path);
    }
};

}  // namespace engine
