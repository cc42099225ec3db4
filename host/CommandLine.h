#pragma once
// The tombvale program's options.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    bool headless = false;                  // no window: SDL's offscreen driver
    std::string script;                     // scripted mode: the script to play
    std::string dataDir;                    // writable directory ("" = the XDG data directory)
    std::string assetDir;                   // asset search path ("" = "assets" beside the program)
    std::string configFile;                 // services' settings ("" = "tombvale.json" in the data directory)
    std::string screenshotDir;              // where "screenshot NAME" writes ("" = the working directory)
    std::optional<double> clock;            // fake the clock from this epoch second, advanced by game time
    std::optional<long> seed;               // seed of the game's random draws (default: the clock at start)
    int width = 0, height = 0;              // window size in pixels (0 = the mode's default)
    bool allowMissing = false;              // a scripted run with missing assets still exits 0
    bool standInAds = false;                // tests only: show the stand-in interstitial and banner
    std::string exportSave;                 // copy the save out to this file and exit
    std::string importSave;                 // install the save in this file (after checking it) and exit
    bool exportCode = false;                // print the save's transfer code and exit
    std::optional<std::string> importCode;  // install the save of this transfer code ("-": stdin) and exit
    bool help = false;
};

// Parses argv[1..]; on failure returns nullopt and says why in `error`.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* usageText();

}  // namespace host
