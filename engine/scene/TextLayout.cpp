/*
 * Splits UTF-8 text into lines no wider than a limit, apart from characters that may hang and
 * single characters too wide for it. Text is first cut at newlines, then each paragraph into units
 * that must stay together, and the units are added to a line while the caller's measure says they
 * fit. Units are views into the caller's text; finished lines are copies. No state is kept between
 * calls.
 */
#include "engine/scene/TextLayout.h"

#include <algorithm>

namespace engine::text {
namespace {

struct Char {
    char32_t code;
    std::size_t begin, end;  // bytes in the paragraph
};

// Decodes leniently: a malformed byte stands for itself so nothing is lost.
std::vector<Char> decode(std::string_view s) {
    std::vector<Char> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length; 0 marks a stray continuation byte or an invalid lead.
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t code = b;
        if (len > 1 && i + len <= s.size()) {
            // The mask keeps the lead byte's payload bits: for length 3 it is 0x0F, so E3 80 80
            // becomes 0x3, 0xC0, then 0x3000.
            code = b & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k) {
                const auto cont = static_cast<unsigned char>(s[i + k]);
                if ((cont & 0xC0) != 0x80) { len = 0; break; }
                code = (code << 6) | (cont & 0x3F);
            }
        } else if (len != 1) {
            len = 0;
        }
        // Only the first byte of a broken sequence is consumed, and decoding resumes at the next
        // one.
        if (len == 0) { code = b; len = 1; }
        out.push_back({code, i, i + len});
        i += len;
    }
    return out;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// The order of the tests matters: isCjk also covers full-width punctuation and the ideographic
// space, so those have to be ruled out before it may allow a break.
bool canBreakBetween(char32_t before, char32_t after) {
    if (isClosingPunctuation(after) || isOpeningPunctuation(before)) return false;
    if (isSpace(after)) return false;  // spaces stay at the end of the line they follow
    if (isSpace(before)) return true;
    return isCjk(before) || isCjk(after);
}

std::string_view trimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    // These three bytes are U+3000 in UTF-8. The recursion handles runs that mix it with plain
    // spaces and tabs.
    if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") return trimRight(s.substr(0, s.size() - 3));
    return s;
}

// The part of a unit that has to fit: without the closing punctuation and spaces that may hang.
std::string_view fittingPart(std::string_view unit) {
    // The first character is kept even if it is punctuation, so a unit made only of such
    // characters still has a width.
    auto chars = decode(unit);
    std::size_t end = chars.size();
    while (end > 1 && (isClosingPunctuation(chars[end - 1].code) || isSpace(chars[end - 1].code))) --end;
    return unit.substr(0, end == 0 ? 0 : chars[end - 1].end);
}

void wrapParagraph(std::string_view para, float maxWidth, const Measure& measure, std::vector<std::string>& out) {
    const auto chars = decode(para);
    // Unbreakable units.
    std::vector<std::string_view> units;
    // The units cover the paragraph without gaps: "ab 中文。" becomes "ab ", "中" and "文。".
    std::size_t start = 0;
    for (std::size_t i = 1; i < chars.size(); ++i) {
        if (canBreakBetween(chars[i - 1].code, chars[i].code)) {
            units.push_back(para.substr(chars[start].begin, chars[i].begin - chars[start].begin));
            start = i;
        }
    }
    if (!chars.empty()) units.push_back(para.substr(chars[start].begin));

    std::string line;
    auto pushLine = [&] {
        out.emplace_back(trimRight(line));
        line.clear();
    };
    for (const std::string_view unit : units) {
        // The joined text is measured, so widths need not add up exactly. Only the fitting part is
        // tested, yet the whole unit is appended below, which lets its trailing punctuation and
        // spaces hang over.
        if (!line.empty() && measure(std::string(line).append(fittingPart(unit))) > maxWidth) pushLine();
        if (line.empty() && measure(fittingPart(unit)) > maxWidth) {
            // Wider than a whole line: cut between characters, keeping at least one per line.
            const auto pieces = decode(unit);
            for (const Char& c : pieces) {
                std::string_view piece = unit.substr(c.begin, c.end - c.begin);
                if (!line.empty() && !isClosingPunctuation(c.code) &&
                    measure(std::string(line).append(piece)) > maxWidth)
                    pushLine();
                line.append(piece);
            }
            // The last piece stays in line, so the next unit can continue behind it.
            continue;
        }
        line.append(unit);
    }
    // Runs even when line is empty or blank, so a paragraph of spaces still yields one empty line.
    pushLine();
}

}  // namespace

bool isClosingPunctuation(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"，。！？」』、）】》〉〕〗〙〛”’；：…‥·・，．！？）］｝；：｜～%,.!?;:)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isOpeningPunctuation(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（【《〈〔〖〘〚“‘（［｛([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||   // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||   // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||   // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);   // supplementary ideographs
}

// Returns at least one line: empty text gives one empty line, and "a\n" gives "a" and an empty
// one.
std::vector<std::string> wrapLines(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // A width of zero or less turns wrapping off; such lines keep their trailing spaces and
        // measure is not called. Otherwise measure must hold a function.
        if (maxWidth <= 0 || para.empty()) lines.emplace_back(para);
        else wrapParagraph(para, maxWidth, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine::text
