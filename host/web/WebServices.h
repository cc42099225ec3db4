#pragma once
// The browser's side of the services the game asks of its device, on what every host shares
// (DeviceServices: settings, the installed-app check, the notification store): notifications
// through the page where the player allowed them (else kept and shown on return), shares
// through the browser's share sheet, links and the store page opened in a new tab, screen
// names logged to the page's console. A page has no ad SDK: no ad is shown and the reward
// video is never ready, so the game offers none.
#include <deque>
#include <string>

#include "host/DeviceServices.h"

namespace host::web {

class WebServices : public DeviceServices {
public:
    WebServices(HostConfig config, std::string writableDir);

    void setLocalNotification(const std::string& text, int delaySeconds, int id) override;
    void openTweetDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) override;
    void openLineDialog(const std::string& text) override;
    void openReview(const std::string& packageId) override;
    void openUrl(const std::string& url) override;
    void sendView(const std::string& screenName) override;
    // The save's transfer code as a download, and a chosen file read back (WebFiles.cpp).
    bool canOfferFiles() const override;
    void offerFile(const std::string& fileName, const std::string& text) override;
    void chooseFile(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) override;

    // No ads on the web.
    void adMobShowInter() override {}
    void createNADView(const std::string&, const std::string&, engine::Vec2) override {}
    void showNADView() override {}
    void hideNADView() override {}
    void initializeMovieReward(const std::string&) override {}
    bool isMovieRewardPrepared(const std::string&) override { return false; }
    void playMovieReward(const std::string&) override {}

    // On return: what came due while away, as browser notifications where allowed, else on
    // the console.
    void deliverDueNotifications() override;
    // Every frame while the page is hidden (it still runs, slowly): notifications that come
    // due are shown where the player allowed them, as a phone shows them while away.
    void showDueNotifications();
    // The page's share sheet closed (completed or not).
    void shareFinished(bool completed);

    static constexpr const char* kTitle = "Tombvale";
    static constexpr const char* kShareDir = "/tmp/shares/";  // pictures handed to the page

private:
    // Copies the picture out of the save folder (not persisted) and hands it to the page.
    void share(const char* service, const std::string& text, const std::string& imagePath, bool reportsBack);

    bool askedPermission_ = false;
    bool notifyRefused_ = false;  // the page would not notify: try again on return
    int picturesShared_ = 0;
    std::deque<bool> openShares_;  // per share handed to the page: whether the game awaits its end
};

}  // namespace host::web
