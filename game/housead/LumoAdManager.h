#pragma once
// House ads for the maker's other apps: a small catalogue fetched once per launch from the
// house-ad server, with pictures cached in the writable directory. The lists stay empty
// until a catalogue has arrived, and every check answers false while they are.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

#include "game/housead/LumoAdRecords.h"

class LumoAdManager {
public:
    static LumoAdManager* getInstance();

    // Sends the catalogue request to the house-ad server of the settings (nothing without one).
    void requestInfo();
    // What the reply handler does with a body that arrived: reads it, applies the game's two
    // switches, drops the installed apps and starts caching the pictures. A body that is not
    // a catalogue changes nothing.
    void receiveInfo(const std::string& body);
    // Applies the review version and ad switch of the last catalogue again: the save file,
    // read after the reply may have come, must not undo them.
    void applySwitches();

    bool checkLumoAdBanner();  // reorders the banners at random; true if the first one's pictures are here
    LumoAdBanner getLumoAdBanner();
    bool checkLumoAdIcon();
    LumoAdIcon getLumoAdIcon();
    // Reorders the ads at random; true if the first one's pictures are here. The settings
    // window then shows getLumoAd(): each entry's store id (urlSchemes) and its picture
    // (imagePaths[0], a full path).
    bool checkLumoAd();
    std::vector<LumoAd> getLumoAd();  // the first two, or none when fewer are held
    bool checkLumoAdPopUp();          // true once per popup version newer than the last shown
    PopUp getPopUp();

    void removeInstalled();
    void removeInstalledIcon();
    void cachingLumoAdImg();
    void cachingLumoAdBannerImg();
    void cachingLumoAdIcon();

    // The local file name of a picture address: the part after the last "/".
    static std::string getFileName(const std::string& address);

    // Test seams: hold `popUp` as if a catalogue had brought it; forget every catalogue.
    void setPopUpForTesting(const PopUp& popUp) { popUp_ = popUp; }
    void resetForTesting();

    static constexpr const char* kInfoPath = "/tombvale/info.php";
    static constexpr long kInfoTimeoutSeconds = 10;

private:
    LumoAdManager() = default;
    bool isInstalled(const std::string& appId) const;
    bool isInstalledIcon(const std::string& appId) const { return isInstalled(appId); }
    // The local path recorded for a picture address ("" for a refused one), downloading it if
    // missing, to be kept at the size of `slot`. (An address listed for two kinds of place is
    // kept once, at the size of the first: the other draws it at most twice its size.)
    std::string cachePicture(const std::string& address, engine::Size slot);
    // The local paths of every picture the catalogue lists.
    std::vector<std::string> listedPictures() const;

    std::vector<LumoAd> ads_;
    std::vector<LumoAdBanner> banners_;
    std::vector<LumoAdIcon> icons_;
    PopUp popUp_;
    std::optional<int> reviewVersion_;
    std::optional<int> adVisible_;
    std::vector<std::string> downloading_;  // local paths already queued this launch
    struct Download {
        std::string address, path;
        engine::Size slot;
    };
    void fetchNext();
    std::deque<Download> queued_;  // pictures still to fetch, one at a time
    bool fetching_ = false;
    unsigned generation_ = 0;  // which catalogue's queue a finished download belongs to
};
