/*
 * Turns script text into a list of commands, checked before any of them can be played. parseScript
 * cuts the text into lines, drops comments, splits what remains into words and lets the first word
 * choose a branch that checks the arguments and fills one ScriptCommand. Tag paths go through
 * toTags, which tries namedTag on a step before reading it as a whole number. The first bad line
 * ends the parse with its number and a reason, so a script with a mistake near its end yields no
 * commands at all.
 */
#include "host/Script.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/base/Frame.h"
#include "game/Tags.h"

namespace host {
namespace {

// The player turns a wait into a frame count held in an int, so this is the largest int divided by
// the frame rate. At 30 frames a second that is about 71582788 seconds; a longer wait would
// overflow the count.
constexpr double kLongestWait = 2147483647.0 / engine::kFramesPerSecond;

// The whole text must be used up, so "12x" is refused although strtod would read 12 from it.
// Infinities, NaN and values too large for a double fail the isfinite test. `out` may have been
// written even when the result is false.
bool toNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// A tag named as in the code (kTagMain, OpeningTags::kTagContent), or a place in a run
// counted from a named end (kTagShopGraveButtonGrave0-1: the button of grave 1).
std::optional<int> namedTag(const std::string& text) {
    if (auto named = tags::valueOf(text)) return named;
    // The last sign splits name from offset. A sign at the very start belongs to a plain number
    // such as "-2", which is left for toTags to read.
    const auto sign = text.find_last_of("+-");
    if (sign == std::string::npos || sign == 0) return std::nullopt;
    auto base = tags::valueOf(std::string_view(text).substr(0, sign));
    double offset = 0;
    // The limit is tested while the offset is still a double, so the cast below cannot overflow.
    // If the base tag were 40, "-1" would give 39 and "+2" would give 42; a fraction such as
    // "+1.5" is refused.
    if (!base || !toNumber(text.substr(sign + 1), offset) || offset != std::floor(offset) || offset > 1000000) {
        return std::nullopt;
    }
    return *base + (text[sign] == '-' ? -1 : 1) * static_cast<int>(offset);
}

// Each step of a tag path is a number or a named tag.
bool toTags(const std::string& path, std::vector<int>& out) {
    out.clear();
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (auto named = namedTag(part)) {
            out.push_back(*named);
            continue;
        }
        double value = 0;
        // An empty step, as in "1//2", fails here because toNumber refuses empty text. The range
        // is checked before the cast to int.
        if (!toNumber(part, value) || value != std::floor(value) || std::fabs(value) > 2147483647.0) return false;
        out.push_back(static_cast<int>(value));
    }
    // getline reports no empty part after a final '/', so "5/" would pass as "5" without the
    // second test. An empty path leaves `out` empty, which stops the test before back() is called
    // on an empty string.
    return !out.empty() && path.back() != '/';
}

// A screenshot name becomes a file in the screenshot directory: no directories, no "..".
bool isPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return false;
    }
    return true;
}

}  // namespace

