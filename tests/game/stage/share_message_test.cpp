// The message that goes with a shared picture: its wording and its byte limit.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "game/stage/ShareMessage.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

bool wholeUtf8(const std::string& text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = engine::utf8::charLength(text, pos);
        if (len == 0) return false;
        pos += len;
    }
    return true;
}

// The message's words come from the strings table of the built assets.
class ShareMessageTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR "/"}); }
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
};

TEST_F(ShareMessageTest, NamesThePlayerTheIncomeAndTheWebPage) {
    EXPECT_EQ(makeShareMessage("小明", 1234.5, "https://tombvale.example/"),
              "小明已经入土，每秒能积1,234.5德。#来秘密墓园建座坟吧\u3000https://tombvale.example/");
    // A name or an address that looks like a placeholder stays as it is.
    EXPECT_EQ(makeShareMessage("{url}", 0, ""), "{url}已经入土，每秒能积0.0德。#来秘密墓园建座坟吧\u3000");
}

TEST_F(ShareMessageTest, LongTextsAreCutAtACharacterBoundaryWithin255Bytes) {
    const std::string address200(200, 'a');
    // A long address leaves the message whole or cut after its last full character, for any
    // length of name and address around the limit.
    for (const std::string& name :
         {std::string("一二三四五"), std::string("一二三四五六七八九十"), std::string("Tom")}) {
        for (std::size_t extra = 0; extra < 8; ++extra) {
            const std::string address = address200 + std::string(extra, 'b');
            const std::string message = makeShareMessage(name, 18446744073709551615.0, address);
            EXPECT_LE(message.size(), kShareMessageMaxBytes) << name << " + " << extra;
            EXPECT_TRUE(wholeUtf8(message)) << name << " + " << extra;
        }
    }
    // With a five-character name the 200-byte address still ends within the message's bytes,
    // cut only where the bytes run out: the whole message is the uncut text's prefix.
    const std::string full = "一二三四五已经入土，每秒能积1.0德。#来秘密墓园建座坟吧\u3000" + address200;
    const std::string cut = makeShareMessage("一二三四五", 1.0, address200);
    EXPECT_EQ(full.compare(0, cut.size(), cut), 0);
    EXPECT_GE(cut.size(), kShareMessageMaxBytes - 3);

    // Where the 255th byte falls inside a three-byte character, the whole character goes.
    const std::string chineseAddress = std::string(190, 'x') + "墓墓墓墓墓墓墓墓墓墓";
    const std::string message = makeShareMessage("一二三四五", 1.0, chineseAddress);
    EXPECT_TRUE(wholeUtf8(message));
    EXPECT_LE(message.size(), kShareMessageMaxBytes);
    EXPECT_GT(message.size(), kShareMessageMaxBytes - 3);
}

}  // namespace
