/*
 * Forwards the game's device calls to the installed host, which is looked up anew for each call,
 * so it can be replaced or removed between calls. C strings become std::string on the way, and ad
 * links must first pass a check. Banner calls go through NendModule, which finds the same host.
 * Control comes back in snsCallBack, which clears the share overlay and may grant an item.
 */
#include "game/app/NativeLauncher.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/app/InstalledHost.h"
#include "game/app/NendModule.h"
#include "game/state/DataManager.h"

namespace NativeLauncher {
namespace {

// Building a std::string from a null pointer is undefined, so null becomes empty here.
std::string text(const char* s) { return s ? s : ""; }

// Ad links carry store ids from the house-ad server: only web and store addresses are
// opened, and nothing with spaces or control characters in it.
bool isOpenableLink(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "market://", "itms-apps://"}) {
        if (url.rfind(scheme, 0) != 0 || url.size() == std::char_traits<char>::length(scheme)) continue;
        // Taken as unsigned char, bytes of 0x80 and above stay large; as negative chars they would
        // count as control characters.
        return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
    }
    return false;
}

}  // namespace

void installHost(std::shared_ptr<HostServices> host) { installedhost::install(std::move(host)); }

HostServices* getHost() { return installedhost::get(); }

const ServiceSettings& getServiceSettings() {
    // Static, because a reference to it is returned and must outlive the call.
    static const ServiceSettings none;
    auto* host = getHost();
    return host ? host->serviceSettings() : none;
}

void setLocalNotification(const char* message, int delaySeconds, int id) {
    if (auto* host = getHost()) host->setLocalNotification(text(message), delaySeconds, id);
}

void cancelLocalNotification(int id) {
    if (auto* host = getHost()) host->cancelLocalNotification(id);
}

void openTweetDialogWithItem(const char* message, const char* imagePath) {
    if (auto* host = getHost()) host->openTweetDialogWithItem(text(message), text(imagePath));
}

void openFacebookDialogWithItem(const char* message, const char* imagePath) {
    if (auto* host = getHost()) host->openFacebookDialogWithItem(text(message), text(imagePath));
}

void openLineDialog(const char* message, const char* /*imagePath*/) {
    if (auto* host = getHost()) host->openLineDialog(text(message));
}

void showReview(const char* packageId) {
    if (auto* host = getHost()) host->openReview(text(packageId));
}

bool isInstalled(const char* packageId) {
    auto* host = getHost();
    return host && host->isInstalled(text(packageId));
}

void openAdUrl(const char* url) {
    const std::string link = text(url);
    if (!isOpenableLink(link)) {
        engine::logWarn("an ad link that is not a web or store address was not opened");
        return;
    }
    if (auto* host = getHost()) host->openUrl(link);
}

void showAdMobInter() {
    if (auto* host = getHost()) host->adMobShowInter();
}

void sendScreen(const char* name) {
    if (auto* host = getHost()) host->sendView(text(name));
}

void initNendAdBanner() {
    const auto& settings = getServiceSettings();
    const engine::Size window = engine::Director::instance().getWinSize();
    // The banner's top-left corner, measured from the window's centre: a 640 by 1136 window gives
    // x = 55 and y = 858.
    const engine::Vec2 position(window.width * 0.5f - 265, window.height * 0.5f + 290);
    NendModule::createNADView(settings.bannerApiKey.c_str(), settings.bannerSpotId.c_str(), position);
}

void showNendAdBanner() { NendModule::showNADView(); }

void hiddenNendAdBanner() { NendModule::hideNADView(); }

void snsCallBack() {
    engine::logDebug("sns callback");
    auto& director = engine::Director::instance();
    // The overlay is looked for only in the scene's first child, so it has to be added to that
    // layer.
    if (auto* scene = director.getRunningScene(); scene && !scene->getChildren().empty()) {
        engine::Node* mainLayer = scene->getChildren().front().get();
        if (mainLayer->getChildByTag(Config::kTagShareLoading)) {
            mainLayer->removeChildByTag(Config::kTagShareLoading);
            // Unloaded only if the overlay was there, since LoadingScene uses this same sheet
            // while it runs.
            director.spriteFrames().unloadSheet("images/loading.plist");
        }
    }
    auto* data = DataManager::getInstance();
    // Independent of the overlay above: the item is granted even when no scene is running, and
    // saved at once.
    if (data->isSnsItem()) {
        data->setSnsItemTime();
        data->setSnsItemTimeFlg(true);
        data->addItem(item::kFeverFruit);
        data->save();
    }
}

}  // namespace NativeLauncher
