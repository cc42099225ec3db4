// Number and date texts: thousands grouped with ",", rates with one decimal, dates
// as YYYY/MM/DD.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/state/DataManager.h"
#include "game/state/PointMath.h"

std::string DataManager::numberFormat(std::string digits) {
    if (digits.size() <= 3) return digits;
    std::reverse(digits.begin(), digits.end());
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && i % 3 == 0) out += ',';
        out += digits[i];
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string DataManager::numberFormat(unsigned long long value) {
    // On the stack: the header shows a new balance every frame of a fever.
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%llu", value);
    char out[32];
    int length = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out[length++] = ',';
        out[length++] = digits[i];
    }
    return std::string(out, static_cast<std::size_t>(length));
}

std::string DataManager::numberFormat(double value) {
    if (!(value > 0.0)) value = 0.0;  // rates are never negative; keep a bad one readable
    const double integer = std::floor(value);
    unsigned long long whole = pointmath::toPoints(integer);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, "%.1f", value - integer);
    char tenth = fraction[2];
    // A fraction of .95 or more rounds to "1.0": carry it into the whole part, so that
    // 2.96 reads 3.0 rather than 2.0.
    if (fraction[0] == '1') {
        if (whole < kPointMax) whole += 1;
        tenth = '0';
    }
    return numberFormat(whole) + "." + tenth;
}

std::string DataManager::numberFormatShort(unsigned long long value) {
    // 万 is 10^4, 亿 10^8, 万亿 10^12 (兆 would read as a million to many); past 9999万亿 the
    // 万亿 are grouped with ",".
    struct Unit {
        unsigned long long size;
        const char* name;
    };
    constexpr Unit kUnits[] = {{1000000000000ULL, "万亿"}, {100000000ULL, "亿"}, {10000ULL, "万"}};
    for (const auto& unit : kUnits) {
        if (value < unit.size) continue;
        const unsigned long long whole = value / unit.size;
        if (whole >= 1000) return numberFormat(whole) + unit.name;
        // Four figures, cut rather than rounded: the header never shows more than is held.
        const unsigned long long rest = value % unit.size;
        const int decimals = whole >= 100 ? 1 : whole >= 10 ? 2 : 3;
        unsigned long long scale = 1;
        for (int i = 0; i < decimals; ++i) scale *= 10;
        const auto fraction = static_cast<unsigned long long>(static_cast<long double>(rest) * scale / unit.size);
        char text[48];
        std::snprintf(text, sizeof text, "%llu.%0*llu%s", whole, decimals, fraction, unit.name);
        return text;
    }
    return numberFormat(value);
}

std::string DataManager::getFormatDate(int date) {
    const std::string text = std::to_string(date);
    if (text.size() < 8) return text;  // not a YYYYMMDD date; show it as it is
    return text.substr(0, 4) + "/" + text.substr(4, 2) + "/" + text.substr(6, 2);
}
