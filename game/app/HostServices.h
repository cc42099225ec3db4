#pragma once
// Everything the game asks of the device it runs on: the host activity's methods, the banner
// and the reward-video SDKs. One implementation is installed at start (NativeLauncher::installHost):
// the desktop host's, or a recording one in tests. Every call arrives on the main thread, and
// whatever the host reports back (share finished, video events) it must deliver there too.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "game/app/ServiceSettings.h"

class HostServices {
public:
    virtual ~HostServices() = default;

    virtual const ServiceSettings& serviceSettings() const = 0;

    // Host activity.
    virtual void setLocalNotification(const std::string& text, int delaySeconds, int id) = 0;
    virtual void cancelLocalNotification(int id) = 0;
    // Both end with NativeLauncher::snsCallBack() once the dialog closes.
    virtual void openTweetDialogWithItem(const std::string& text, const std::string& imagePath) = 0;
    virtual void openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) = 0;
    virtual void openLineDialog(const std::string& text) = 0;
    virtual void openReview(const std::string& packageId) = 0;
    virtual bool isInstalled(const std::string& packageId) = 0;
    virtual void openUrl(const std::string& url) = 0;
    virtual void adMobShowInter() = 0;
    // True while an interstitial or a reward video covers the game.
    virtual bool isAdShowing() const { return false; }
    virtual void sendView(const std::string& screenName) = 0;

    // Banner SDK. `position` is the banner's top-left corner in window (design) coordinates.
    virtual void createNADView(const std::string& apiKey, const std::string& spotId, engine::Vec2 position) = 0;
    virtual void showNADView() = 0;
    virtual void hideNADView() = 0;
    // Whether a banner can show at all: the exit question leaves room for one only then.
    virtual bool hasBannerAd() const { return true; }

    // Reward-video SDK. Its events go back through Adfurikun::ADFMovieReward::notify*.
    virtual void initializeMovieReward(const std::string& appId) = 0;
    virtual bool isMovieRewardPrepared(const std::string& appId) = 0;
    virtual void playMovieReward(const std::string& appId) = 0;

    // Files the player keeps (the save's transfer code), where the device lets a page hand a
    // file over and take one back: the browser's download and file chooser. A device without
    // them keeps these defaults, and the game offers only the clipboard.
    virtual bool canOfferFiles() const { return false; }
    virtual void offerFile(const std::string& fileName, const std::string& text) {}
    // `done` gets the text of the file the player chose (nullopt: none, or unreadable), on
    // the main thread; `maxBytes` bounds what is read.
    virtual void chooseFile(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
        done(std::nullopt);
    }
};
