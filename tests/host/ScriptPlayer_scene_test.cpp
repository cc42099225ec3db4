// The script player as a browser's frame loop drives it: one frame a step, the script's
// result at its end, and the same frames as the desktop's run of the whole script.
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"
#include "tests/support/TempDir.h"

namespace {

// Starts a headless session on a temporary data directory with a fixed clock, then plays parsed
// scripts on it and counts the Director's frames. The tests call step() until it returns false and
// read the result afterwards, or let runScript do the whole play. Frame counts are compared as
// differences, since starting the session may already have run some.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::Options options;
        options.headless = true;
        options.script = "steps.script";
        options.dataDir = data.str();
        options.assetDir = TOMBVALE_ASSET_DIR;
        options.clock = 1700000000;
        session = std::make_unique<host::Session>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
    }
    void TearDown() override {
        if (session) session->shutdown();
        session.reset();
        // The fake clock belongs to the process, not the session, so it would otherwise stay set
        // for later tests.
        engine::Clock::clearFake();
    }

    std::vector<host::ScriptCommand> parse(const std::string& source) {
        std::string error;
        auto commands = host::parseScript(source, error);
        // An ASSERT cannot be used in a function that returns a value, so a failed parse is
        // recorded and an empty script returned.
        EXPECT_TRUE(commands) << error;
        return commands.value_or(std::vector<host::ScriptCommand>{});
    }
    std::uint64_t frames() const { return engine::Director::instance().getTotalFrames(); }

    testsupport::TempDir data;
    std::unique_ptr<host::Session> session;
};

TEST_F(ScriptPlayerTest, EachStepRunsOneFrameUntilTheFailingLine) {
    host::ScriptPlayer player(*session,
                              parse("wait 0.1\nclock +5\ntap 10 10\ndrag 1 1 2 2\nexpect-tag 424242\nwait 1\n"));
    // wait 0.1: 3 frames; clock: none; tap: down and up; drag: down, 15 moves, still, up.
    const int expected = 3 + 2 + 18;
    int steps = 0;
    const auto before = frames();
    while (player.step()) {
        ++steps;
        EXPECT_EQ(frames() - before, static_cast<std::uint64_t>(steps));
        // Ends the loop if the player never stops by itself.
        ASSERT_LE(steps, expected);
    }
    // The failing expect-tag takes no frame, and the wait 1 after it is never played.
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(player.finished());
    EXPECT_FALSE(player.step());
    EXPECT_FALSE(player.result().ok);
    EXPECT_EQ(player.result().line, 5);
    EXPECT_NE(player.result().message.find("expect-tag 424242"), std::string::npos);
}

TEST_F(ScriptPlayerTest, QuitAndTheEndStopThePlayAndRunScriptPlaysItWhole) {
    host::ScriptPlayer quitting(*session, parse("wait 0.05\nquit\nwait 10\n"));
    int steps = 0;
    while (quitting.step()) ++steps;
    // At 30 frames a second 0.05 s is 1.5 frames, played as 2; the quit adds none.
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(quitting.result().ok);

    const auto before = frames();
    EXPECT_TRUE(host::runScript(*session, parse("# nothing but a comment\n")).ok);
    EXPECT_EQ(frames(), before);
    const auto result = host::runScript(*session, parse("wait 0.2\nkey space\n"));
    EXPECT_TRUE(result.ok) << result.message;
    // 0.2 s are 6 frames, and the key takes one more.
    EXPECT_EQ(frames() - before, 7u);
}

}  // namespace
