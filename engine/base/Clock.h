#pragma once
// The one way game code reads the wall clock. Tests and the scripted mode fix it.
#include <cstdint>

namespace engine {

class Clock {
public:
    // Seconds since the Unix epoch (whole seconds, as the game's times are ints).
    static std::int64_t now();
    // Seconds since the epoch with the fractional part.
    static double nowPrecise();

    // Freeze the clock at `seconds`; it moves only through advance() from then on.
    static void setFake(double seconds);
    static void advance(double seconds);  // no effect unless faked
    static void clearFake();
    static bool isFake();
};

}  // namespace engine
