#pragma once
// What every host's services share, whatever the device: the services' settings, the
// installed-app check from them, and the local notifications kept in "notifications.json" in
// the writable directory until they come due. The desktop (DesktopServices) and the browser
// (web/WebServices) build the rest on it.
#include <string>

#include "game/app/HostServices.h"
#include "host/NotificationStore.h"
#include "host/ServiceConfig.h"

namespace host {

class StandInAds;

class DeviceServices : public HostServices {
public:
    DeviceServices(HostConfig config, std::string writableDir);

    const ServiceSettings& serviceSettings() const override { return config_.services; }
    void setLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void cancelLocalNotification(int id) override;
    bool isInstalled(const std::string& packageId) override;

    // Once per frame while the game is in the foreground.
    virtual void tick(float /*dt*/) {}
    // At start and on every return: the notifications that came due meanwhile.
    virtual void deliverDueNotifications();
    // The ads drawn in their place where the host has them (the desktop's), else null.
    virtual StandInAds* standInAds() { return nullptr; }

    NotificationStore& notifications() { return notifications_; }

    static constexpr const char* kNotificationsFile = "notifications.json";

protected:
    HostConfig config_;
    std::string writableDir_;
    NotificationStore notifications_;
};

}  // namespace host
