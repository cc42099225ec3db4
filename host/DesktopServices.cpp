#include "host/DesktopServices.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/app/NativeLauncher.h"
#include "host/Say.h"

namespace host {

// File names are joined straight onto writableDir, here and in the base class, so it has to end in
// "/".
DesktopServices::DesktopServices(HostConfig config, std::string writableDir)
    : DeviceServices(std::move(config), std::move(writableDir)) {}

void DesktopServices::saveShare(const char* service, const std::string& text, const std::string& imagePath) {
    auto& files = engine::FileUtils::instance();
    const std::string dir = writableDir_ + kSharesDir;
    files.createDirectory(dir);
    // The counter keeps two shares made within one second apart: the first Twitter share at
    // 1700000000 becomes "shares/1700000000-1-twitter", a second one
    // "shares/1700000000-2-twitter".
    const std::string base = dir + std::to_string(engine::Clock::now()) + "-" + std::to_string(++sharesSaved_) + "-" +
                             service;
    if (!files.writeStringToFile(text + "\n", base + ".txt")) engine::log("share: cannot write %s.txt", base.c_str());
    std::string saved;
    if (!imagePath.empty()) {
        std::error_code ec;
        // With an error_code a failed copy is logged instead of throwing into the game, and the
        // line printed at the end then leaves the picture out.
        std::filesystem::copy_file(imagePath, base + ".png", std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            engine::log("share: cannot copy the picture %s: %s", imagePath.c_str(), ec.message().c_str());
        } else {
            saved = " and " + base + ".png";
        }
    }
    say("%s share saved: %s.txt%s", service, base.c_str(), saved.c_str());
}

void DesktopServices::tick(float dt) {
    ads_.tick(dt);
    // Ends are only counted in the loop and reported after it: a share opened from within the
    // callback would grow openShareDialogs_ and invalidate the iterator.
    int ended = 0;
    for (auto it = openShareDialogs_.begin(); it != openShareDialogs_.end();) {
        *it -= dt;
        if (*it <= 0.001f) {  // whole frames of 1/30 s do not sum to exactly 2 s
            // erase() returns the element after the removed one, so the iterator is stepped only
            // in the other branch.
            it = openShareDialogs_.erase(it);
            ++ended;
        } else {
            ++it;
        }
    }
    // Reported from the frame loop, so on the main thread, as the game requires.
    for (int i = 0; i < ended; ++i) NativeLauncher::snsCallBack();
}

void DesktopServices::openTweetDialogWithItem(const std::string& text, const std::string& imagePath) {
    saveShare("twitter", text, imagePath);
    // Each dialog has its own countdown, so two shares that overlap give two callbacks.
    openShareDialogs_.push_back(kShareDialogSeconds);
}

void DesktopServices::openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) {
    saveShare("facebook", text, imagePath);
    openShareDialogs_.push_back(kShareDialogSeconds);
}

// No countdown is started here, so a LINE share never leads to snsCallBack().
void DesktopServices::openLineDialog(const std::string& text) { saveShare("line", text, ""); }

void DesktopServices::openReview(const std::string& packageId) {
    say("store review page: market://details?id=%s", packageId.c_str());
}

void DesktopServices::openUrl(const std::string& url) { say("open link: %s", url.c_str()); }

void DesktopServices::adMobShowInter() {
    if (config_.standInAds) ads_.showInterstitial();
}

bool DesktopServices::isAdShowing() const { return ads_.isInterstitialShown() || ads_.isVideoPlaying(); }

void DesktopServices::sendView(const std::string& screenName) {
    std::ofstream out(writableDir_ + kAnalyticsFile, std::ios::app);
    out << engine::Clock::now() << '\t' << screenName << '\n';
    // A file that could not be opened leaves the stream failed, so this test covers the opening
    // too.
    if (!out) engine::log("analytics: cannot append to %s%s", writableDir_.c_str(), kAnalyticsFile);
}

void DesktopServices::createNADView(const std::string& apiKey, const std::string& spotId, engine::Vec2 position) {
    if (!config_.standInAds) return;
    engine::log("banner: spot %s", spotId.c_str());  // the key is not logged
    ads_.createBanner(position);
}

void DesktopServices::showNADView() {
    if (config_.standInAds) ads_.showBanner();
}

void DesktopServices::hideNADView() { ads_.hideBanner(); }

// Unlike the interstitial and the banner, the reward video does not depend on standInAds.
void DesktopServices::initializeMovieReward(const std::string& appId) { ads_.initializeVideo(appId); }

bool DesktopServices::isMovieRewardPrepared(const std::string& appId) { return ads_.isVideoPrepared(appId); }

void DesktopServices::playMovieReward(const std::string& appId) { ads_.playVideo(appId); }

}  // namespace host
