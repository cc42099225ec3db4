#pragma once
// House ads for the maker's other apps: a small catalogue fetched once per launch from the
// house-ad server, with pictures cached in the writable directory. The lists stay empty
// until a catalogue has arrived, and every check answers false while they are.
#include <string>
#include <vector>

struct LumoAd {
    std::string urlSchemes;  // the advertised app's store id
    std::string iosUrl;
    std::vector<std::string> imageUrls;
    std::vector<std::string> imagePaths;  // local copies, one per address
};

struct LumoAdBanner {
    std::string urlSchemes;
    std::string iosUrl;
    std::vector<std::string> imageUrls;
    std::vector<std::string> imagePaths;
};

struct LumoAdIcon {
    std::string urlSchemes;
    std::string iosUrl;
    std::string imageUrl;
    std::string imagePath;
};

struct PopUp {
    std::string urlSchemes;
    std::string iosUrl;
    std::string text;
    std::string yes;
    std::string no;
    int version = 0;
    bool received = false;
};

class LumoAdManager {
public:
    static LumoAdManager* getInstance();

    // Sends the catalogue request to the house-ad server of the settings (nothing without one).
    void requestInfo();

    bool checkLumoAdBanner();  // reorders the banners at random; true if the first one's pictures are here
    LumoAdBanner getLumoAdBanner();
    bool checkLumoAdIcon();
    LumoAdIcon getLumoAdIcon();
    bool checkLumoAd();
    std::vector<LumoAd> getLumoAd();  // the first two, or none when fewer are held
    bool checkLumoAdPopUp();          // true once per popup version newer than the last shown
    PopUp getPopUp();
    // Test seam: holds `popUp` as if a catalogue had brought it.
    void setPopUpForTesting(const PopUp& popUp) { popUp_ = popUp; }

    // The local file name of a picture address: the part after the last "/".
    static std::string getFileName(const std::string& address);

    static constexpr const char* INFO_PATH = "/tombvale/info.php";

private:
    LumoAdManager() = default;
    std::vector<LumoAd> ads_;
    std::vector<LumoAdBanner> banners_;
    std::vector<LumoAdIcon> icons_;
    PopUp popUp_;
};
