/*
 * Breaks a time down with localtime_r, which fills a local tm rather than shared storage, and
 * prints it with strftime.
 */
#include "engine/base/LocalTime.h"

#include <ctime>

namespace engine {

std::string localTimeText(std::int64_t epochSeconds, const char* format) {
    const std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm parts{};
    if (!localtime_r(&t, &parts)) return "";
    char text[64];
    // A text of 64 characters or more does not fit with its terminator; strftime then returns 0
    // and the result is empty.
    const std::size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

}  // namespace engine
