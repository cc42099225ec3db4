// The strings table against the code: every key the game or the host asks for is in
// "strings/zh-Hans.json", every text of the file is asked for somewhere, and every text of the
// table, the catalogues and the story keeps the house style (full-width punctuation, "……" for
// an ellipsis, no Japanese usage).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json table() {
    return nlohmann::json::parse(readAll(fs::path(TOMBVALE_SOURCE_DIR) / "assets/data/strings/zh-Hans.json"));
}

// Every string literal of the game's and the host's sources, with the file it is in.
std::multimap<std::string, std::string> literals() {
    static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    std::multimap<std::string, std::string> found;
    for (const char* folder : {"game", "host"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOMBVALE_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string text = readAll(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
                found.emplace((*it)[1].str(), entry.path().lexically_relative(TOMBVALE_SOURCE_DIR).string());
        }
    }
    return found;
}

// "shop.item.held" is a key; "area.plist" or "se/click.mp3" is a file.
bool looksLikeKey(const std::string& text, const std::set<std::string>& groups) {
    static const std::regex key(R"(([a-z]+)(\.[a-z0-9]+)+)");
    static const std::set<std::string> files = {"plist", "png", "jpg", "mp3", "json", "ttf", "otf", "txt", "svg"};
    std::smatch match;
    if (!std::regex_match(text, match, key) || !groups.count(match[1].str())) return false;
    return !files.count(text.substr(text.rfind('.') + 1));
}

TEST(StringsKeysTest, EveryKeyAskedForIsInTheFileAndEveryTextOfTheFileIsUsed) {
    const auto texts = table();
    std::set<std::string> keys, groups;
    for (const auto& [key, value] : texts.items()) {
        if (key.front() == '_') continue;
        keys.insert(key);
        groups.insert(key.substr(0, key.find('.')));
    }
    const auto found = literals();
    std::set<std::string> used;
    for (const auto& [text, file] : found) {
        if (!looksLikeKey(text, groups)) continue;
        used.insert(text);
        EXPECT_TRUE(keys.count(text)) << file << " asks for \"" << text << "\", which the strings file lacks";
    }
    // A key asked for in a call must be there whatever it looks like.
    static const std::regex call(R"re(Strings::(?:get|format)\("([^"]*)")re");
    for (const char* folder : {"game", "host"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOMBVALE_SOURCE_DIR) / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
            const std::string text = readAll(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                EXPECT_TRUE(keys.count((*it)[1].str())) << entry.path() << " asks for \"" << (*it)[1] << "\"";
        }
    }
    for (const auto& key : keys)
        EXPECT_TRUE(used.count(key)) << "\"" << key << "\" is in the strings file but nothing asks for it";
}

// What a Simplified-Chinese reader should never meet, each with the reason.
struct Banned {
    const char* text;
    const char* why;
};
constexpr Banned kBanned[] = {
    {"〜", "a Japanese wave dash"},
    {"...", "three full stops: write \"……\""},
    {"所持数", "Japanese: write \"持有\""},
    {"文字", "Japanese: write \"个字\""},
    {"本日", "Japanese: write \"今天\""},
    {"效果音", "Japanese: write \"音效\""},
    {"设定", "write \"设置\""},
    {"信者", "the game's word is \"信徒\""},
    {"京", "10^16 is written \"1亿亿\""},
    {"回想", "the story's episodes are \"回忆\"; a title needs no \"的回想\""},
    {"墓地", "the graveyard is \"墓园\""},
    {"「", "quotation marks are \"“”\""},
};

// Every text a player reads from the table, checked for the banned forms, a lone "…" (an
// ellipsis is "……"), and half-width "?" "!" "," ":" ";" after a Chinese character.
void expectHouseStyle(const std::string& where, const std::string& text) {
    for (const auto& banned : kBanned)
        EXPECT_EQ(text.find(banned.text), std::string::npos) << where << ": \"" << text << "\" has " << banned.why;
    const std::string ellipsis = "…";
    for (std::size_t at = text.find(ellipsis); at != std::string::npos;) {
        std::size_t run = 0;
        while (text.compare(at + run * ellipsis.size(), ellipsis.size(), ellipsis) == 0) ++run;
        EXPECT_EQ(run % 2, 0u) << where << ": \"" << text << "\" has an ellipsis that is not \"……\"";
        at = text.find(ellipsis, at + run * ellipsis.size());
    }
    static const std::regex halfWidth(R"(([\xE4-\xE9][\x80-\xBF]{2}|[，。！？）])[?!,:;])");
    EXPECT_FALSE(std::regex_search(text, halfWidth)) << where << ": \"" << text << "\" has half-width punctuation";
}

TEST(StringsKeysTest, EveryTextKeepsTheHouseStyle) {
    const auto texts = table();
    for (const auto& [key, value] : texts.items())
        if (key.front() != '_' && value.is_string()) expectHouseStyle(key, value.get<std::string>());
}

// Every text of a property list, wherever it sits; file names are not texts.
void expectHouseStyle(const std::string& where, const engine::Value& value) {
    if (value.getType() == engine::Value::Type::Map) {
        for (const auto& [key, child] : value.asValueMap()) expectHouseStyle(where + "/" + key, child);
    } else if (value.getType() == engine::Value::Type::Vector) {
        const auto& children = value.asValueVector();
        for (std::size_t i = 0; i < children.size(); ++i)
            expectHouseStyle(where + "/" + std::to_string(i), children[i]);
    } else if (value.getType() == engine::Value::Type::String) {
        static const std::regex fileName(R"([\w{}]+\.(png|jpg))");
        if (!std::regex_match(value.asString(), fileName)) expectHouseStyle(where, value.asString());
    }
}

TEST(StringsKeysTest, CataloguesAndStoryKeepTheHouseStyle) {
    const fs::path data = fs::path(TOMBVALE_SOURCE_DIR) / "assets/data";
    std::vector<fs::path> files = {data / "item.plist", data / "area.plist", data / "grave.plist",
                                   data / "achivement.plist"};
    for (const auto& entry : fs::directory_iterator(data / "scenario")) files.push_back(entry.path());
    for (const auto& file : files) {
        const auto root = engine::FileUtils::parseValueVector(readAll(file));
        ASSERT_TRUE(root) << file;
        expectHouseStyle(file.filename().string(), engine::Value(*root));
    }
}

// Engineers add texts side by side and git joins their lines (merge=union in .gitattributes):
// a key written twice would hide one of the two texts, and every text needs its comma, so the
// file ends with its "_end" note.
TEST(StringsKeysTest, NoKeyIsWrittenTwiceAndTheFileEndsWithItsEndNote) {
    const std::string text = readAll(fs::path(TOMBVALE_SOURCE_DIR) / "assets/data/strings/zh-Hans.json");
    std::map<std::string, int> seen;
    std::string last;
    nlohmann::json::parser_callback_t count = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& key) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1) {
            last = key.get<std::string>();
            ++seen[last];
        }
        return true;
    };
    const auto parsed = nlohmann::json::parse(text, count);
    EXPECT_TRUE(parsed.is_object());
    for (const auto& [key, times] : seen) EXPECT_EQ(times, 1) << key;
    EXPECT_EQ(last, "_end");
}

}  // namespace
