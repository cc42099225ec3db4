/*
 * Turns the program's arguments into an Options value or a message saying what is wrong.
 * parseCommandLine walks the arguments once, checking each value as it is read, and then checks
 * the combinations, which can be judged only when every option is known. Numbers must fill their
 * whole text, so trailing characters are refused. The first failure ends the parse, and the
 * half-filled Options is dropped.
 */
#include "host/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace host {
namespace {

// Splits at the first small "x": "640x1136" gives 640 and 1136. "640x" fails on its empty second
// half, and "1x2x3" because "2x3" is not wholly a number. Each side must lie within 1 to 16384; a
// number too large for int is reported by from_chars as an error.
bool parseSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    auto number = [](const std::string& s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && end == s.data() + s.size() && out > 0 && out <= 16384;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool parseEpoch(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the end check refuses "12abc", while
    // "1.5e9" passes. It also reads "inf" and "nan", which isfinite turns away.
    return end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 && out < 4.0e9;
}

}  // namespace

const char* usageText() {
    return "usage: tombvale [--assets DIR] [--data-dir DIR] [--config FILE] [--size WxH] [--clock EPOCH]\n"
           "       tombvale --headless --script FILE [--data-dir DIR] [--screenshot-dir DIR] [--clock EPOCH]\n"
           "                [--seed N] [--size WxH] [--allow-missing] [--assets DIR] [--stand-in-ads]\n"
           "       tombvale --export-save FILE | --import-save FILE [--data-dir DIR]\n"
           "       tombvale --export-code | --import-code CODE|- [--data-dir DIR]\n";
}

std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This refers to the element, not to the index, so messages still name the option after
        // `value` has moved `i` on.
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, which lets "--seed -5" and
        // "--import-code -" work. Moving `i` keeps the loop from reading the value as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--allow-missing") {
            options.allowMissing = true;
        } else if (arg == "--stand-in-ads") {
            options.standInAds = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option further along still fails.
            options.help = true;
        } else if (arg == "--script") {
            if (!value(options.script)) return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!value(options.dataDir)) return std::nullopt;
            // An empty directory would silently mean the default one: the player's real save.
            if (options.dataDir.empty()) {
                error = "--data-dir needs a directory, not \"\"";
                return std::nullopt;
            }
        } else if (arg == "--assets" || arg == "--asset-dir") {
            // Both spellings fill one field, and the later one wins. An empty value is accepted
            // here, as it only selects the default assets.
            if (!value(options.assetDir)) return std::nullopt;
        } else if (arg == "--config") {
            if (!value(options.configFile)) return std::nullopt;
            if (options.configFile.empty()) {
                error = "--config needs a file, not \"\"";
                return std::nullopt;
            }
        } else if (arg == "--screenshot-dir") {
            if (!value(options.screenshotDir)) return std::nullopt;
        } else if (arg == "--export-save" || arg == "--import-save") {
            std::string& file = arg == "--export-save" ? options.exportSave : options.importSave;
            if (!value(file)) return std::nullopt;
            // An empty name would otherwise start the game instead of moving the save.
            if (file.empty()) {
                error = arg + " needs a file, not \"\"";
                return std::nullopt;
            }
        } else if (arg == "--export-code") {
            options.exportCode = true;
        } else if (arg == "--import-code") {
            if (!value(text)) return std::nullopt;
            // An empty code still sets the optional, so it counts as a transfer below and doesn't
            // start the game.
            options.importCode = text;
        } else if (arg == "--size") {
            if (!value(text)) return std::nullopt;
            if (!parseSize(text, options.width, options.height)) {
                error = "--size wants WIDTHxHEIGHT in pixels, e.g. 640x1136, not \"" + text + "\"";
                return std::nullopt;
            }
        } else if (arg == "--clock") {
            if (!value(text)) return std::nullopt;
            double epoch = 0;
            if (!parseEpoch(text, epoch)) {
                error = "--clock wants seconds since 1970, not \"" + text + "\"";
                return std::nullopt;
            }
            options.clock = epoch;
        } else if (arg == "--seed") {
            if (!value(text)) return std::nullopt;
            long seed = 0;
            // from_chars takes a minus sign but no plus sign or leading space, and reports a value
            // outside long's range as a failure.
            const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || failure != std::errc() || end != text.data() + text.size()) {
                error = "--seed wants a whole number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seed = seed;
        } else {
            // Arguments that are not options end up here too, since no positional ones exist.
            error = "unknown option \"" + arg + "\"";
            return std::nullopt;
        }
    }
    // Each bool adds 0 or 1. "--export-save a --export-code" makes 2 and is refused;
    // "--export-code --headless" makes 1 but is refused for the headless run. Repeating one option
    // still counts once.
    const int transfers = !options.exportSave.empty() + !options.importSave.empty() + options.exportCode +
                          options.importCode.has_value();
    if (transfers > 1 || (transfers == 1 && (options.headless || !options.script.empty()))) {
        error =
            "--export-save, --import-save, --export-code and --import-code each run alone (with --data-dir at most)";
        return std::nullopt;
    }
    // Asking for help lifts this rule, so "--headless --help" parses. A script without --headless
    // is accepted as well.
    if (options.headless && options.script.empty() && !options.help) {
        error = "--headless needs --script FILE (nothing else would play the game)";
        return std::nullopt;
    }
    return options;
}

}  // namespace host
