#pragma once
// Counting and cutting UTF-8 text by characters rather than bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// Byte length of the well-formed character starting at `pos`, or 0 if the bytes there are
// not one (stray continuation byte, truncated or overlong sequence, surrogate).
std::size_t charLength(std::string_view text, std::size_t pos);
// Number of characters; malformed bytes count one each.
std::size_t length(std::string_view text);
// The first `count` characters.
std::string prefix(std::string_view text, std::size_t count);
// The longest run of whole characters from the start that fits in `maxBytes` bytes: a
// character is never cut in half (a malformed byte counts as one character of its own).
std::string prefixBytes(std::string_view text, std::size_t maxBytes);
// `text` without its last character.
std::string dropLast(std::string_view text);
// Each character as a string of its own; a malformed byte is one on its own.
std::vector<std::string> characters(std::string_view text);

}  // namespace engine::utf8
