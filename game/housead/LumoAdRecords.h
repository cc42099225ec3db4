#pragma once
// The records of the house-ad catalogue: the maker's other apps as the reply describes them,
// with the local copies of their pictures once cached.
#include <string>
#include <vector>

struct LumoAd {
    std::string urlSchemes;  // the advertised app's store id
    std::string iosUrl;
    std::vector<std::string> imageUrls;
    std::vector<std::string> imagePaths;  // local copies, one per address ("" when refused)
};

// A banner is read and kept as an ad is; only the list it comes in differs.
using LumoAdBanner = LumoAd;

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
    bool received = false;  // a popup object came in the reply
};
