#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

// Whole seconds and the fraction apart: a fraction added to a large epoch value in one
// double loses its last bits, and thirty frames of 1/30 s would then add up to a hair under
// one second.
struct FakeClock {
    std::mutex mutex;
    bool active = false;
    std::int64_t whole = 0;
    double fraction = 0;  // 0 <= fraction < 1
    void normalise() {
        constexpr double kSlack = 1e-9;  // a sum that misses a whole second by rounding still makes it
        const double carry = std::floor(fraction + kSlack);
        whole += static_cast<std::int64_t>(carry);
        fraction = std::max(0.0, fraction - carry);
    }
};

FakeClock& fake() {
    static FakeClock clock;
    return clock;
}

}  // namespace

double Clock::nowPrecise() {
    {
        auto& f = fake();
        std::lock_guard<std::mutex> lock(f.mutex);
        if (f.active) return static_cast<double>(f.whole) + f.fraction;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::now() {
    {
        auto& f = fake();
        std::lock_guard<std::mutex> lock(f.mutex);
        if (f.active) return f.whole;
    }
    return static_cast<std::int64_t>(std::floor(nowPrecise()));
}

void Clock::setFake(double seconds) {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.active = true;
    f.whole = static_cast<std::int64_t>(std::floor(seconds));
    f.fraction = seconds - std::floor(seconds);
    f.normalise();
}

void Clock::advance(double seconds) {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (!f.active) return;
    f.fraction += seconds;
    f.normalise();
}

void Clock::clearFake() {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.active = false;
}

bool Clock::isFake() {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    return f.active;
}

}  // namespace engine
