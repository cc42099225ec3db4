/*
 * Passes the game's device requests on to the page through the tv_ calls, after any check or
 * bookkeeping they need. Notifications wait in the inherited store and leave it by two paths: one
 * per tick while the game is in the background, or all that are due on return. The two paths share
 * a refusal flag, which the first sets and the second clears. Shares end later, through a call
 * back from the page, so a queue remembers for each one whether the game waits for it.
 */
#include "host/web/WebServices.h"

#include <cctype>
#include <filesystem>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/net/HttpClient.h"
#include "game/app/NativeLauncher.h"
#include "host/Say.h"
#include "host/web/PageBridge.h"

namespace host::web {
namespace {

// A store package id as Android writes them (letters, digits, dots, underscores): anything
// else would change what the store address means.
bool isPackageId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    // The unsigned char matters: std::isalnum is undefined for a negative value, which a plain
    // char can hold for a non-ASCII byte.
    for (unsigned char c : id)
        if (!std::isalnum(c) && c != '.' && c != '_') return false;
    return true;
}

}  // namespace

WebServices::WebServices(HostConfig config, std::string writableDir)
    : DeviceServices(std::move(config), std::move(writableDir)) {}

void WebServices::setLocalNotification(const std::string& text, int delaySeconds, int id) {
    DeviceServices::setLocalNotification(text, delaySeconds, id);
    // Asked once, the first time there is something to notify (the page asks at the next touch).
    if (!askedPermission_) {
        // Kept in memory only, so a reloaded page asks again at its first notification.
        askedPermission_ = true;
        tv_ask_notify_permission();
    }
}

void WebServices::showDueNotifications() {
    // After a refusal the due notification stays in the store; without this check the page would
    // be asked again on every tick.
    if (notifyRefused_) return;
    const auto now = engine::Clock::now();
    bool due = false;
    for (const auto& n : notifications_.pending()) due = due || n.due <= now;
    if (!due) return;
    // Shown by the browser, or kept until the player comes back.
    for (const auto& n : notifications_.pending()) {
        if (n.due > now) continue;
        if (tv_notify(kTitle, n.text.c_str()) == 0) {
            notifyRefused_ = true;
            return;
        }
        say("notification %d shown by the browser: %s", n.id, n.text.c_str());
        // Removed only once the page has accepted it. Three that fall due together are shown over
        // three calls.
        notifications_.cancel(n.id);
        break;  // the store changed under the loop: the rest next frame
    }
}

void WebServices::deliverDueNotifications() {
    notifyRefused_ = false;
    for (const auto& n : notifications_.takeDue(engine::Clock::now())) {
        // A refusal here doesn't stop the loop or set the flag: each remaining one is still tried,
        // and logged if refused.
        if (tv_notify(kTitle, n.text.c_str()) == 0) say("notification %d came while away: %s", n.id, n.text.c_str());
    }
}

void WebServices::share(const char* service, const std::string& text, const std::string& imagePath, bool reportsBack) {
    std::string picture;
    if (!imagePath.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(kShareDir, ec);
        // The counter gives each share its own file, such as 2-twitter.png for the second, so a
        // later share doesn't overwrite an earlier picture.
        picture = std::string(kShareDir) + std::to_string(++picturesShared_) + "-" + service + ".png";
        std::filesystem::copy_file(imagePath, picture, std::filesystem::copy_options::overwrite_existing, ec);
        // Also catches a folder that could not be created, since the copy into it then fails. The
        // share goes on with its text alone.
        if (ec) {
            engine::log("share: cannot copy the picture %s: %s", imagePath.c_str(), ec.message().c_str());
            picture.clear();
        }
    }
    say("%s share handed to the browser%s", service, picture.empty() ? "" : " with its picture");
    // Shares that expect no answer are queued too, to keep the ends matched in order: after a LINE
    // share and a tweet the queue holds false, true, and only the second end reaches the game.
    openShares_.push_back(reportsBack);
    tv_share(text.c_str(), picture.c_str());
}

void WebServices::shareFinished(bool completed) {
    if (openShares_.empty()) return;  // not one of ours
    const bool reportsBack = openShares_.front();
    openShares_.pop_front();
    say("share %s", completed ? "completed" : "cancelled");
    // Called for a cancelled share as well as a completed one.
    if (reportsBack) NativeLauncher::snsCallBack();
}

void WebServices::openTweetDialogWithItem(const std::string& text, const std::string& imagePath) {
    share("twitter", text, imagePath, true);
}

void WebServices::openFacebookDialogWithItem(const std::string& text, const std::string& imagePath) {
    share("facebook", text, imagePath, true);
}

void WebServices::openLineDialog(const std::string& text) { share("line", text, "", false); }

void WebServices::openReview(const std::string& packageId) {
    if (!isPackageId(packageId)) {
        engine::log("store page: refused the package id \"%s\"", packageId.c_str());
        return;
    }
    const std::string url = "https://play.google.com/store/apps/details?id=" + packageId;
    say("store review page: %s", url.c_str());
    tv_open_link(url.c_str());
}

bool WebServices::canOfferInstall() const { return tv_can_install() != 0; }

void WebServices::offerInstall() {
    say("install: the browser's offer");
    tv_offer_install();
}

void WebServices::openUrl(const std::string& url) {
    if (!engine::HttpClient::isWebUrl(url)) {
        engine::log("open link: refused %s (not http or https)", url.c_str());
        return;
    }
    say("open link: %s", url.c_str());
    tv_open_link(url.c_str());
}

void WebServices::sendView(const std::string& screenName) {
    const std::string line = std::to_string(engine::Clock::now()) + "\t" + screenName;
    tv_analytics(line.c_str());
}

}  // namespace host::web
