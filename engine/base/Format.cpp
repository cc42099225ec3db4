/*
 * Turns values into text: printf-style formatting into a std::string, the shortest decimal that
 * reads back as the same number, and in-place replacement. format packs its arguments into a
 * va_list and formatv does the work. shortestDecimal uses std::to_chars where the library offers
 * it for floating point and otherwise goes through shortest, which builds a fixed and a scientific
 * layout and keeps one of them. No state is kept between calls.
 */
#include "engine/base/Format.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatv(format, args);
    va_end(args);
    return text;
}

// Treat args as used up once this returns: the caller may only va_end it, as format does.
std::string formatv(const char* format, va_list args) {
    // Measured first on a copy: a va_list can be walked only once.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    // A negative length is a formatting error and zero an empty result; both give an empty string.
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

// Without std::to_chars for floating point (Emscripten's C++ library): the fewest digits
// printf gives that read back exactly, laid out as to_chars lays them out.
namespace {

template <typename T>
std::string shortest(T value, int maxDigits, T (*read)(const char*, char**)) {
    char buffer[64];
    // precision counts the digits after the point, so the last try has maxDigits significant
    // digits: 17 are enough for a double and 9 for a float. The reader must match T, because
    // "1e-01" read by strtod is not equal to 0.1f.
    for (int precision = 0; precision < maxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (read(buffer, nullptr) == value) break;
    }
    // buffer: [-]D[.DDD]e(+|-)XX
    const std::string text = buffer;
    const bool negative = text[0] == '-';
    const std::size_t e = text.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits += text[i];
    const int exponent = std::atoi(text.c_str() + e + 1);
    const std::string sign = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());

    std::string scientific = sign + digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    const int magnitude = exponent < 0 ? -exponent : exponent;
    scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);

    std::string fixed = sign;
    // 12.5 prints as 1.25e+01, so digits is "125", exponent is 1, whole is 2 and the text becomes
    // "12.5".
    if (exponent >= 0) {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (n - 1 <= exponent) {
            // A whole number is written with all its exact digits, as to_chars does (same length).
            std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(negative ? -value : value));
            // A number too long for buffer is cut here, but even the cut text is longer than its
            // scientific form, so it is not the one returned.
            fixed += buffer;
        } else {
            fixed += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        // 0.025 prints as 2.5e-02: one zero goes between "0." and "25".
        fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // A tie goes to fixed: 0.001 stays "0.001", while 0.0001 becomes "1e-04" and 100000 becomes
    // "1e+05".
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

namespace detail {
std::string shortestDecimalByPrintf(double value) {
    return shortest<double>(value, 17, [](const char* s, char** end) { return std::strtod(s, end); });
}
std::string shortestDecimalByPrintf(float value) {
    return shortest<float>(value, 9, [](const char* s, char** end) { return std::strtof(s, end); });
}
}  // namespace detail

#if defined(__cpp_lib_to_chars)

std::string shortestDecimal(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string shortestDecimal(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

#else

std::string shortestDecimal(double value) { return detail::shortestDecimalByPrintf(value); }
std::string shortestDecimal(float value) { return detail::shortestDecimalByPrintf(value); }

#endif

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Resuming after the inserted text keeps the loop finite when to contains from: "aa" with "a"
    // to "ab" gives "abab".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace engine
