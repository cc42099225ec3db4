#pragma once
// A host for tests: records every call the game makes to its device (name and arguments, in
// order) and answers from fields the test sets. Install it with NativeLauncher::installHost.
// The reward-video controls deliver the SDK's events as the real SDK would.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "game/app/ADFMovieReward.h"
#include "game/app/HostServices.h"

namespace testsupport {

struct HostCall {
    std::string name;
    std::vector<std::string> args;
    // Compares the name and then the arguments in order, so a whole list of calls can be checked
    // against an expected one with ==.
    bool operator==(const HostCall&) const = default;
};

// Lets GoogleTest print a call readably when a comparison fails, as in sendView(GameScene) or
// hideNADView().
inline std::ostream& operator<<(std::ostream& out, const HostCall& call) {
    out << call.name << "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    return out << ")";
}

class RecordingHost : public HostServices {
public:
    std::vector<HostCall> calls;
    ServiceSettings settings;
    std::set<std::string> installedApps;
    bool videoPrepared = false;
    bool videosEver = true;       // false: a device without a video SDK (the browser's)
    bool installOffered = false;  // true: a browser that offers to install the page
    bool adShowing = false;       // what isAdShowing answers
    std::string videoAppId;       // the placement last initialised

    // The calls named `name`, in order.
    std::vector<HostCall> callsNamed(const std::string& name) const {
        std::vector<HostCall> picked;
        for (const auto& c : calls) {
            if (c.name == name) picked.push_back(c);
        }
        return picked;
    }

    // Whether a call was made, written as one line: its name and its arguments, separated
    // by spaces ("sendView GameScene", "hideNADView").
    bool called(const std::string& line) const {
        // The whole line has to match: "sendView" alone does not find a call recorded as "sendView
        // GameScene".
        for (const auto& c : calls) {
            std::string text = c.name;
            for (const auto& a : c.args) text += " " + a;
            if (text == line) return true;
        }
        return false;
    }

    // Reward-video controls.
    void makeVideoReady(const std::string& appId) {
        videoAppId = appId;
        makeVideoReady();
    }
    // Uses the id last set by initializeMovieReward or by the overload above, so one of them has
    // to come first for the event to carry a real id.
    void makeVideoReady() {
        videoPrepared = true;
        Adfurikun::ADFMovieReward::notifyPrepareSuccess(videoAppId);
    }
    // A video is used up by playing: the flag drops, and makeVideoReady is needed before the next
    // one. The finished event goes out before the close event.
    void finishVideo() {
        videoPrepared = false;
        Adfurikun::ADFMovieReward::notifyFinishedPlaying(videoAppId);
        Adfurikun::ADFMovieReward::notifyAdClose(videoAppId);
    }
    // Sends the failure alone, with no close event after it.
    void failVideo() {
        videoPrepared = false;
        Adfurikun::ADFMovieReward::notifyFailedPlaying(videoAppId);
    }

    const ServiceSettings& serviceSettings() const override { return settings; }
    void setLocalNotification(const std::string& text, int delaySeconds, int id) override {
        record("setLocalNotification", {text, std::to_string(delaySeconds), std::to_string(id)});
    }
    void cancelLocalNotification(int id) override { record("cancelLocalNotification", {std::to_string(id)}); }
    void openTweetDialogWithItem(const std::string& text, const std::string& imagePath) override {
        record("openTweetDialogWithItem", {text, imagePath});
    }
    void openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) override {
        record("openFacebookDialogWithItem", {text, imagePath});
    }
    void openLineDialog(const std::string& text) override { record("openLineDialog", {text}); }
    void openReview(const std::string& packageId) override { record("openReview", {packageId}); }
    bool isInstalled(const std::string& packageId) override {
        record("isInstalled", {packageId});
        return installedApps.count(packageId) != 0;
    }
    void openUrl(const std::string& url) override { record("openUrl", {url}); }
    void adMobShowInter() override { record("adMobShowInter", {}); }
    bool isAdShowing() const override { return adShowing; }
    void sendView(const std::string& screenName) override { record("sendView", {screenName}); }
    void createNADView(const std::string& apiKey, const std::string& spotId, engine::Vec2 position) override {
        record("createNADView", {apiKey, spotId, std::to_string(static_cast<int>(position.x)),
                                 std::to_string(static_cast<int>(position.y))});
    }
    void showNADView() override { record("showNADView", {}); }
    void hideNADView() override { record("hideNADView", {}); }
    void initializeMovieReward(const std::string& appId) override {
        videoAppId = appId;
        record("initializeMovieReward", {appId});
    }
    bool isMovieRewardPrepared(const std::string& appId) override { return videoPrepared && appId == videoAppId; }
    bool canEverPlayMovieReward() const override { return videosEver; }
    bool canOfferInstall() const override { return installOffered; }
    void offerInstall() override {
        installOffered = false;
        record("offerInstall", {});
    }
    void playMovieReward(const std::string& appId) override { record("playMovieReward", {appId}); }

private:
    void record(std::string name, std::vector<std::string> args) {
        calls.push_back({std::move(name), std::move(args)});
    }
};

}  // namespace testsupport
