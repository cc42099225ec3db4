// The strings table: texts by key from the language file, placeholders filled, a missing key
// shown as itself and reported once, the writers' notes never shown, a second language
// falling back to Simplified Chinese.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "game/text/Strings.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

// Each test writes its own language files into a temporary folder that SetUp makes the sole search
// path, so the texts asked for come from the JSON in the test body. Strings is reached through
// static calls and holds its table between them, so a test that rewrites a file after a lookup
// calls Strings::resetForTesting() before looking again.
class StringsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setSearchPaths({assets.str()}); }

    // Replaces any earlier file for the language. The stream is a temporary, so the text is
    // flushed and closed before the method returns and a lookup can follow at once.
    void writeLanguage(const std::string& language, const std::string& json) {
        std::filesystem::create_directories(assets.file("strings"));
        std::ofstream(assets.file("strings/" + language + ".json")) << json;
    }

    // Declared before the sandbox, which is built from it and, as members go in reverse order, is
    // destroyed first.
    testsupport::TempDir dir;
    testsupport::TempDir assets;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(StringsTest, TextsComeByKeyWithTheirPlaceholdersFilled) {
    writeLanguage("zh-Hans", R"({
        "_terms": {"德": "点数"},
        "_about": "给写文字的人看的说明",
        "shop.title": "勤行",
        "shop.cooldown": "剩余{n}秒",
        "talk.greeting": "{name}，{name}！你有{n}德。",
        "broken": 5
    })");
    EXPECT_EQ(Strings::get("shop.title"), "勤行");
    EXPECT_EQ(Strings::format("shop.cooldown", {{"n", "12"}}), "剩余12秒");
    EXPECT_EQ(Strings::format("talk.greeting", {{"name", "小明"}, {"n", "1,000"}}), "小明，小明！你有1,000德。");
    // A value that holds a placeholder's own spelling is not filled again.
    EXPECT_EQ(Strings::format("talk.greeting", {{"name", "{n}"}, {"n", "3"}}), "{n}，{n}！你有3德。");
    // Sorted, not in file order: "shop.title" is written first but comes second. The underscore
    // notes and the number under "broken" are left out.
    EXPECT_EQ(Strings::keys(), (std::vector<std::string>{"shop.cooldown", "shop.title", "talk.greeting"}));
    EXPECT_FALSE(Strings::has("_terms"));
    EXPECT_FALSE(Strings::has("broken"));
}

TEST_F(StringsTest, AMissingKeyShowsItselfAndIsReportedOnce) {
    writeLanguage("zh-Hans", R"({"shop.title": "勤行"})");
    int reports = 0;
    // Counts just the lines naming this key, so other log output cannot disturb the total.
    engine::setLogSink([&](engine::LogLevel, std::string_view line) {
        if (line.find("shop.nothing") != std::string_view::npos) ++reports;
    });
    EXPECT_EQ(Strings::get("shop.nothing"), "shop.nothing");
    EXPECT_EQ(Strings::format("shop.nothing", {{"n", "1"}}), "shop.nothing");
    // get() and format() share the one report.
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(engine::missingAssets().count("text: shop.nothing"), 1u);
}

TEST_F(StringsTest, AMissingOrBrokenFileShowsKeysAndIsFoundOnceItIsThere) {
    EXPECT_EQ(Strings::get("shop.title"), "shop.title");
    EXPECT_EQ(engine::missingAssets().count("file: strings/zh-Hans.json"), 1u);
    // The raw string ends without the closing brace, so the JSON does not parse.
    writeLanguage("zh-Hans", R"({"shop.title": "勤行")");  // cut short
    Strings::resetForTesting();
    EXPECT_EQ(Strings::get("shop.title"), "shop.title");
    writeLanguage("zh-Hans", R"({"shop.title": "勤行"})");
    Strings::resetForTesting();
    EXPECT_EQ(Strings::get("shop.title"), "勤行");
}

TEST_F(StringsTest, ASecondLanguageFallsBackToSimplifiedChinese) {
    writeLanguage("zh-Hans", R"({"shop.title": "勤行", "setting.music": "音乐"})");
    writeLanguage("en", R"({"shop.title": "Devotions"})");
    Strings::setLanguage("en");
    EXPECT_EQ(Strings::get("shop.title"), "Devotions");
    // The "en" file lacks this key, so the fallback works key by key, not file by file.
    EXPECT_EQ(Strings::get("setting.music"), "音乐");
    EXPECT_EQ(Strings::fileFor("en"), "strings/en.json");
}

}  // namespace
