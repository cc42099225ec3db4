// The story player: typing and taps, choices and their answers, the ending's effects, the
// name down the grave, and episode files that are broken.
#include "tests/game/records/StoryFixture.h"

#include "engine/base/Check.h"
#include "engine/base/Utf8.h"
#include "engine/scene/Sprite.h"

using namespace storytest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// Repeats whole pieces, so no UTF-8 character is ever split; zero times gives an empty string.
std::string repeatText(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

using ScenarioTest = StoryTest;

TEST_F(ScenarioTest, SixtyCharacterLineTakesTwoPointFourSecondsAndATapShowsItAll) {
    // Eight times 7 characters and 4 more make 60.
    const std::string long60 = repeatText("守墓人在此等候", 8) + "守墓人在";  // 60 characters
    ASSERT_EQ(engine::utf8::length(long60), 60u);
    writeEpisode(0, {{"hakamori_face1.png", "守墓人", long60}, {"", "竹子精", "沙沙"}, {"", "竹子精", "沙沙沙"}});
    play(0);
    // At 0.04 s a character the line needs 2.4 s: 2.3 s falls just short of it, and the further
    // 0.15 s passes it.
    stepSeconds(2.3f);
    EXPECT_TRUE(words()->isTyping());
    EXPECT_LT(engine::utf8::length(shownWords()), 60u);
    stepSeconds(0.15f);
    EXPECT_EQ(shownWords(), long60);

    // Again, now tapping while it types: the first tap shows it all, the second goes on.
    story()->endScenario();
    // Gives the ended player a frame to leave the screen, since the look-ups find the story by its
    // tag and could otherwise meet the old one.
    stepFrames(1);
    play(0);
    stepSeconds(0.5f);
    tapStory();
    EXPECT_EQ(shownWords(), long60);
    EXPECT_FALSE(words()->isTyping());
    tapStory();
    stepSeconds(0.2f);
    EXPECT_EQ(shownWords(), "沙沙");
    // getLines holds the lines still to come, without the one on show: of three, the second is
    // showing and one is left.
    ASSERT_EQ(story()->getLines().size(), 1u);
}

TEST_F(ScenarioTest, EachChoiceShowsItsOwnAnswerAndSkipsTheOther) {
    struct Case {
        int choice;
        std::string answer;
    };
    for (const Case& c : {Case{0, "答案一"}, Case{1, "答案二"}}) {
        SCOPED_TRACE(c.choice);
        // After the choice line come the first answer, the second answer and the shared line, at
        // 0, 1 and 2. The first choice drops index 1, leaving its own answer and the shared line;
        // the second drops index 0, so the second answer moves to the front.
        writeEpisode(3, {{"grave_face1.png", "{name}", "选哪个？", {{"第一个", 1}, {"第二个", 0}}},
                         {"", "灯笼妖", "答案一"},
                         {"", "灯笼妖", "答案二"},
                         {"", "灯笼妖", "然后"}});
        play(3);
        stepSeconds(0.9f);  // the choices come after 0.8 s
        ASSERT_NE(choice(c.choice), nullptr);
        EXPECT_TRUE(choice(0)->isVisible() && choice(1)->isVisible());
        // The four characters have finished typing by now, so it is the waiting choice that holds
        // the story back, not unfinished words.
        EXPECT_FALSE(story()->isAdvanceAllowed());
        tapStory();  // neither the words' end nor a tap elsewhere passes a choice by
        EXPECT_EQ(shownWords(), "选哪个？");

        ASSERT_TRUE(engine::testing::tapNode(choice(c.choice)));
        stepSeconds(0.3f);
        EXPECT_EQ(shownWords(), c.answer);
        nextLine();
        stepSeconds(0.3f);
        EXPECT_EQ(shownWords(), "然后");
        // Nothing is left, which shows that the answer not chosen was removed rather than put off
        // until later.
        EXPECT_TRUE(story()->getLines().empty());
        story()->endScenario();
        stepFrames(1);
    }
}

TEST_F(ScenarioTest, TapWhileAChoiceLineTypesShowsTheRestAndTheChoicesOnce) {
    const std::string long30 = repeatText("守墓人在此等候", 4) + "你好";  // 1.2 s of typing
    const std::vector<Line> lines = {{"hakamori_face6.png", "守墓人", long30, {{"是", 1}, {"否", 0}}},
                                     {"", "", "是的回答"},
                                     {"", "", "否的回答"}};
    // The choices have come by themselves and the words still run: the tap finishes the
    // words and removes nothing more.
    writeEpisode(1, lines);
    play(1);
    // 0.9 s lies between the choices' arrival at 0.8 s and the end of typing at 1.2 s, the only
    // span in which both conditions hold.
    stepSeconds(0.9f);
    ASSERT_TRUE(words()->isTyping());
    // The choice line itself has been taken off already; the two left are its answers.
    ASSERT_EQ(story()->getLines().size(), 2u);
    tapStory();
    EXPECT_EQ(shownWords(), long30);
    EXPECT_EQ(story()->getLines().size(), 2u);
    EXPECT_TRUE(choice(0)->isVisible());

    // Tapped before the choices' time: they come at once, and their own time later changes
    // nothing.
    story()->endScenario();
    stepFrames(1);
    play(1);
    // Well before 0.8 s: the menu items exist already but are hidden, so the check is on
    // visibility and not on null.
    stepSeconds(0.3f);
    EXPECT_FALSE(choice(0)->isVisible());
    tapStory();
    EXPECT_TRUE(choice(0)->isVisible() && choice(1)->isVisible());
    EXPECT_TRUE(choiceMenu()->isEnabled());
    EXPECT_EQ(story()->getLines().size(), 2u);
    // Runs to about 1.3 s after the start, past the choices' own time of 0.8 s, so a second
    // showing or a dropped answer would be noticed here.
    stepSeconds(1.0f);
    EXPECT_EQ(story()->getLines().size(), 2u);
}

TEST_F(ScenarioTest, EndingLightFlashAndMusicFallOnTheirLines) {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile("images/grave10.plist");
    play(17);
    EXPECT_TRUE(played("playMusic bgm/ed.mp3"));
    EXPECT_EQ(story()->getOpacity(), 200);
    // At the top of each pass, line is the 1-based number of the line on show; the tap at the
    // bottom brings up the next one.
    for (int line = 1; line <= 23; ++line) {
        SCOPED_TRACE("line " + std::to_string(line));
        EXPECT_EQ(stageOf()->getChildByTag(100214) != nullptr, line >= 3 && line < 19);
        if (line == 19) {
            auto* white = stageOf()->getChildByTag(kTagFlash);
            ASSERT_NE(white, nullptr);
            EXPECT_TRUE(played("stopMusic"));
            // Empties the log so that the music checks of the later lines see only calls made
            // after this point.
            engine::Audio::instance().clearCallLog();
            const auto before = story()->getLines().size();
            tapStory();  // taps while the white comes change nothing
            tapStory();
            stepSeconds(1.6f);  // the 20th line comes by itself, the white starts to clear
            EXPECT_EQ(story()->getLines().size(), before - 1);
            ++line;
            stepSeconds(1.6f);
            EXPECT_EQ(stageOf()->getChildByTag(kTagFlash), nullptr);
        }
        EXPECT_EQ(played("playMusic bgm/story.mp3"), line == 23) << "the story music returns on line 23";
        if (line < 23) nextLine();
        stepFrames(2);
    }
}

TEST_F(ScenarioTest, SixCharacterNameShowsSevenCharactersDownTheGrave) {
    AudioManager::getInstance()->setFormName("一二三四五六");
    play(9);  // the first grave's episode: grave 1's stage
    auto* stage = stageOf();
    ASSERT_NE(stage->getChildByTag(kTagGrave), nullptr);
    EXPECT_EQ(stage->getChildByTag<engine::Sprite>(kTagGrave)->getFrameName(), "grave02_main.png");
    std::string plate;
    // Reads from tag 37 down to 31, the order in which the column is read: the six characters of
    // the name take 37 to 32, and 之 falls on 31.
    for (int tag = 37; tag >= 31; --tag) {
        auto* character = stage->getChildByTag<engine::Label>(tag);
        ASSERT_NE(character, nullptr) << tag;
        plate += character->getString();
    }
    EXPECT_EQ(plate, "一二三四五六之");
    // One column, top to bottom.
    EXPECT_EQ(stage->getChildByTag(37)->getPositionX(), stage->getChildByTag(31)->getPositionX());
    // Y grows upwards, so the first character has the larger value.
    EXPECT_GT(stage->getChildByTag(37)->getPositionY(), stage->getChildByTag(31)->getPositionY());
}

TEST_F(ScenarioTest, BrokenOrMissingEpisodeEndsCleanlyWithTheMusicBack) {
    // Broken files are expected to fail engine checks here, and those must not stop the test run.
    engine::setChecksFatal(false);
    // Starts the main music first, so that there is a known track for the player to give back when
    // it ends.
    AudioManager::getInstance()->playBgm("bgm/main.mp3");
    struct Case {
        const char* what;
        std::string text;
    };
    const std::string whole =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array><dict><key>chara</key>"
        "<string>hakamori_face1.png</string><key>name</key><string>守墓人</string><key>words</key>"
        "<string>你好</string></dict></array></plist>";
    // Half of the text lacks its closing tags, the second case is well formed but has a dict where
    // the list belongs, and the third is not XML at all.
    for (const Case& c : {Case{"truncated", whole.substr(0, whole.size() / 2)},
                          Case{"not a list", "<plist><dict/></plist>"}, Case{"garbage", "\x01\x02 not xml"}}) {
        SCOPED_TRACE(c.what);
        writeEpisode(2, c.text);
        play(2);
        stepSeconds(0.6f);
        EXPECT_EQ(story(), nullptr) << "the story player stayed";
        EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    }
    // No file at all, and a number outside the eighteen.
    std::filesystem::remove(dir.file("scenario/scenario02.plist"));
    for (int episode : {-1, 18}) {
        play(episode);
        stepSeconds(0.6f);
        EXPECT_EQ(story(), nullptr) << episode;
    }
    // Clears the failures provoked above and restores the default for the tests that follow. The
    // checks before this are EXPECTs, which carry on after a failure; an ASSERT would return early
    // and leave the setting changed.
    engine::resetFailedChecks();
    engine::setChecksFatal(engine::checksFatalByDefault());
}

TEST_F(ScenarioTest, SkipEndsTheStoryAndGivesTheMainMusicBack) {
    bool ended = false;
    // Calls the player directly because the fixture's play takes no end callback. The callback
    // writes to a local by reference, so the story has to end before the test returns.
    ScenarioLayer::play(screen.get(), 0, nullptr, [&ended] { ended = true; });
    stepSeconds(0.6f);
    EXPECT_TRUE(played("playMusic bgm/story.mp3"));
    auto* skip = stageOf()->getChildByTag(23);
    ASSERT_NE(skip, nullptr);
    // The node with tag 23 is only the holder; the button to tap is its first child.
    ASSERT_TRUE(engine::testing::tapNode(skip->getChildren().front().get()));
    stepFrames(2);
    EXPECT_TRUE(ended);
    EXPECT_EQ(story(), nullptr);
    EXPECT_TRUE(played("playMusic bgm/main.mp3"));
}

}  // namespace
