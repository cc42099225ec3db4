#include "game/text/Strings.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

struct State {
    std::string language = Strings::kDefaultLanguage;
    bool loaded = false;
    Table texts;
    Table missing;  // keys asked for and not found, kept so get() can hand out a reference
};

State& state() {
    static State s;
    return s;
}

// The texts of one language file merged into `into` (a later file's texts win). A missing or
// malformed file is reported once and adds nothing; so is an entry that is not text.
bool readFile(const std::string& name, Table& into) {
    auto& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename(name);
    const auto text = path.empty() ? std::nullopt : files.getStringFromFile(path, 4u << 20);
    if (!text) {
        engine::logMissing("file", name);
        return false;
    }
    const auto root = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        engine::logError("%s is not a JSON object of texts", name.c_str());
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        if (!key.empty() && key.front() == '_') continue;  // the writers' notes
        if (!value.is_string()) {
            engine::logError("%s: \"%s\" is not a text", name.c_str(), key.c_str());
            continue;
        }
        into[key] = value.get<std::string>();
    }
    return true;
}

State& loaded() {
    auto& s = state();
    if (s.loaded) return s;
    Table texts;
    bool found = readFile(Strings::fileFor(Strings::kDefaultLanguage), texts);
    if (s.language != Strings::kDefaultLanguage) found = readFile(Strings::fileFor(s.language), texts) || found;
    s.texts = std::move(texts);
    // Without any file (search paths not set yet) the next lookup tries again.
    s.loaded = found;
    return s;
}

}  // namespace

const std::string& Strings::get(std::string_view key) {
    auto& s = loaded();
    if (auto found = s.texts.find(key); found != s.texts.end()) return found->second;
    auto missing = s.missing.find(key);
    if (missing == s.missing.end()) {
        engine::logMissing("text", key);
        missing = s.missing.emplace(std::string(key), std::string(key)).first;
    }
    return missing->second;
}

std::string Strings::fill(std::string text, Args args) {
    // One pass from left to right, so a value that itself holds "{n}" (a player's name) stays.
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto open = text.find('{', at);
        const auto close = open == std::string::npos ? std::string::npos : text.find('}', open);
        if (close == std::string::npos) break;
        const std::string_view name(text.data() + open + 1, close - open - 1);
        out.append(text, at, open - at);
        const auto* arg = std::find_if(args.begin(), args.end(), [&](const auto& a) { return a.first == name; });
        if (arg != args.end()) out += arg->second;
        else out.append(text, open, close - open + 1);
        at = close + 1;
    }
    out.append(text, std::min(at, text.size()));
    return out;
}

std::string Strings::format(std::string_view key, Args args) { return fill(get(key), args); }

bool Strings::has(std::string_view key) {
    const auto& texts = loaded().texts;
    return texts.find(key) != texts.end();
}

std::vector<std::string> Strings::keys() {
    std::vector<std::string> out;
    for (const auto& entry : loaded().texts) out.push_back(entry.first);
    return out;
}

void Strings::setLanguage(std::string language) {
    auto& s = state();
    // A language is a tag such as "zh-Hans" or "en", never a path.
    const bool tag = !language.empty() &&
                     language.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-") ==
                         std::string::npos;
    if (!tag) engine::logError("language \"%s\" is not a language tag; Simplified Chinese it is", language.c_str());
    s.language = tag ? std::move(language) : std::string(kDefaultLanguage);
    s.loaded = false;
    s.missing.clear();
}

std::string Strings::fileFor(std::string_view language) { return "strings/" + std::string(language) + ".json"; }

void Strings::resetForTesting() { state() = State{}; }
