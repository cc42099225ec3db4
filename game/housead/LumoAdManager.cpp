/*
 * Keeps the current catalogue in memory and brings its pictures to disk. requestInfo() asks the
 * server, receiveInfo() replaces the lists and queues the missing pictures, and fetchNext() works
 * through that queue, each finished download starting the next. The check calls for ads, banners
 * and icons shuffle their list and judge its first entry, so the matching get call should follow
 * before another check reorders it.
 */
#include "game/housead/LumoAdManager.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdCatalogue.h"
#include "game/housead/LumoAdPictures.h"
#include "game/housead/LumoAdSlots.h"
#include "game/state/DataManager.h"

namespace {

// An empty path is what cachePicture() gives for a refused address, so it counts as not here.
bool pictureHere(const std::string& path) { return !path.empty() && engine::FileUtils::instance().isFileExist(path); }

// An ad without any picture has nothing to show, so it never passes.
template <class T>
bool allPicturesHere(const T& ad) {
    if (ad.imageUrls.empty()) return false;
    for (std::size_t i = 0; i < ad.imageUrls.size(); ++i) {
        // imagePaths runs parallel to imageUrls. A path not yet recorded counts as missing, and a
        // single missing picture rules out the whole ad.
        if (i >= ad.imagePaths.size() || !pictureHere(ad.imagePaths[i])) return false;
    }
    return true;
}

}  // namespace

LumoAdManager* LumoAdManager::getInstance() {
    static LumoAdManager* instance = new LumoAdManager();  // lives for the process
    return instance;
}

void LumoAdManager::requestInfo() {
    const std::string& server = NativeLauncher::getServiceSettings().houseAdServer;
    if (server.empty()) {
        engine::log("house ads: no server set, no catalogue requested");
        return;
    }
    // kInfoPath brings its own leading slash, so the setting gives the same address with or
    // without slashes at its end.
    std::string url = server;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += kInfoPath;
    engine::HttpRequestOptions options;
    options.headers = {LumoAdPictures::kRequestHeader};
    options.timeoutSeconds = kInfoTimeoutSeconds;
    options.maxBodyBytes = LumoAdCatalogue::kMaxBytes;
    engine::HttpClient::instance().get(
        url,
        [this, url](const engine::HttpResponse& reply) {
            // A failed request leaves the lists, the switches and the cached pictures as they
            // were.
            if (!reply.succeeded) {
                engine::log("house ads: %s failed: %s", url.c_str(), reply.error.c_str());
                return;
            }
            receiveInfo(reply.body);
        },
        options);
}

void LumoAdManager::receiveInfo(const std::string& body) {
    auto catalogue = readLumoAdCatalogue(body);
    if (!catalogue) {
        engine::logWarn("house ads: the reply (%zu bytes) is not a catalogue, ignored", body.size());
        return;
    }
    // Both switches are stored before applySwitches() reads them, and they stay stored for its
    // later calls. A key this catalogue lacks clears the value of the one before.
    reviewVersion_ = catalogue->reviewVersion;
    adVisible_ = catalogue->adVisible;
    applySwitches();
    ads_ = std::move(catalogue->ads);
    banners_ = std::move(catalogue->banners);
    icons_ = std::move(catalogue->icons);
    popUp_ = catalogue->popUp;
    if (!popUp_.received) engine::logDebug("false!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!");

    // Installed apps go before the caching, so no picture is queued on their account. Banners are
    // not filtered.
    removeInstalled();
    removeInstalledIcon();
    // The three caching calls must come before prune(): they fill in the paths that
    // listedPictures() collects, and with those still empty every cached picture would be removed.
    cachingLumoAdImg();
    cachingLumoAdBannerImg();
    cachingLumoAdIcon();
    // What the catalogue no longer lists goes, so that the cache holds one catalogue's pictures.
    LumoAdPictures::prune(listedPictures());
}

// One picture at a time, fetched and saved before the next is asked for: a catalogue of 60
// large pictures never holds more than one of them in memory.
void LumoAdManager::fetchNext() {
    // Cleared once the queue is empty, so that the next cachePicture() knows it has to start the
    // chain again.
    fetching_ = !queued_.empty();
    if (!fetching_) return;
    const Download next = queued_.front();
    queued_.pop_front();
    const auto generation = generation_;
    // The callback runs after a failed download too, so one bad picture does not stop those behind
    // it. It carries the generation it was started in; after a reset the numbers differ and the
    // old chain ends instead of drawing on the new queue.
    LumoAdPictures::download(next.address, next.path, next.slot, [this, generation] {
        if (generation == generation_) fetchNext();  // not after a reset (a finished test case)
    });
}

std::vector<std::string> LumoAdManager::listedPictures() const {
    std::vector<std::string> paths;
    for (const auto& ad : ads_) paths.insert(paths.end(), ad.imagePaths.begin(), ad.imagePaths.end());
    for (const auto& banner : banners_) paths.insert(paths.end(), banner.imagePaths.begin(), banner.imagePaths.end());
    for (const auto& icon : icons_) paths.push_back(icon.imagePath);
    std::erase(paths, std::string());
    return paths;
}

