#pragma once
// Reads the house-ad server's JSON reply. Every key is optional and a key of the wrong type
// counts as missing; a reply that is not a JSON object at all (or is truncated, too large or
// nested too deep) is refused as a whole, so the catalogue stays empty.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "game/housead/LumoAdRecords.h"

struct LumoAdCatalogue {
    std::optional<int> reviewVersion;   // "review_version"
    std::optional<int> adVisible;       // "ad_visible"
    std::vector<LumoAd> ads;            // "lumoad"
    std::vector<LumoAdBanner> banners;  // "lumoadbanner"
    std::vector<LumoAdIcon> icons;      // "lumoadicon"
    PopUp popUp;                        // "popup"; received stays false without one

    // A real catalogue is a few hundred bytes with a handful of ads; these bounds only stop a
    // broken or hostile server from filling memory or the disk with downloads.
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr std::size_t kMaxRecords = 20;  // per list; the rest is ignored
    // The popup's text fits its window (a dozen lines of 16 characters) and its buttons' words a button;
    // the rest is cut and ends in "……".
    static constexpr std::size_t kMaxPopupChars = 200;
    static constexpr std::size_t kMaxButtonChars = 12;
};

std::optional<LumoAdCatalogue> readLumoAdCatalogue(std::string_view text);
