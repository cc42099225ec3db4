#include "engine/base/Format.h"

#include <cstdio>

namespace engine {

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatv(format, args);
    va_end(args);
    return text;
}

std::string formatv(const char* format, va_list args) {
    // Measured first on a copy: a va_list can be walked only once.
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace engine