void LumoAdManager::applySwitches() {
    auto* data = DataManager::getInstance();
    // The review version only rises: with 5 saved, a catalogue's 3 is ignored and 6 is stored. The
    // ad switch follows the catalogue in either direction.
    if (reviewVersion_ && *reviewVersion_ > data->getReviewVersion()) data->setReviewVersion(*reviewVersion_);
    if (adVisible_ && *adVisible_ != data->getAdVisible()) data->setAdVisible(*adVisible_);
}

bool LumoAdManager::isInstalled(const std::string& appId) const { return NativeLauncher::isInstalled(appId.c_str()); }

void LumoAdManager::removeInstalled() {
    std::erase_if(ads_, [this](const LumoAd& ad) { return isInstalled(ad.urlSchemes); });
}

void LumoAdManager::removeInstalledIcon() {
    std::erase_if(icons_, [this](const LumoAdIcon& icon) { return isInstalledIcon(icon.urlSchemes); });
}

// Returns the path at once, whether or not the file exists yet. The checks look at the disk later,
// so an ad becomes showable when its pictures have been saved.
std::string LumoAdManager::cachePicture(const std::string& address, engine::Size slot) {
    auto name = LumoAdPictures::cacheName(address);
    if (!name) {
        engine::logWarn("house ads: picture address %s gives no plain picture name, skipped", address.c_str());
        return "";
    }
    const std::string path = LumoAdPictures::localPath(*name);
    if (engine::FileUtils::instance().isFileExist(path)) {
        engine::logDebug("fileあり");
    } else if (std::find(downloading_.begin(), downloading_.end(), path) == downloading_.end()) {
        // Entries are not taken out when a download ends: a picture listed twice is queued once,
        // and one that failed is not asked for again by a later catalogue.
        downloading_.push_back(path);
        queued_.push_back({address, path, slot});
        // Only a picture that finds the chain idle starts it; the others wait for the callback in
        // fetchNext().
        if (!fetching_) fetchNext();
    }
    return path;
}

void LumoAdManager::cachingLumoAdImg() {
    for (auto& ad : ads_) {
        // Cleared first so that a second call does not append to the old paths. A refused address
        // still adds an empty entry, which keeps both lists in step.
        ad.imagePaths.clear();
        for (const auto& address : ad.imageUrls)
            ad.imagePaths.push_back(cachePicture(address, LumoAdSlots::SETTING_AD));
    }
}

void LumoAdManager::cachingLumoAdBannerImg() {
    for (auto& banner : banners_) {
        banner.imagePaths.clear();
        for (const auto& address : banner.imageUrls)
            banner.imagePaths.push_back(cachePicture(address, LumoAdSlots::BANNER));
    }
}

void LumoAdManager::cachingLumoAdIcon() {
    for (auto& icon : icons_) icon.imagePath = cachePicture(icon.imageUrl, LumoAdSlots::ICON);
}

bool LumoAdManager::checkLumoAdBanner() {
    if (banners_.empty()) return false;
    // The shuffle puts a random banner in front, where getLumoAdBanner() reads it. Only that one
    // is judged, so false can also mean that a different banner is ready.
    engine::Random::shuffle(banners_);
    return allPicturesHere(banners_.front());
}

LumoAdBanner LumoAdManager::getLumoAdBanner() { return banners_.empty() ? LumoAdBanner{} : banners_.front(); }

bool LumoAdManager::checkLumoAdIcon() {
    if (icons_.empty()) return false;
    engine::Random::shuffle(icons_);
    return pictureHere(icons_.front().imagePath);
}

LumoAdIcon LumoAdManager::getLumoAdIcon() { return icons_.empty() ? LumoAdIcon{} : icons_.front(); }

bool LumoAdManager::checkLumoAd() {
    if (ads_.empty()) return false;
    engine::Random::shuffle(ads_);
    return allPicturesHere(ads_.front());
}

std::vector<LumoAd> LumoAdManager::getLumoAd() {
    if (ads_.size() < 2) return {};
    return {ads_[0], ads_[1]};
}

bool LumoAdManager::checkLumoAdPopUp() {
    if (!popUp_.received) return false;
    auto* data = DataManager::getInstance();
    // The version is stored and saved before the caller shows anything. With 3 saved and 4
    // received, the first call stores 4 and answers true; the next finds 4 >= 4 and answers false,
    // after a restart too once the save has been written.
    if (data->getPopUpVersion() >= popUp_.version) return false;
    data->setPopUpVersion(popUp_.version);
    data->save();
    return true;
}

PopUp LumoAdManager::getPopUp() { return popUp_; }

std::string LumoAdManager::getFileName(const std::string& address) { return LumoAdPictures::fileName(address); }

void LumoAdManager::resetForTesting() {
    // The assignment sets every member back, the generation included, so the raised number is put
    // in afterwards. Otherwise a download begun before the reset could match again.
    const auto generation = generation_ + 1;
    *this = LumoAdManager();
    generation_ = generation;
}
