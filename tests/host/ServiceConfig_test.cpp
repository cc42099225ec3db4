// The settings file of the outside services.
#include <gtest/gtest.h>

#include "host/ServiceConfig.h"
#include "tests/support/TempDir.h"

namespace {

// Compares the lengths of the ids and not their values, so a default may be exchanged for another
// of the same shape. The second half loads a path where no file exists.
TEST(ServiceConfig, DefaultsHaveTheVendorsShapesAndNoHouseAdServer) {
    auto config = host::defaultHostConfig();
    EXPECT_EQ(config.services.movieRewardAppId.size(), 24u);
    EXPECT_EQ(config.services.bannerApiKey.size(), 40u);
    EXPECT_EQ(config.services.bannerSpotId.size(), 6u);
    EXPECT_FALSE(config.services.storePackageId.empty());
    EXPECT_FALSE(config.services.webPageUrl.empty());
    EXPECT_TRUE(config.services.houseAdServer.empty());
    EXPECT_TRUE(config.installedApps.empty());

    testsupport::TempDir dir;
    // Starts as true, so the false expected below must have been written by the load.
    bool found = true;
    std::string error;
    std::vector<std::string> warnings;
    // A missing file is no error: the load succeeds and reports the absence through found.
    EXPECT_TRUE(host::loadHostConfig(dir.file("none.json"), config, found, error, warnings));
    EXPECT_FALSE(found);
}

// The config goes in filled with the defaults, and the load replaces the entries it can use. An
// entry it cannot use costs a warning and keeps its default, while the rest of the file still
// counts.
TEST(ServiceConfig, FileOverridesWhatItNamesAndReportsWhatItCannotUse) {
    testsupport::TempDir dir;
    const std::string file = dir.file("tombvale.json");
    testsupport::writeFile(file, R"({
        "web_page_url": "https://example.org/tombvale",
        "house_ad_server": "https://ads.example.org",
        "banner_spot_id": 123456,
        "installed_apps": ["org.example.one", 7, "org.example.two"],
        "colour": "red"
    })");
    auto config = host::defaultHostConfig();
    // An untouched second copy supplies the expected values for entries that the file leaves out
    // or gets wrong.
    const auto defaults = host::defaultHostConfig();
    bool found = false;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(host::loadHostConfig(file, config, found, error, warnings)) << error;
    EXPECT_TRUE(found);
    EXPECT_EQ(config.services.webPageUrl, "https://example.org/tombvale");
    EXPECT_EQ(config.services.houseAdServer, "https://ads.example.org");
    EXPECT_EQ(config.services.bannerSpotId, defaults.services.bannerSpotId);  // a number, not a string
    EXPECT_EQ(config.services.movieRewardAppId, defaults.services.movieRewardAppId);
    // The bad element is dropped by itself; its neighbours stay, in their order.
    EXPECT_EQ(config.installedApps, (std::vector<std::string>{"org.example.one", "org.example.two"}));
    EXPECT_EQ(warnings.size(), 3u);  // the spot id, the 7, the colour
}

// Two degrees of failure: text that does not parse makes the load return false and leaves the page
// address as it was, while a well-formed file with an unusable server address loads with one
// warning.
TEST(ServiceConfig, BrokenFileOrServerIsAnErrorOrWarningNotACrash) {
    testsupport::TempDir dir;
    const std::string file = dir.file("tombvale.json");
    bool found = false;
    std::string error;
    std::vector<std::string> warnings;
    auto config = host::defaultHostConfig();

    testsupport::writeFile(file, "[1, 2");
    EXPECT_FALSE(host::loadHostConfig(file, config, found, error, warnings));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(config.services.webPageUrl, host::defaultHostConfig().services.webPageUrl);

    testsupport::writeFile(file, R"({"house_ad_server": "file:///etc"})");
    EXPECT_TRUE(host::loadHostConfig(file, config, found, error, warnings));
    // The refused address leaves the field empty, the same state as having no house ad server.
    EXPECT_TRUE(config.services.houseAdServer.empty());
    EXPECT_EQ(warnings.size(), 1u);
}

// Whole numbers from 0 to 86400, one day, are taken as they are. Values outside that range,
// fractions, strings and null all give 60 and a warning.
TEST(ServiceConfig, AutosaveIntervalIsWholeSecondsOrTheDefault) {
    testsupport::TempDir dir;
    const std::string file = dir.file("tombvale.json");
    EXPECT_EQ(host::defaultHostConfig().services.autosaveSeconds, 60);
    const std::pair<const char*, int> cases[] = {
        {"0", 0}, {"30", 30}, {"86400", 86400}, {"-5", 60}, {"86401", 60}, {"1.5", 60}, {"\"60\"", 60}, {"null", 60},
    };
    for (const auto& [text, expected] : cases) {
        testsupport::writeFile(file, std::string("{\"autosave_seconds\": ") + text + "}");
        // Made anew on each pass, so a value accepted earlier, such as 30, cannot pass for the
        // default.
        auto config = host::defaultHostConfig();
        bool found = false;
        std::string error;
        std::vector<std::string> warnings;
        ASSERT_TRUE(host::loadHostConfig(file, config, found, error, warnings)) << text;
        EXPECT_EQ(config.services.autosaveSeconds, expected) << text;
        // Works because 60 stands in the table only as the result of a refused value; a valid 60
        // added there would need its own expected count.
        EXPECT_EQ(warnings.size(), expected == 60 ? 1u : 0u) << text;
    }
}

}  // namespace
