#pragma once
// The desktop side of every service the game asks of its device, on top of what every host
// shares (DeviceServices: settings, notifications, the installed-app check): share dialogs
// saved under "shares/", store and links printed (never opened through a shell), the stand-in
// reward video (and, for tests, the stand-in interstitial and banner), and screen names
// appended to "analytics.log". Files go to the writable directory.
#include <cstdint>
#include <string>
#include <vector>

#include "host/DeviceServices.h"
#include "host/StandInAds.h"

namespace host {

class DesktopServices : public DeviceServices {
public:
    DesktopServices(HostConfig config, std::string writableDir);

    void openTweetDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openLineDialog(const std::string& text) override;
    void openReview(const std::string& packageId) override;
    void openUrl(const std::string& url) override;
    void adMobShowInter() override;  // only with the stand-in ads of tests
    bool isAdShowing() const override;
    void sendView(const std::string& screenName) override;

    void createNADView(const std::string& apiKey, const std::string& spotId, engine::Vec2 position) override;
    void showNADView() override;
    void hideNADView() override;
    bool hasBannerAd() const override { return config_.standInAds; }

    void initializeMovieReward(const std::string& appId) override;
    bool isMovieRewardPrepared(const std::string& appId) override;
    void playMovieReward(const std::string& appId) override;

    // Once per frame while the game is in the foreground: the stand-in ads and share dialogs.
    void tick(float dt) override;
    StandInAds* standInAds() override { return &ads_; }

    StandInAds& ads() { return ads_; }

    static constexpr const char* kAnalyticsFile = "analytics.log";
    static constexpr const char* kSharesDir = "shares/";
    // A Twitter or Facebook dialog stays "open" this long (game time) before it reports its
    // end, as a phone's dialog would after the player has posted; the game shows its loading
    // overlay meanwhile.
    static constexpr float kShareDialogSeconds = 2;

protected:
    // Saves a share's message (and picture) as shares/<time>-<n>-<service>.txt / .png.
    void saveShare(const char* service, const std::string& text, const std::string& imagePath);

    StandInAds ads_;
    int sharesSaved_ = 0;
    std::vector<float> openShareDialogs_;  // seconds until each open dialog reports its end
};

}  // namespace host
