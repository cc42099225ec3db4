// The program's options.
#include <gtest/gtest.h>

#include "host/CommandLine.h"

namespace {

using host::parseCommandLine;

// One long command line is parsed and read back field by field, then two short ones cover the
// second spelling of the asset option and the values left when nothing is given. The result tests
// false on failure and error says why, so ASSERT_TRUE stops the test before a missing result is
// dereferenced.
TEST(CommandLine, ScriptedModeTakesEveryOption) {
    std::string error;
    auto options = parseCommandLine({"--headless", "--data-dir", "/d", "--script", "s.txt", "--screenshot-dir",
                                     "/shots", "--clock", "1700000000", "--size", "720x1280", "--assets", "/a",
                                     "--allow-missing", "--config", "/c.json", "--seed", "-42", "--stand-in-ads"},
                                    error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, "/d");
    EXPECT_EQ(options->script, "s.txt");
    EXPECT_EQ(options->screenshotDir, "/shots");
    EXPECT_EQ(options->clock, 1700000000.0);
    // The size splits at the x, width first: 720x1280 gives 720 and 1280.
    EXPECT_EQ(options->width, 720);
    EXPECT_EQ(options->height, 1280);
    EXPECT_EQ(options->assetDir, "/a");
    EXPECT_EQ(options->configFile, "/c.json");
    EXPECT_TRUE(options->allowMissing);
    // A value may begin with a dash: -42 is taken as the seed, not as another option.
    EXPECT_EQ(options->seed, -42);
    EXPECT_TRUE(options->standInAds);

    // The page's spelling of --assets.
    auto page = parseCommandLine({"--data-dir", "/data", "--asset-dir", "/assets"}, error);
    ASSERT_TRUE(page) << error;
    EXPECT_EQ(page->assetDir, "/assets");

    auto plain = parseCommandLine({}, error);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->headless);
    EXPECT_FALSE(plain->clock);
    EXPECT_EQ(plain->width, 0);
    EXPECT_FALSE(plain->standInAds);  // players never see a fake ad
}

TEST(CommandLine, RejectsWhatItCannotUse) {
    // Each row is one whole argument list. A failure prints only its first argument, so the three
    // --size rows share a label, and front() needs every row to hold at least one argument.
    const std::vector<std::vector<std::string>> bad = {
        {"--headless"},        // nothing would play the game
        {"--script"},          // a value is missing
        {"--size", "640"},     // no height
        {"--size", "0x1136"},  // not a size
        {"--size", "640x1136px"},
        {"--clock", "yesterday"},
        {"--clock", "-5"},
        {"--seed", "1.5"},
        {"--seed", ""},
        {"--fullscreen"},                              // unknown
        {"--export-save"},                             // no file
        {"--export-save", "a", "--import-save", "b"},  // one at a time
        {"--import-save", "a", "--headless", "--script", "s.txt"},
        {"--data-dir", ""},  // would mean the player's real save
        {"--config", ""},
        {"--export-save", ""},  // would start the game instead
        {"--import-save", ""},
        {"--import-save", "", "--data-dir", "/d"},
    };
    for (const auto& args : bad) {
        // A fresh string for each row, so that the message checked below comes from this call and
        // not from the row before.
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

TEST(CommandLine, SaveTransfersTakeAFileAndTheDataDirectory) {
    std::string error;
    auto out = parseCommandLine({"--export-save", "mine.plist", "--data-dir", "/d"}, error);
    ASSERT_TRUE(out) << error;
    EXPECT_EQ(out->exportSave, "mine.plist");
    EXPECT_EQ(out->dataDir, "/d");
    auto in = parseCommandLine({"--import-save", "theirs.plist"}, error);
    ASSERT_TRUE(in) << error;
    EXPECT_EQ(in->importSave, "theirs.plist");
    // An import leaves the export field empty, so the two can be told apart by which one holds a
    // name.
    EXPECT_TRUE(in->exportSave.empty());
}

}  // namespace
