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
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t code = b;
        if (len > 1 && i + len <= s.size()) {
            code = b & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k) {
                const auto cont = static_cast<unsigned char>(s[i + k]);
                if ((cont & 0xC0) != 0x80) {
                    len = 0;
                    break;
                }
                code = (code << 6) | (cont & 0x3F);
            }
        } else if (len != 1) {
            len = 0;
        }
        if (len == 0) {
            code = b;
            len = 1;
        }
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

bool isDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

bool isIdeograph(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool isOneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }

// Chinese numerals, and the words that count with them ("一次", "两倍", "三天").
constexpr std::u32string_view kNumerals = U"零一二两三四五六七八九十百千万亿几半";
constexpr std::u32string_view kMagnitudes = U"十百千万亿";
constexpr std::u32string_view kCounters = U"次个回倍秒分天日年月周点只位名份件种级层步下遍朵株颗粒枚张首句声";

// Visible characters of a paragraph, each with whether a line may break just before it.
struct Visible {
    Char c;
    bool breakBefore = false;
};

std::vector<Visible> breakOpportunities(const std::vector<Char>& chars) {
    std::vector<Visible> out;
    out.reserve(chars.size());
    bool joined = false;    // a word joiner since the last visible character
    bool inNumber = false;  // the last visible character is part of a number ("10", "10万")
    for (const Char& c : chars) {
        if (isWordJoiner(c.code)) {
            joined = true;
            continue;
        }
        bool canBreak = false;
        if (!out.empty()) {
            const char32_t before = out.back().c.code, after = c.code;
            canBreak = !joined && canBreakBetween(before, after);
            if (inNumber && isIdeograph(after)) canBreak = false;                           // "10德", "10万德"
            if (isOneOf(before, kNumerals) && isOneOf(after, kCounters)) canBreak = false;  // "一次"
            if (before == U'第' && (isDigit(after) || isOneOf(after, kNumerals))) canBreak = false;
            if (before == after && isIdeograph(after)) canBreak = false;  // a doubled character: "袅袅", "沙沙"
        }
        inNumber = isDigit(c.code) || (inNumber && isOneOf(c.code, kMagnitudes)) ||
                   (inNumber && (c.code == U'.' || c.code == U','));
        out.push_back({c, canBreak});
        joined = false;
    }
    return out;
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
    // Unbreakable units, without the word joiners that bound them.
    std::vector<std::string> units;
    for (const Visible& v : breakOpportunities(decode(para))) {
        if (units.empty() || v.breakBefore) units.emplace_back();
        units.back().append(para.substr(v.c.begin, v.c.end - v.c.begin));
    }

    std::string line;
    auto pushLine = [&] {
        out.emplace_back(trimRight(line));
        line.clear();
    };
    for (const std::string& unit : units) {
        if (!line.empty() && measure(std::string(line).append(fittingPart(unit))) > maxWidth) pushLine();
        if (line.empty() && measure(fittingPart(unit)) > maxWidth) {
            // Wider than a whole line: cut between characters, keeping at least one per line.
            const auto pieces = decode(unit);
            for (const Char& c : pieces) {
                std::string_view piece = std::string_view(unit).substr(c.begin, c.end - c.begin);
                if (!line.empty() && !isClosingPunctuation(c.code) &&
                    measure(std::string(line).append(piece)) > maxWidth)
                    pushLine();
                line.append(piece);
            }
            continue;
        }
        line.append(unit);
    }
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
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool isWordJoiner(char32_t c) { return c == 0x2060 || c == 0xFEFF; }

std::string withoutWordJoiners(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const Char& c : decode(text))
        if (!isWordJoiner(c.code)) out.append(text.substr(c.begin, c.end - c.begin));
    return out;
}

std::vector<std::string> wrapLines(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0 || para.empty()) lines.push_back(withoutWordJoiners(para));
        else wrapParagraph(para, maxWidth, measure, lines);
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine::text
