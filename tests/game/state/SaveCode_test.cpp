// The transfer code: a save survives the trip through its text, whatever a person does to the
// letters' case, spaces and dashes; anything else is refused with its reason, never half-read.
#include <gtest/gtest.h>

#include <random>

#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveCode.h"
#include "tests/support/PlayedSave.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using SaveCode::Refusal;
using testsupport::playAndSave;
using testsupport::readFile;

class SaveCodeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so work must stand before sandbox, which is
    // constructed from it and destroyed first.
    testsupport::TempDir mine, theirs, work;
    testsupport::Sandbox sandbox{work};
};

TEST_F(SaveCodeTest, ASaveComesBackByteForByteAndTheCodeIsShortAndGrouped) {
    const std::string save = playAndSave(mine);
    const std::string code = SaveCode::encode(save);
    EXPECT_EQ(code.rfind("TV1-", 0), 0u) << code;
    EXPECT_LT(code.size(), 700u) << "a whole save should be a code a person can still copy";
    // The first dash follows the three characters of the prefix; from there one stands after every
    // kGroup characters, hence the step of kGroup + 1.
    for (std::size_t at = 3; at < code.size(); at += SaveCode::kGroup + 1) EXPECT_EQ(code[at], '-') << at;
    // With no I, L or O in a code, a typed o or l can only mean 0 or 1, which the retyping below
    // relies on.
    EXPECT_EQ(code.find_first_of("ILOUilou"), std::string::npos);

    const auto back = SaveCode::decode(code);
    ASSERT_EQ(back.refusal, Refusal::None);
    EXPECT_EQ(back.saveText, save);

    // What a person does when copying: lower case, line breaks instead of dashes, O for 0, l for 1.
    std::string retyped;
    // The cast to unsigned char keeps tolower defined for any char value.
    for (char c : code) retyped += c == '-' ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : retyped) {
        if (c == '0') c = 'o';
        else if (c == '1') c = 'l';
    }
    // Swaps the first space from index 40 on for a two-character line break; with no space there,
    // replace would throw.
    retyped.replace(retyped.find(' ', 40), 1, "\r\n");
    EXPECT_EQ(SaveCode::decode("  " + retyped + "\n").saveText, save);
}

TEST_F(SaveCodeTest, DamagedForeignAndEmptyTextsAreRefusedWithTheirReason) {
    const std::string code = SaveCode::encode(playAndSave(mine));
    std::string oneChanged = code;
    char& c = oneChanged[code.size() / 2];
    // c refers into oneChanged, so this edits the copy; the two-way choice guarantees a different
    // character even where a 7 already stood.
    c = c == '7' ? '8' : '7';
    std::string otherVersion = code;
    otherVersion[2] = '2';
    // A fixed seed gives the same noise on each run.
    std::mt19937 random(5);
    std::string noise(1 << 20, '\0');
    for (char& b : noise) b = static_cast<char>(random());
    std::string noiseInAlphabet;
    for (int i = 0; i < 2000; ++i) noiseInAlphabet += "0123456789ABCDEFGHJKMNPQRSTVWXYZ"[random() % 32];

    // The expected reasons also pin the order of checks: a megabyte of noise is TooLong although
    // its bytes are mostly outside the alphabet, and a bare TV1 fails the checksum rather than
    // counting as empty.
    const struct {
        const char* what;
        std::string text;
        Refusal refusal;
    } cases[] = {
        {"one character changed", oneChanged, Refusal::Checksum},
        {"cut short", code.substr(0, code.size() - 7), Refusal::Checksum},
        {"another version", otherVersion, Refusal::OtherVersion},
        {"empty", "", Refusal::Empty},
        {"only spaces and dashes", " - \n -", Refusal::Empty},
        {"1 MB of noise", noise, Refusal::TooLong},
        {"not ours", "hello, world", Refusal::NotACode},
        {"a letter outside the alphabet", code.substr(0, 20) + "U" + code.substr(21), Refusal::NotACode},
        {"noise in the alphabet", "TV1" + noiseInAlphabet, Refusal::Checksum},
        {"just the name", "TV1", Refusal::Checksum},
    };
    for (const auto& each : cases) {
        const auto decoded = SaveCode::decode(each.text);
        EXPECT_EQ(decoded.refusal, each.refusal) << each.what;
        EXPECT_TRUE(decoded.saveText.empty()) << each.what;
    }
}

}  // namespace
