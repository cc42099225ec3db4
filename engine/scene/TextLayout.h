#pragma once
// Line breaking for labels, independent of fonts: the caller measures.
//
// Rules: "\n" always breaks. Within a paragraph a line may break after a space and between
// any two characters where one is Chinese or Japanese (CJK ideographs, kana, full-width
// forms), but never before closing punctuation ("，" "。" "！" "？" "」" "、" "）" and their
// ASCII kin) and never after opening punctuation ("「" "（" "“"...). Closing punctuation that
// would begin a line hangs at the end of the previous one instead, even past the width.
// A word wider than the whole line is cut between characters.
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

}  // namespace engine::text
