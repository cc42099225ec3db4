#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

struct FakeClock {
    std::mutex mutex;
    bool active = false;
    double seconds = 0;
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
        if (f.active) return f.seconds;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::now() { return static_cast<std::int64_t>(std::floor(nowPrecise())); }

void Clock::setFake(double seconds) {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    f.active = true;
    f.seconds = seconds;
}

void Clock::advance(double seconds) {
    auto& f = fake();
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.active) f.seconds += seconds;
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
