#pragma once
// The values of the outside services the game talks to, and the few settings that belong to
// an installation rather than to a player. They are issued by the services' vendors or
// chosen by whoever installs the game, so the host supplies them (from its settings file)
// instead of the game carrying them as literals.
#include <string>

struct ServiceSettings {
    std::string movieRewardAppId;  // reward-video placement id, 24 hexadecimal characters
    std::string bannerApiKey;      // banner API key, 40 hexadecimal characters
    std::string bannerSpotId;      // banner spot id, 6 digits
    std::string storePackageId;    // the game's own store package id (review page)
    std::string houseAdServer;     // house-ad server address, e.g. "https://ads.example.org"; "" = none
    std::string webPageUrl;        // the game's web page, quoted in share messages
    int autosaveSeconds = 60;      // seconds of play between automatic saves; 0 = none
};
