#pragma once
// Line breaking for labels, independent of fonts: the caller measures.
//
// Rules: "\n" always breaks. Within a paragraph a line may break after a space and between
// any two characters where one is Chinese or Japanese (CJK ideographs, kana, full-width
// forms), but never before closing punctuation ("，" "。" "！" "？" "」" "、" "）" "……" and
// their ASCII kin), never after opening punctuation ("「" "（" "“"...), never inside a number
// with its unit ("10德", "10万德", "30秒", "一次", "第3"), never inside a doubled character
// ("袅袅", "沙沙") and never across a word joiner (U+2060, or U+FEFF), which the text puts
// between characters that make one word ("小⁠狐狸"); the joiners are not part of the lines
// returned. Latin words break only at spaces. Closing punctuation that would begin a line hangs
// at the end of the previous one instead, even past the width. A word wider than the whole
// line is cut between characters.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

using Measure = std::function<float(std::string_view)>;

std::vector<std::string> wrapLines(std::string_view text, float maxWidth, const Measure& measure);

bool isClosingPunctuation(char32_t c);
bool isOpeningPunctuation(char32_t c);
bool isCjk(char32_t c);
bool isWordJoiner(char32_t c);
// The text without its word joiners: what is drawn and measured.
std::string withoutWordJoiners(std::string_view text);

}  // namespace engine::text
