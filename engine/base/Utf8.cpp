/*
 * Walks UTF-8 text one character at a time. charLength validates the sequence at a position, and
 * the other functions step by its result, or by one byte where it returns 0, so they agree on what
 * a character is and always move forward on malformed input.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

std::size_t charLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t len;
    char32_t cp;
    if (lead < 0x80) return 1;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, so they are left out and need no
    // later check.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else return 0;
    // Must come before the loop, which reads up to len - 1 bytes past pos.
    if (pos + len > text.size()) return 0;
    for (std::size_t i = 1; i < len; ++i) {
        const auto c = static_cast<unsigned char>(text[pos + i]);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // Rejects values that fit a shorter sequence, such as E0 80 80, and those beyond Unicode's
    // last code point, such as F4 90 80 80.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return len;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) {
        const std::size_t len = charLength(text, pos);
        pos += len ? len : 1;
    }
    return count;
}

std::string prefixBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t len = charLength(text, pos);
        const std::size_t step = len ? len : 1;
        // With maxBytes 1, a leading two-byte character gives an empty string, not half of it.
        if (pos + step > maxBytes) break;
        pos += step;
    }
    return std::string(text.substr(0, pos));
}

std::string prefix(std::string_view text, std::size_t count) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < count && pos < text.size(); ++n) {
        const std::size_t len = charLength(text, pos);
        pos += len ? len : 1;
    }
    return std::string(text.substr(0, pos));
}

std::string dropLast(std::string_view text) {
    if (text.empty()) return {};
    std::size_t pos = text.size() - 1;
    // Step back over continuation bytes to a lead byte that really starts the last character.
    std::size_t back = pos;
    while (back > 0 && pos - back < 3 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
    // Accepts the lead byte only if its character ends exactly at the end of the text; otherwise
    // just the last byte goes. "a" with C3 A9 drops two bytes, "a" with a stray 80 drops one.
    if (charLength(text, back) == text.size() - back) pos = back;
    return std::string(text.substr(0, pos));
}

std::vector<std::string> characters(std::string_view text) {
    std::vector<std::string> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLength(text, pos);
        const std::size_t step = len ? len : 1;
        out.emplace_back(text.substr(pos, step));
        pos += step;
    }
    return out;
}

}  // namespace engine::utf8
