/*
 * Wraps zlib for data held whole in memory: deflate() compresses in a single call into a buffer
 * sized for the worst case, while inflate() works chunk by chunk because the final size is
 * unknown. Both release the zlib state on each path after a successful init.
 */
#include "engine/platform/Compression.h"

#include <zlib.h>

namespace engine::compression {
namespace {

// zlib's input pointers are not const by default, though it only reads through them.
Bytef* bytes(std::string_view data) { return reinterpret_cast<Bytef*>(const_cast<char*>(data.data())); }

}  // namespace

std::optional<std::string> deflate(std::string_view data, std::string_view dictionary) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    // The dictionary has to be set after the init and before the first byte is compressed.
    if (!dictionary.empty() &&
        deflateSetDictionary(&stream, bytes(dictionary), static_cast<uInt>(dictionary.size())) != Z_OK) {
        deflateEnd(&stream);
        return std::nullopt;
    }
    // With room for the worst case, one Z_FINISH call can reach Z_STREAM_END.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = bytes(data);
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = ::deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    return out;
}

std::optional<std::string> inflate(std::string_view input, std::size_t maxBytes, std::string_view dictionary) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    stream.next_in = bytes(input);
    stream.avail_in = static_cast<uInt>(input.size());
    std::string out;
    char chunk[16384];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = ::inflate(&stream, Z_NO_FLUSH);
        // zlib stops here when the stream was made with a dictionary. It checks the one offered
        // against the checksum in the stream, so a wrong one leaves the loop with Z_NEED_DICT and
        // ends as nullopt.
        if (result == Z_NEED_DICT) {
            if (dictionary.empty() ||
                inflateSetDictionary(&stream, bytes(dictionary), static_cast<uInt>(dictionary.size())) != Z_OK) {
                break;
            }
            result = Z_OK;
            continue;
        }
        if (result != Z_OK && result != Z_STREAM_END) break;
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Checked before appending, so `out` never passes the limit: with maxBytes 20000 a first
        // full chunk of 16384 fits, and a second would make 32768 and stops the loop.
        if (out.size() + produced > maxBytes) {
            result = Z_MEM_ERROR;
            break;
        }
        out.append(chunk, produced);
        // No progress with input left means a truncated stream.
        if (result == Z_OK && produced == 0 && stream.avail_in == 0) break;
    }
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

std::uint32_t crc32(std::string_view data) {
    return static_cast<std::uint32_t>(::crc32(0L, bytes(data), static_cast<uInt>(data.size())));
}

}  // namespace engine::compression
