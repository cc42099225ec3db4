#pragma once
// zlib's deflate and inflate for short texts, with an optional preset dictionary, and its CRC-32.
// Inflating stops at a size limit, so a hostile stream never fills memory.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::compression {

// `data` as a zlib stream at the best compression; nullopt only when zlib fails.
std::optional<std::string> deflate(std::string_view data, std::string_view dictionary = {});
// The bytes of a whole zlib stream (nothing after its end), or nullopt when it is damaged,
// asks for another dictionary or would inflate to more than `maxBytes`.
std::optional<std::string> inflate(std::string_view stream, std::size_t maxBytes, std::string_view dictionary = {});
std::uint32_t crc32(std::string_view data);

}  // namespace engine::compression
