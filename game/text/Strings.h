#pragma once
// The texts the player reads, looked up by key in the language file of the assets
// ("strings/zh-Hans.json": one JSON object of key -> text; entries whose key starts with "_"
// are notes for the writers, such as the list of game terms, and are never shown).
//
//   Strings::get("setting.music")                          -> "音乐"
//   Strings::format("shop.fever.left", {{"n", "12"}})      -> "还剩12秒"
//
// A key the file lacks is reported once as a missing "text" asset (so a scripted run exits 3
// and the log names the key) and shows as the key itself, never as an empty label. A second
// language is a second file beside the first; a key it lacks falls back to Simplified Chinese.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Strings {
public:
    static constexpr const char* kDefaultLanguage = "zh-Hans";

    // The text for `key`, or the key itself when no file has it.
    static const std::string& get(std::string_view key);
    // The text for `key` with every "{name}" replaced by its value ("{n}" -> "5").
    using Args = std::initializer_list<std::pair<std::string_view, std::string>>;
    static std::string format(std::string_view key, Args args);
    // "{name}" placeholders of any text replaced (for texts that come from catalogues).
    static std::string fill(std::string text, Args args);

    static bool has(std::string_view key);
    // The keys of the loaded table, sorted (the writers' "_" notes left out).
    static std::vector<std::string> keys();

    // The language whose file is read ("zh-Hans", the default); the table reloads on next use.
    static void setLanguage(std::string language);
    static std::string fileFor(std::string_view language);

    // Forget the loaded table, the language and the keys reported missing.
    static void resetForTesting();
};
