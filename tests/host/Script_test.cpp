// Reading scripts of the scripted mode.
#include <gtest/gtest.h>

#include "host/Script.h"

namespace {

using host::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Feeds text to parseScript, which gives either the list of commands or an error, and never plays
// anything. Good scripts are checked by the kinds and fields of their commands, tag paths by the
// numbers they resolve to, and bad scripts by the line their error names.
TEST(Script, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    const std::string source =
        "# a run\n"
        "wait 6.5\n"
        "\n"
        "tap 320 100   # the fish\n"
        "tap-tag 26/100002\n"
        "drag 100 500 100 900\n"
        "wheel 320 600 -2.5\n"
        "key back\n"
        "key space\n"
        "key f11\n"
        "key backspace\n"
        "type 无名  先生\n"
        "background\n"
        "clock +36000\n"
        "foreground\n"
        "screenshot home\n"
        "expect-tag 100199\n"
        "dump tree.txt\n"
        "wait-network\n"
        "real-time\n"
        "quit\n";
    std::string error;
    auto commands = host::parseScript(source, error);
    ASSERT_TRUE(commands) << error;
    std::vector<Kind> kinds;
    for (const auto& c : *commands) kinds.push_back(c.kind);
    // The 21 source lines give 19 commands: the comment line and the blank one leave no entry
    // behind.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wait, Kind::Tap, Kind::TapTag, Kind::Drag, Kind::Wheel, Kind::KeyBack,
                                        Kind::KeySpace, Kind::KeyFullScreen, Kind::KeyBackspace, Kind::Type,
                                        Kind::Background, Kind::Clock, Kind::Foreground, Kind::Screenshot,
                                        Kind::ExpectTag, Kind::Dump, Kind::WaitNetwork, Kind::RealTime, Kind::Quit}));
    const auto& c = *commands;
    EXPECT_DOUBLE_EQ(c[0].seconds, 6.5);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].point, engine::Vec2(320, 100));
    EXPECT_EQ(c[1].line, 4);
    EXPECT_EQ(c[2].tags, (std::vector<int>{26, 100002}));
    EXPECT_EQ(c[3].point, engine::Vec2(100, 500));
    EXPECT_EQ(c[3].to, engine::Vec2(100, 900));
    EXPECT_EQ(c[4].point, engine::Vec2(320, 600));
    // Wheel and clock commands keep their signed amount in `seconds` too.
    EXPECT_DOUBLE_EQ(c[4].seconds, -2.5);
    EXPECT_EQ(c[9].text, "无名 先生");  // the rest of the line, words joined by one space
    EXPECT_DOUBLE_EQ(c[11].seconds, 36000);
    EXPECT_EQ(c[13].text, "home");
    EXPECT_EQ(c[15].text, "tree.txt");
}

TEST(Script, TagPathsTakeNamesOfTheTagRegistryAsWellAsNumbers) {
    // A name may carry an offset: kTagSoulFirst+2 gives 50, so the name itself is 48. Names and
    // numbers mix freely in one path, and each part becomes one entry.
    const std::vector<std::pair<std::string, std::vector<int>>> paths = {
        {"tap-tag kTagMain/kTagShareMenu\n", {26, 100005}},
        {"tap-tag Config::kTagWindow/100229/kTagWindowOk\n", {100222, 100229, 100229}},
        {"tap-tag kTagSoulLast\n", {107}},  // the last of a run by its own name
        {"tap-tag kTagShopScroll/kTagExercises/kTagShopGraveButtonGrave0-1\n", {100081, 100080, 100110}},
        {"tap-tag kTagSoulFirst+2\n", {50}},
        {"expect-tag OpeningTags::kTagContent/OpeningTags::kTagNameWindow/OpeningTags::kTagNameBox\n", {6, 100223, 8}},
        {"expect-tag LoadingTags::kTagBanner\n", {4}},
    };
    for (const auto& [source, tags] : paths) {
        std::string error;
        auto commands = host::parseScript(source, error);
        ASSERT_TRUE(commands) << source << error;
        EXPECT_EQ(commands->at(0).tags, tags) << source;
    }
    // kTagContent is known only with its OpeningTags:: prefix, and kTagMain is not found under
    // that prefix. An offset has to be a whole number: a letter, a fraction or nothing after the
    // sign is refused.
    for (const char* unknown : {"tap-tag kTagNoSuchNode\n", "tap-tag kTagContent\n", "tap-tag OpeningTags::kTagMain\n",
                                "tap-tag kTagMain-x\n", "tap-tag kTagMain-1.5\n", "tap-tag kTagMain-\n"}) {
        std::string error;
        EXPECT_FALSE(host::parseScript(unknown, error)) << unknown;
        EXPECT_NE(error.find("names such as kTagMain"), std::string::npos) << error;
    }
}

TEST(Script, NamesTheFailingLine) {
    // At 30 frames a second 71582788 s make 2147483640 frames, which an int still holds; one
    // second more makes 2147483670, past its limit of 2147483647. Screenshot names with a slash
    // are refused, so a script cannot choose another folder. Commands without arguments refuse
    // extra words instead of ignoring them.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait\n", "line 1"},
        {"wait 1\nwait -1\n", "line 2"},
        {"wait 71582789\n", "line 1"},  // more frames than an int counts
        {"wait 1e300\n", "line 1"},
        {"# ok\ntap 10\n", "line 2"},
        {"tap-tag 26/x\n", "line 1"},
        {"drag 1 2 3\n", "line 1"},
        {"wheel 1 2\n", "line 1"},
        {"tap-tag 26/\n", "line 1"},
        {"key home\n", "line 1"},
        {"type\n", "line 1"},
        {"clock 100\n", "line 1"},  // a move needs its sign
        {"wait-network 5\n", "line 1"},
        {"real-time now\n", "line 1"},
        {"screenshot ../escape\n", "line 1"},
        {"screenshot a/b\n", "line 1"},
        {"background now\n", "line 1"},
        {"wait 1\n\n\njump\n", "line 4"},
    };
    for (const auto& [source, line] : bad) {
        std::string error;
        EXPECT_FALSE(host::parseScript(source, error)) << source;
        EXPECT_EQ(error.rfind(line + ":", 0), 0u) << source << " -> " << error;
    }
}

}  // namespace