// On success `error` is left as it was, and a script of blank lines and comments gives an empty
// list, not a failure. Lines after "quit" are still parsed and can still fail.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::stringstream lines(source);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in the script.
        ++number;
        // The cut is made wherever the '#' stands, so text for "type" cannot contain one.
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        std::stringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        };
        // Counts the words after the command name. The branches test it ahead of reading w[1] and
        // beyond, and short-circuiting then keeps those reads inside the vector.
        auto arguments = [&](std::size_t n) { return w.size() == n + 1; };
        ScriptCommand c;
        c.line = number;
        const std::string& name = w[0];
        if (name == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            // Waits are counted in frames of 1/30 s, an int: longer ones cannot be played.
            if (!arguments(1) || !toNumber(w[1], c.seconds) || c.seconds < 0 || c.seconds > kLongestWait) {
                return fail("wait SECONDS (0 to " + std::to_string(static_cast<long long>(kLongestWait)) + ")");
            }
        } else if (name == "tap") {
            c.kind = ScriptCommand::Kind::Tap;
            double x = 0, y = 0;
            if (!arguments(2) || !toNumber(w[1], x) || !toNumber(w[2], y)) return fail("tap X Y (design points)");
            c.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        } else if (name == "drag") {
            c.kind = ScriptCommand::Kind::Drag;
            double v[4] = {};
            if (!arguments(4) || !toNumber(w[1], v[0]) || !toNumber(w[2], v[1]) || !toNumber(w[3], v[2]) ||
                !toNumber(w[4], v[3])) {
                return fail("drag X1 Y1 X2 Y2 (design points)");
            }
            c.point = engine::Vec2(static_cast<float>(v[0]), static_cast<float>(v[1]));
            c.to = engine::Vec2(static_cast<float>(v[2]), static_cast<float>(v[3]));
        } else if (name == "wheel") {
            c.kind = ScriptCommand::Kind::Wheel;
            double x = 0, y = 0;
            if (!arguments(3) || !toNumber(w[1], x) || !toNumber(w[2], y) || !toNumber(w[3], c.seconds))
                return fail("wheel X Y NOTCHES (design points, notches)");
            c.point = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
        } else if (name == "tap-tag" || name == "expect-tag") {
            c.kind = name == "tap-tag" ? ScriptCommand::Kind::TapTag : ScriptCommand::Kind::ExpectTag;
            if (!arguments(1) || !toTags(w[1], c.tags)) {
                return fail(name + " T1/T2/... (integer tags or names such as kTagMain)");
            }
            // The path is kept as written because the player quotes it when no node is found.
            c.text = w[1];
        } else if (name == "key") {
            const bool known = arguments(1) &&
                               (w[1] == "back" || w[1] == "backspace" || w[1] == "space" || w[1] == "f11");
            if (!known) return fail("key back, key backspace, key space or key f11");
            // The last arm takes whatever is left, which is only "f11" because `known` has already
            // refused other words.
            c.kind = w[1] == "back"        ? ScriptCommand::Kind::KeyBack
                     : w[1] == "backspace" ? ScriptCommand::Kind::KeyBackspace
                     : w[1] == "space"     ? ScriptCommand::Kind::KeySpace
                                           : ScriptCommand::Kind::KeyFullScreen;
        } else if (name == "type") {
            c.kind = ScriptCommand::Kind::Type;
            if (w.size() < 2) return fail("type TEXT");
            // The words are joined again with single spaces, so runs of spaces or tabs in the
            // script shrink to one.
            for (std::size_t i = 1; i < w.size(); ++i) c.text += (i > 1 ? " " : "") + w[i];
        } else if (name == "background" || name == "foreground" || name == "quit") {
            c.kind = name == "background"   ? ScriptCommand::Kind::Background
                     : name == "foreground" ? ScriptCommand::Kind::Foreground
                                            : ScriptCommand::Kind::Quit;
            if (!arguments(0)) return fail(name + " takes nothing more");
        } else if (name == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            // The sign is required, which shows that the clock is moved by an amount and not set
            // to a time: "+90" is read as 90, "-90" as -90, and a bare "90" is refused.
            if (!arguments(1) || (w[1][0] != '+' && w[1][0] != '-') || !toNumber(w[1], c.seconds)) {
                return fail("clock +SECONDS (or -SECONDS)");
            }
        } else if (name == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (!arguments(1) || !isPlainName(w[1])) return fail("screenshot NAME (a file name, no directories)");
            c.text = w[1];
        } else if (name == "real-time") {
            c.kind = ScriptCommand::Kind::RealTime;
            if (!arguments(0)) return fail("real-time takes nothing more");
        } else if (name == "wait-network") {
            c.kind = ScriptCommand::Kind::WaitNetwork;
            if (!arguments(0)) return fail("wait-network takes nothing more");
        } else if (name == "dump") {
            c.kind = ScriptCommand::Kind::Dump;
            // Unlike a screenshot's name, this one may hold directories; the player resolves it
            // against the working directory.
            if (!arguments(1)) return fail("dump FILE");
            c.text = w[1];
        } else {
            return fail("unknown command \"" + name + "\"");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace host
