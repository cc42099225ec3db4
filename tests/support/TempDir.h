#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh, writable directory for one test case, removed when the case ends.
class TempDir {
public:
    TempDir();
    // Under `parent` instead of the system's temporary directory (a memory file system for a
    // case that writes hundreds of saves, each flushed to the disk).
    explicit TempDir(const std::filesystem::path& parent);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory with a trailing "/", as the engine's writable path expects.
    std::string str() const { return path_.string() + "/"; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Reads a whole file; empty if it does not exist.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& contents);

}  // namespace testsupport
