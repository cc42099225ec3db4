/*
 * Turns a notification's delay into an absolute due time, keeps it in the store and prints what
 * was scheduled or delivered. The store is loaded once, in the constructor, and
 * deliverDueNotifications() later takes out whatever has come due.
 */
#include "host/DeviceServices.h"

#include <algorithm>
#include <ctime>

#include "engine/base/Clock.h"
#include "host/Say.h"

namespace host {
namespace {

std::string utcTime(std::int64_t epoch) {
    std::time_t t = static_cast<std::time_t>(epoch);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buffer;
}

}  // namespace

// The parameter has been moved from by the time the store's path is built, so the path uses the
// member writableDir_, which must stay declared before notifications_.
DeviceServices::DeviceServices(HostConfig config, std::string writableDir)
    : config_(std::move(config)),
      writableDir_(std::move(writableDir)),
      notifications_(writableDir_ + kNotificationsFile) {
    notifications_.load();
}

void DeviceServices::setLocalNotification(const std::string& text, int delaySeconds, int id) {
    const std::int64_t due = engine::Clock::now() + delaySeconds;
    notifications_.schedule(id, text, due);
    say("notification %d in %d s (%s): %s", id, delaySeconds, utcTime(due).c_str(), text.c_str());
}

void DeviceServices::cancelLocalNotification(int id) { notifications_.cancel(id); }

void DeviceServices::deliverDueNotifications() {
    // takeDue() removes what it returns, so a second call does not announce the same notification
    // again.
    for (const auto& n : notifications_.takeDue(engine::Clock::now())) {
        say("notification %d was delivered at %s: %s", n.id, utcTime(n.due).c_str(), n.text.c_str());
    }
}

bool DeviceServices::isInstalled(const std::string& packageId) {
    const auto& apps = config_.installedApps;
    return std::find(apps.begin(), apps.end(), packageId) != apps.end();
}

}  // namespace host
