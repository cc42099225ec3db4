#include "game/housead/LumoAdManager.h"

#include <algorithm>
#include <cstdlib>
#include <random>

#include "engine/base/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "game/app/NativeLauncher.h"
#include "game/state/DataManager.h"

namespace {

// The shuffle of the ad lists: each position p from 1 on swaps with a random one up to p.
template <class T>
void shuffleWithDrand(std::vector<T>& list) {
    for (std::size_t p = 1; p < list.size(); ++p) {
        std::size_t r = static_cast<std::size_t>(lrand48()) % (p + 1);
        std::swap(list[p], list[r]);
    }
}

template <class T>
bool allPicturesHere(const T& ad) {
    auto& files = engine::FileUtils::instance();
    for (std::size_t i = 0; i < ad.imageUrls.size(); ++i) {
        if (i >= ad.imagePaths.size() || !files.isFileExist(ad.imagePaths[i])) return false;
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
    std::string url = server;
    while (!url.empty() && url.back() == '/') url.pop_back();
    url += INFO_PATH;
    engine::HttpClient::instance().get(url, [url](const engine::HttpResponse& reply) {
        if (!reply.succeeded) {
            engine::log("house ads: %s failed: %s", url.c_str(), reply.error.c_str());
            return;
        }
        // Reading the catalogue comes with the house-ad screens; until then it is only noted.
        engine::log("house ads: catalogue of %zu bytes received", reply.body.size());
    });
}

bool LumoAdManager::checkLumoAdBanner() {
    if (banners_.empty()) return false;
    shuffleWithDrand(banners_);
    return allPicturesHere(banners_.front());
}

LumoAdBanner LumoAdManager::getLumoAdBanner() { return banners_.empty() ? LumoAdBanner{} : banners_.front(); }

bool LumoAdManager::checkLumoAdIcon() {
    if (icons_.empty()) return false;
    std::mt19937 generator{std::random_device{}()};
    std::shuffle(icons_.begin(), icons_.end(), generator);
    return engine::FileUtils::instance().isFileExist(icons_.front().imagePath);
}

LumoAdIcon LumoAdManager::getLumoAdIcon() { return icons_.empty() ? LumoAdIcon{} : icons_.front(); }

bool LumoAdManager::checkLumoAd() {
    if (ads_.empty()) return false;
    shuffleWithDrand(ads_);
    return allPicturesHere(ads_.front());
}

std::vector<LumoAd> LumoAdManager::getLumoAd() {
    if (ads_.size() < 2) return {};
    return {ads_[0], ads_[1]};
}

bool LumoAdManager::checkLumoAdPopUp() {
    if (!popUp_.received) return false;
    auto* data = DataManager::getInstance();
    if (data->getPopUpVersion() >= popUp_.version) return false;
    data->setPopUpVersion(popUp_.version);
    data->save();
    return true;
}

PopUp LumoAdManager::getPopUp() { return popUp_; }

std::string LumoAdManager::getFileName(const std::string& address) {
    auto slash = address.find_last_of('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}
