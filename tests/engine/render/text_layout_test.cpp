// Line breaking with a fixed-width measure: every character is one unit wide, ASCII half.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/TextLayout.h"

namespace {

// Checks line breaking without a font, so that the expected lines can be worked out by hand. The
// measure adds 0.5 for an ASCII byte and 1 for any other byte that is not a UTF-8 continuation
// byte: "ab" is 1 wide and "一二" is 2. It is passed to wrapLines, first for a table of exact
// results, then for sweeps over many widths that check rules instead of exact lines, and last for
// broken UTF-8. Joining the lines again shows that no text was lost.
float fakeWidth(std::string_view s) {
    float w = 0;
    for (unsigned char c : s) {
        if (c < 0x80) w += 0.5f;
        else if ((c & 0xC0) != 0x80) w += 1;  // one per UTF-8 lead byte
    }
    return w;
}

// One row of the table. A width of 0 turns wrapping off, leaving only the breaks at newlines. The
// name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct WrapCase {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
};

// GoogleTest finds this by the argument's type and prints the row's name in place of its raw
// bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksAsChineseTextIsSet) {
    const WrapCase& c = GetParam();
    EXPECT_EQ(engine::text::wrapLines(c.text, c.width, fakeWidth), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(WrapCase{"between_any_hanzi", "一二三四五六", 4, {"一二三四", "五六"}},
                      WrapCase{"comma_hangs_on_full_line", "一二三四，五六", 4, {"一二三四，", "五六"}},
                      WrapCase{"closing_run_hangs", "一二三四。」五", 4, {"一二三四。」", "五"}},
                      WrapCase{"question_mark_hangs", "是否结束游戏？", 6, {"是否结束游戏？"}},
                      WrapCase{"opening_quote_moves_down", "一二三「四五」", 4, {"一二三", "「四五」"}},
                      WrapCase{"latin_breaks_at_spaces", "ab cd ef", 2.5f, {"ab cd", "ef"}},
                      WrapCase{"long_word_is_cut", "abcdefgh", 1.5f, {"abc", "def", "gh"}},
                      WrapCase{"latin_next_to_hanzi", "我有apple们", 4, {"我有", "apple们"}},
                      WrapCase{"newlines_keep_empty_lines", "一\n\n二", 4, {"一", "", "二"}},
                      WrapCase{"no_width_no_wrap", "一二三四五六\n七", 0, {"一二三四五六", "七"}},
                      WrapCase{"trailing_spaces_dropped", "ab   cd", 1, {"ab", "cd"}}, WrapCase{"empty", "", 5, {""}},
                      // A number keeps its unit, a counted word its numeral.
                      WrapCase{"number_keeps_its_unit", "每次得10德", 4, {"每次得", "10德"}},
                      WrapCase{"number_keeps_its_magnitude_and_unit", "获得10万德了", 4, {"获得", "10万德了"}},
                      WrapCase{"seconds_stay_with_their_number", "持续30秒", 3, {"持续", "30秒"}},
                      WrapCase{"numeral_keeps_its_counter", "木鱼敲一次", 4, {"木鱼敲", "一次"}},
                      WrapCase{"ordinal_keeps_its_number", "今天是第3天", 4.5f, {"今天是", "第3天"}},
                      // A word joiner between characters makes them one word, and is not in the lines.
                      WrapCase{"joined_reduplication_stays_whole", "香烟袅\u2060袅升起", 3, {"香烟", "袅袅升", "起"}},
                      WrapCase{"joiner_is_dropped_unwrapped", "袅\u2060袅", 0, {"袅袅"}},
                      WrapCase{"doubled_character_stays_whole", "香烟袅袅升起", 3, {"香烟", "袅袅升", "起"}},
                      WrapCase{"joined_word_of_two_characters", "一只小\u2060狐狸", 3, {"一只", "小狐狸"}},
                      // Closing marks never begin a line, opening ones never end it.
                      WrapCase{"ellipsis_hangs", "一二三四……五", 4, {"一二三四……", "五"}},
                      WrapCase{"colon_hangs_and_quote_moves_down", "一二三四：「五」", 4, {"一二三四：", "「五」"}},
                      WrapCase{"book_quote_moves_down", "一二三『四』", 4, {"一二三", "『四』"}},
                      // A Latin name inside Chinese text moves whole.
                      WrapCase{"latin_name_stays_whole", "守墓人Alice来了", 5, {"守墓人", "Alice来了"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(WrapTest, NoWrappedLineStartsWithClosingPunctuationAtAnyWidth) {
    // There are no spaces or newlines in this text: wrapping drops them at breaks, and the joined
    // lines could not equal the text.
    const std::string text = "你好，欢迎来到秘密墓地。多多积德！信者会越来越多？「守墓人」说、是的）";
    for (float width = 1; width <= 12; width += 1) {
        const auto lines = engine::text::wrapLines(text, width, fakeWidth);
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            joined += lines[i];
            if (i == 0) continue;
            // rfind with position 0 looks at the start of the line alone, so a result of 0 means
            // the line begins with the mark.
            for (const char* mark : {"，", "。", "！", "？", "」", "、", "）"})
                EXPECT_NE(lines[i].rfind(mark, 0), 0u) << "width " << width << " line " << i << ": " << lines[i];
        }
        EXPECT_EQ(joined, text) << "nothing lost at width " << width;
    }
}

TEST(WrapTest, NumbersWithUnitsAndJoinedWordsStayWholeAtAnyWidth) {
    const std::string text = "每敲一次得10德，香烟袅\u2060袅，30秒内收益5倍！Alice说：「第3天」";
    const std::string shown = "每敲一次得10德，香烟袅袅，30秒内收益5倍！Alice说：「第3天」";
    // Starts at 3 because a word wider than the line is cut, and "Alice" is 2.5 wide.
    for (float width = 3; width <= 12; width += 0.5f) {
        const auto lines = engine::text::wrapLines(text, width, fakeWidth);
        std::string joined;
        for (const auto& line : lines) joined += line;
        EXPECT_EQ(joined, shown) << "width " << width;
        // Each of these occurs once in the text, so if it is split, no line contains it.
        for (const char* whole : {"一次", "10德", "袅袅", "30秒", "5倍", "Alice", "第3"}) {
            const bool inOneLine = std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(whole) != std::string::npos;
            });
            EXPECT_TRUE(inOneLine) << whole << " split at width " << width;
        }
        for (const auto& line : lines) {
            EXPECT_NE(line.rfind("，", 0), 0u) << line;
            EXPECT_NE(line.rfind("！", 0), 0u) << line;
            EXPECT_NE(line.rfind("：", 0), 0u) << line;
            // "「" takes three bytes in UTF-8; the size test keeps the subtraction from wrapping
            // round on a shorter line.
            EXPECT_FALSE(line.size() >= 3 && line.substr(line.size() - 3) == "「") << line;
        }
    }
}

TEST(WrapTest, MalformedUtf8IsKeptByteForByte) {
    // A three-byte character missing its last byte, then a byte that UTF-8 never uses. The measure
    // gives 5 for the whole string, so a width of 2 forces breaks around the bad bytes.
    const std::string broken = "一\xE5\x9B二\xFF三";
    std::string joined;
    for (const auto& line : engine::text::wrapLines(broken, 2, fakeWidth)) joined += line;
    EXPECT_EQ(joined, broken);
}

}  // namespace
