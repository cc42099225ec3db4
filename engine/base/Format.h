#pragma once
// printf-style formatting into a std::string of whatever length the text needs.
#include <cstdarg>
#include <string>

namespace engine {

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatv(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

// The shortest decimal text that reads back as exactly `value` (std::to_chars without a
// format: fixed or scientific, whichever is shorter). Finite values only.
std::string shortestDecimal(double value);
std::string shortestDecimal(float value);
// Every `from` in `text` becomes `to`, left to right; what a replacement writes is not searched
// again. An empty `from` changes nothing.
void replaceAll(std::string& text, const std::string& from, const std::string& to);

namespace detail {
// The same through printf, for a C++ library without to_chars for floating point (tests
// compare the two).
std::string shortestDecimalByPrintf(double value);
std::string shortestDecimalByPrintf(float value);
}  // namespace detail

}  // namespace engine
