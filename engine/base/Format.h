#pragma once
// printf-style formatting into a std::string of whatever length the text needs.
#include <cstdarg>
#include <string>

namespace engine {

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatv(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace engine
