// Number and date texts shown on every screen.
#include <gtest/gtest.h>

#include "game/state/DataManager.h"

namespace {

// Commas are counted from the right, so "1234" splits after its first digit and "1234567" after
// its first and fourth. "999" and the 18-digit number have lengths that are exact multiples of
// three, where a comma placed too eagerly would end up in front of the first digit.
TEST(NumberFormatTest, GroupsDigitStrings) {
    const std::pair<std::string, std::string> cases[] = {{"", ""},
                                                         {"7", "7"},
                                                         {"999", "999"},
                                                         {"1000", "1,000"},
                                                         {"1234", "1,234"},
                                                         {"1234567", "1,234,567"},
                                                         {"460000000000000000", "460,000,000,000,000,000"}};
    // The element type of each table picks the numberFormat overload: text here, unsigned long
    // long and double in the tests below.
    for (const auto& [digits, shown] : cases) EXPECT_EQ(DataManager::numberFormat(digits), shown) << digits;
}

// Every group after the first must keep three digits: 1000005 splits into 1, 000 and 005, and
// printing the groups as bare numbers would give "1,0,5".
TEST(NumberFormatTest, GroupsPointValuesKeepingInnerZeros) {
    // The declared pair type turns literals such as 1000 into unsigned long long. Passed as
    // double, the same number would come out as "1,000.0".
    const std::pair<unsigned long long, std::string> cases[] = {{0, "0"},
                                                                {999, "999"},
                                                                {1000, "1,000"},
                                                                {1000000, "1,000,000"},
                                                                {1000005, "1,000,005"},
                                                                {18446744073709551615ULL,
                                                                 "18,446,744,073,709,551,615"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(DataManager::numberFormat(value), shown) << value;
}

// Four figures with 万, 亿 and 万亿, cut rather than rounded; past 9999万亿 the 万亿 are grouped.
TEST(NumberFormatTest, ShortensLargeNumbersWithTheirChineseUnits) {
    // The units step at 10^4, 10^8 and 10^12, and the whole part uses up the four figures first.
    // 2481331 is 248.1331万, which leaves room for one decimal; 24813311 is 2481.3311万, which
    // leaves none. Rounding 99999999 would give 10,000万, a value that belongs to the next unit.
    const std::pair<unsigned long long, std::string> cases[] = {{0, "0"},
                                                                {9999, "9,999"},
                                                                {10000, "1.000万"},
                                                                {19999, "1.999万"},
                                                                {2481331, "248.1万"},
                                                                {24813311, "2,481万"},
                                                                {99999999, "9,999万"},
                                                                {100000000, "1.000亿"},
                                                                {123456789012ULL, "1,234亿"},
                                                                {1000000000000ULL, "1.000万亿"},
                                                                {987654321000000ULL, "987.6万亿"},
                                                                {18446744073709551615ULL, "18,446,744万亿"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(DataManager::numberFormatShort(value), shown) << value;
}

TEST(NumberFormatTest, ShowsRatesWithOneDecimal) {
    // The first value is the float 0.1 widened to double, so its tail must not show. Unlike the
    // short form, this one rounds: 17.399999 becomes "17.4".
    const std::pair<double, std::string> cases[] = {{0.10000000149011612, "0.1"},
                                                    {17.399999, "17.4"},
                                                    {1234.5, "1,234.5"},
                                                    {3.0, "3.0"},
                                                    {0.5, "0.5"},
                                                    {12345.0, "12,345.0"},
                                                    {0.0, "0.0"},
                                                    // a fraction that rounds up to a whole carries into the whole part
                                                    {2.96, "3.0"},
                                                    {999.95, "1,000.0"},
                                                    // beyond 64 bits the whole part stays at the largest value
                                                    {1e30, "18,446,744,073,709,551,615.0"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(DataManager::numberFormat(value), shown) << value;
}

// A date is one decimal number, year * 10000 + month * 100 + day. 20170101 shows that month and
// day keep their leading zero.
TEST(FormatDateTest, ShowsYearMonthDay) {
    EXPECT_EQ(DataManager::getFormatDate(20161027), "2016/10/27");
    EXPECT_EQ(DataManager::getFormatDate(20170101), "2017/01/01");
    EXPECT_EQ(DataManager::getFormatDate(0), "0");  // no date yet: no crash, nothing invented
}

}  // namespace
