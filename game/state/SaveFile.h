#pragma once
// Reading a file that should hold a save (the save itself, a backup, a file to import or
// export) without trusting what the path names: never through a symbolic link, never a
// device or a FIFO (a read of one could block or never end), never more than a save can
// weigh. One limit for every save file.
#include <cstddef>
#include <string>

namespace savefile {

// Our save is a few kilobytes; a file far larger is not one of ours.
constexpr std::size_t kLargestSave = 1u << 20;

enum class Found {
    Nothing,     // no entry at that path
    NotRegular,  // a directory, device, FIFO, socket or symbolic link (dangling or not)
    TooLarge,    // larger than kLargestSave
    Unreadable,  // a regular file that could not be read
    Text,        // read: the text is in `text`
};

struct Read {
    Found found = Found::Nothing;
    std::string text;
};

Read read(const std::string& path);

// What `found` means, for a message: "does not exist", "is not a regular file", ...
const char* describe(Found found);

}  // namespace savefile
