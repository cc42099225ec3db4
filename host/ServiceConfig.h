#pragma once
// The desktop host's settings of the outside services, read from a JSON file:
//
//   {
//     "movie_reward_app_id": "5c0a7d3e9f1b2a4c6d8e0f12",      reward-video placement (24 hex)
//     "banner_api_key": "3f7a1c9e5b2d4f6a8c0e1b3d5f7a9c2e4b6d8f0a", banner key (40 hex)
//     "banner_spot_id": "100001",                            banner spot (6 digits)
//     "store_package_id": "org.tombvale.game",               our own store page (reviews)
//     "house_ad_server": "",                                 house-ad server; "" = no house ads
//     "web_page_url": "https://tombvale.example/",           quoted at the end of share messages
//     "installed_apps": [],                                  package ids that count as installed
//     "autosave_seconds": 60                                 seconds of play between saves; 0 = off
//   }
//
// Every key is optional; a missing key keeps its default above.
#include <string>
#include <vector>

#include "game/app/ServiceSettings.h"

namespace host {

struct HostConfig {
    ServiceSettings services;
    std::vector<std::string> installedApps;
    // There is no ad network on the desktop or the web: the interstitial and the banner are
    // drawn as stand-ins only for tests (--stand-in-ads). The reward video always plays its
    // stand-in, the game's own way to earn its reward.
    bool standInAds = false;
};

HostConfig defaultHostConfig();

// Reads `path` over the defaults in `config`. A missing file is not an error (`found` = false).
// A file that cannot be read as the format above leaves `config` as it was and fills `error`;
// keys of the wrong type are skipped and reported in `warnings`.
bool loadHostConfig(const std::string& path, HostConfig& config, bool& found, std::string& error,
                    std::vector<std::string>& warnings);

}  // namespace host
