/*
 * Supplies the built-in service settings and lays a JSON settings file over them. loadHostConfig
 * works on a copy of the caller's config and moves it back only at the end, so a file that is
 * unreadable or not a JSON object changes nothing. Smaller mistakes, such as a wrong type or an
 * unknown key, add a warning and the rest of the file still counts.
 */
#include "host/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"

namespace host {

// installedApps and standInAds keep their declared values, an empty list and false. No key of the
// file sets standInAds, so loading leaves it alone.
HostConfig defaultHostConfig() {
    HostConfig config;
    config.services.movieRewardAppId = "5c0a7d3e9f1b2a4c6d8e0f12";
    config.services.bannerApiKey = "3f1defbb687e2fc906cf432a252c877936678285";
    config.services.bannerSpotId = "100001";
    config.services.storePackageId = "org.tombvale.game";
    config.services.houseAdServer = "";
    config.services.webPageUrl = "https://tombvale.example/";
    config.services.autosaveSeconds = 60;
    return config;
}

bool loadHostConfig(const std::string& path, HostConfig& config, bool& found, std::string& error,
                    std::vector<std::string>& warnings) {
    auto& files = engine::FileUtils::instance();
    found = files.isFileExist(path);
    // A missing file counts as success with `config` untouched; `found` is what tells the two
    // cases apart.
    if (!found) return true;
    // A settings file is a few hundred bytes: a megabyte is plenty.
    auto text = files.getStringFromFile(path, 1u << 20);
    if (!text) {
        error = "cannot read " + path + " (it must be a readable file under a megabyte)";
        return false;
    }
    // With the last argument false, bad JSON gives a discarded value instead of throwing, and the
    // next test turns that into an error.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = path + " is not a JSON object";
        return false;
    }
    HostConfig read = config;
    // These pointers lead into `read`, so it has to stay in place until the loop below is done.
    const std::pair<const char*, std::string*> strings[] = {
        {"movie_reward_app_id", &read.services.movieRewardAppId}, {"banner_api_key", &read.services.bannerApiKey},
        {"banner_spot_id", &read.services.bannerSpotId},          {"store_package_id", &read.services.storePackageId},
        {"house_ad_server", &read.services.houseAdServer},        {"web_page_url", &read.services.webPageUrl},
    };
    for (auto it = root.begin(); it != root.end(); ++it) {
        bool known = false;
        for (const auto& [key, field] : strings) {
            if (it.key() != key) continue;
            known = true;
            if (it->is_string()) {
                *field = it->get<std::string>();
            } else {
                warnings.push_back(std::string(key) + " should be a string; the default is kept");
            }
        }
        if (it.key() == "installed_apps") {
            known = true;
            if (!it->is_array()) {
                warnings.push_back("installed_apps should be an array of package ids; ignored");
                continue;
            }
            // The file's list replaces the earlier one instead of adding to it, and only once the
            // value is known to be an array.
            read.installedApps.clear();
            for (const auto& entry : *it) {
                if (entry.is_string()) {
                    read.installedApps.push_back(entry.get<std::string>());
                } else {
                    warnings.push_back("installed_apps holds a value that is not a string; skipped");
                }
            }
        }
        if (it.key() == "autosave_seconds") {
            known = true;
            // The range is checked as a long long before the value is read as an int, so a huge
            // number cannot wrap into range. 86400 seconds is one day; 60.0 is refused because
            // JSON fractions are not integers here.
            if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 86400) {
                read.services.autosaveSeconds = it->get<int>();
            } else {
                warnings.push_back(
                    "autosave_seconds should be a whole number of seconds from 0 to 86400; the default is kept");
            }
        }
        if (!known) warnings.push_back("unknown setting \"" + it.key() + "\" ignored");
    }
    const std::string& server = read.services.houseAdServer;
    // rfind with position 0 matches only at the start of the text, and case counts. The check runs
    // after the loop, so it also covers an address that came in with `config`.
    if (!server.empty() && server.rfind("http://", 0) != 0 && server.rfind("https://", 0) != 0) {
        warnings.push_back("house_ad_server must start with http:// or https://; no house ads");
        read.services.houseAdServer.clear();
    }
    config = std::move(read);
    return true;
}

}  // namespace host
