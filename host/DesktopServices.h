#pragma once
// The desktop side of every service the game asks of its device: notifications in
// "notifications.json", share dialogs saved under "shares/", store and links printed (never
// opened through a shell), the installed-app check from the settings, the stand-in reward video
// (and, for tests, the stand-in interstitial and banner), and
// screen names appended to "analytics.log". Files go to the writable directory.
#include <cstdint>
#include <string>
#include <vector>

#include "game/app/HostServices.h"
#include "host/NotificationStore.h"
#include "host/ServiceConfig.h"
#include "host/StandInAds.h"

namespace host {

class DesktopServices : public HostServices {
public:
    DesktopServices(HostConfig config, std::string writableDir);

    const ServiceSettings& serviceSettings() const override { return config_.services; }

    void setLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void cancelLocalNotification(int id) override;
    void openTweetDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openLineDialog(const std::string& text) override;
    void openReview(const std::string& packageId) override;
    bool isInstalled(const std::string& packageId) override;
    void openUrl(const std::string& url) override;
    void adMobShowInter() override;  // only with the stand-in ads of tests
    bool isAdShowing() const override;
    void sendView(const std::string& screenName) override;

    void createNADView(const std::string& apiKey, const std::string& spotId, engine::Vec2 position) override;
    void showNADView() override;
    void hideNADView() override;

    void initializeMovieReward(const std::string& appId) override;
    bool isMovieRewardPrepared(const std::string& appId) override;
    void playMovieReward(const std::string& appId) override;

    // Once per frame while the game is in the foreground.
    virtual void tick(float dt);
    // At start and on every return: prints and drops the notifications that came due meanwhile.
    virtual void deliverDueNotifications();

    NotificationStore& notifications() { return notifications_; }
    StandInAds& ads() { return ads_; }

    static constexpr const char* NOTIFICATIONS_FILE = "notifications.json";
    static constexpr const char* ANALYTICS_FILE = "analytics.log";
    static constexpr const char* SHARES_DIR = "shares/";
    // A Twitter or Facebook dialog stays "open" this long (game time) before it reports its
    // end, as a phone's dialog would after the player has posted; the game shows its loading
    // overlay meanwhile.
    static constexpr float kShareDialogSeconds = 2;

protected:
    // Saves a share's message (and picture) as shares/<time>-<n>-<service>.txt / .png.
    void saveShare(const char* service, const std::string& text, const std::string& imagePath);

    HostConfig config_;
    std::string writableDir_;
    NotificationStore notifications_;
    StandInAds ads_;
    int sharesSaved_ = 0;
    std::vector<float> openShareDialogs_;  // seconds until each open dialog reports its end
};

}  // namespace host
