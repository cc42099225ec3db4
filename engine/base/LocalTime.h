#pragma once
// A moment of the clock as local-time text, strftime-style ("%Y/%m/%d %H:%M").
#include <cstdint>
#include <string>

namespace engine {

std::string localTimeText(std::int64_t epochSeconds, const char* format);

}  // namespace engine
