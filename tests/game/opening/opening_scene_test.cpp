// The opening: the name entry, the voices, the keeper's arrival and choices, the grave, the
// skip button and the fade into the play scene.
#include "tests/game/play/PlayFixture.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/opening/OpeningScene.h"
#include "game/records/LabelRPG.h"

using namespace playtest;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;
using O = OpeningScene;

namespace {

// Starts each test at the name entry and reaches the opening's nodes by tag. The helpers look the
// nodes up anew on each call, because the opening takes its content away and puts up other nodes
// as the steps go on; a pointer kept across a step could be left dangling.
class OpeningTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        engine::Director::instance().runWithScene(OpeningScene::createScene());
        stepFrames(1);
    }
    // Null once the play scene has taken over, which the tests use to see when the change happens.
    // The opening is a layer inside the running scene, hence the search through the children.
    OpeningScene* opening() const {
        auto* scene = engine::Director::instance().getRunningScene();
        for (const auto& child : scene->getChildren())
            if (auto* layer = dynamic_cast<OpeningScene*>(child.get())) return layer;
        return nullptr;
    }
    engine::Node* content() const { return opening()->getChildByTag(O::kTagContent); }
    engine::Node* nameWindow() const { return content()->getChildByTag(O::kTagNameWindow); }
    engine::EditBox* nameBox() const { return nameWindow()->getChildByTag<engine::EditBox>(O::kTagNameBox); }
    void pressEnter() {
        // The menu and the button inside it carry the same tag, so the lookup is done twice, one
        // level deeper the second time. ASSERT_TRUE returns from the function on failure, which
        // works only in functions that return void.
        ASSERT_TRUE(
            engine::testing::tapNode(nameWindow()->getChildByTag(O::kTagEnterMenu)->getChildByTag(O::kTagEnterMenu)));
    }
    void pressSkip() { ASSERT_TRUE(engine::testing::tapNode(opening()->getChildByTag(O::kTagSkip)->getChildByTag(1))); }
    // Null both when the content is gone, as in the last fade, and when the current step has no
    // spoken line.
    LabelRPG* talkText() const { return content() ? content()->getChildByTag<LabelRPG>(O::kTagTalkText) : nullptr; }
    // The speaker's name shares its tag with other parts of the talk window. The ">>" label is
    // passed over and the first other label is taken; without one the result is empty.
    std::string talkSpeaker() const {
        for (auto* node : engine::testing::findAllByTag(content(), O::kTagTalkParts))
            if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() != ">>")
                return label->getString();
        return "";
    }
    std::vector<std::string> labelsOf(engine::Node* root, int tag) const {
        std::vector<std::string> texts;
        for (auto* node : engine::testing::findAllByTag(root, tag))
            if (auto* label = dynamic_cast<engine::Label*>(node)) texts.push_back(label->getString());
        return texts;
    }
    engine::Node* choices() const { return content()->getChildByTag(O::kTagChoices); }
    // Waits until a touch would go on to the next step (at most 10 s), then touches the middle of
    // the screen.
    void touchWhenReady() {
        // 300 frames for 10 seconds means 30 frames a second. Waiting for isReady() alone is not
        // enough: a touch while the text is still typing only completes the line and does not go
        // on.
        for (int i = 0; i < 300 && (!opening()->isReady() || (talkText() && talkText()->isTyping())); ++i)
            stepFrames(1);
        ASSERT_TRUE(opening()->isReady()) << "step " << opening()->getStep();
        engine::testing::tapPoint({320, 600});
        stepFrames(1);
    }
    // From the name entry to the keeper's first line, with its choices shown.
    void reachTheKeeper() {
        // The name entry leads to the voices at step 2, and one touch after them leads to step 3.
        // Eight seconds then cover the keeper's walk of more than five and the typing of the first
        // line, after which the choices show.
        pressEnter();
        touchWhenReady();
        ASSERT_EQ(opening()->getStep(), 3);
        stepSeconds(8.0f);
        ASSERT_TRUE(choices()->isVisibleInTree());
    }
};

TEST_F(OpeningTest, EmptyNameIsStoredAsMumeiAndTheVoicesCallIt) {
    EXPECT_TRUE(host->called("sendView OpeningScene"));
    EXPECT_EQ(labelsOf(nameWindow(), -1).at(0), "请输入你的名字");
    EXPECT_EQ(nameBox()->getMaxLength(), 5);
    pressEnter();
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "无名");
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/op.mp3");
    EXPECT_EQ(opening()->getStep(), 2);
    EXPECT_EQ(labelsOf(content(), -1),
              (std::vector<std::string>{"……听得见吗……", "无名……听得见吗……", "我现在……正直接……", "对着你的内心说话……"}));
    auto* background = opening()->getChildByTag<engine::Sprite>(O::kTagBackground);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getFrameName(), "scene_tuto.jpg");
    // The lines come one after another; only then does a touch go on.
    stepSeconds(7.9f);
    // The voices take about eight seconds: at 7.9 a touch is still ignored, and at 8.1 the step is
    // ready.
    EXPECT_FALSE(opening()->isReady());
    engine::testing::tapPoint({320, 600});
    EXPECT_EQ(opening()->getStep(), 2);
    stepSeconds(0.2f);
    EXPECT_TRUE(opening()->isReady());
}

TEST_F(OpeningTest, NameStopsAtFiveCharacters) {
    ASSERT_TRUE(engine::testing::tapNode(nameBox()));
    // Six characters are typed and five stay. Each takes three bytes in UTF-8, so the limit counts
    // characters: five of them are already 15 bytes.
    engine::testing::typeText("一二三四五六");
    EXPECT_EQ(nameBox()->getText(), "一二三四五");
    pressEnter();
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "一二三四五");
}

TEST_F(OpeningTest, TouchWhileTheKeepersFirstLineTypesShowsItAndTheChoicesAtOnce) {
    ASSERT_TRUE(engine::testing::tapNode(nameBox()));
    engine::testing::typeText("阿福");
    pressEnter();
    touchWhenReady();
    EXPECT_TRUE(played("playEffect se/ashiotoo.mp3"));
    stepSeconds(5.0f);  // the keeper still walks in
    // The walk ends between 5.0 and 5.5 seconds. Until then there is no talk text; afterwards the
    // walking figure is removed, the music changes and the line starts to type.
    EXPECT_EQ(talkText(), nullptr);
    EXPECT_NE(opening()->getChildByName("op_cat"), nullptr);
    stepSeconds(0.5f);
    EXPECT_EQ(opening()->getChildByName("op_cat"), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/story.mp3");
    ASSERT_NE(talkText(), nullptr);
    ASSERT_TRUE(talkText()->isTyping());
    EXPECT_EQ(talkSpeaker(), "？？？？？");
    auto* menu = static_cast<engine::Menu*>(choices());
    // The choices already exist while the line types, but they must not take a press yet. The
    // touch below has to bring the whole text and the enabled menu together.
    EXPECT_FALSE(menu->isEnabled());

    engine::testing::tapPoint({320, 600});
    EXPECT_FALSE(talkText()->isTyping());
    EXPECT_EQ(talkText()->getString(), "你醒了啊，阿福。\n看来你已经顺利入土了。");
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(menu->getOpacity(), 255);
    EXPECT_TRUE(menu->getChildByName("Btn1")->isVisible());
    EXPECT_TRUE(menu->getChildByName("Btn2")->isVisible());
    EXPECT_EQ(opening()->getStep(), 3);  // the touch only finished the line

    ASSERT_TRUE(engine::testing::tapNode(menu->getChildByName("Btn2")));
    EXPECT_EQ(opening()->getStep(), 4);
    // getString() gives only the characters typed so far, so the new line starts out empty. Tests
    // that compare a whole line have to wait for the typing or finish it with a touch.
    EXPECT_EQ(talkText()->getString(), "");  // the next line starts typing
}

TEST_F(OpeningTest, SkipDuringTheVoicesOnlyMovesToTheKeeper) {
    pressEnter();
    pressSkip();
    // At step 2 the skip button acts like a jump to the next step and starts no fade. From the
    // keeper on it leaves the opening altogether, as the next test shows.
    EXPECT_EQ(opening()->getStep(), 3);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    stepSeconds(1.0f);
    EXPECT_NE(opening()->getChildByName("op_cat"), nullptr);
}

TEST_F(OpeningTest, SkipLaterFadesStraightIntoThePlaySceneInTwoSeconds) {
    reachTheKeeper();
    pressSkip();
    pressSkip();  // a second press before the fade begins changes nothing
    // The fade starts on the frame after the press, so both presses above arrive before it and the
    // second one must not start another.
    stepFrames(1);
    EXPECT_TRUE(engine::Director::instance().isInTransition());
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    // In a two-second fade the scenes change after one second. At 0.9 the opening still runs, and
    // at 0.9 + 1.2 = 2.1 the fade is over.
    stepSeconds(0.9f);
    EXPECT_NE(opening(), nullptr);  // the screen turns at half time
    stepSeconds(1.2f);
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(dm->getTutorialState(), 1);  // the tutorial's first line
    EXPECT_EQ(dm->getCurrentPoint(), 15u);
    EXPECT_EQ(dm->getOpFlg(), 0);
}

TEST_F(OpeningTest, GraveComesOutOfTheDarkBeforeATouchGoesOn) {
    reachTheKeeper();
    // Choosing moves from step 3 to 4, and the two touches move on to 6, where the grave lies
    // under a dark cover.
    ASSERT_TRUE(engine::testing::tapNode(choices()->getChildByName("Btn1")));
    touchWhenReady();  // step 3's line
    touchWhenReady();  // step 4's line
    ASSERT_EQ(opening()->getStep(), 6);
    ASSERT_NE(content()->getChildByTag(O::kTagCover), nullptr);
    stepSeconds(1.0f);
    engine::testing::tapPoint({320, 600});
    // The cover is still there after one second and a touch changes nothing. After 2.1 seconds it
    // is gone, and only then does a touch lead to step 7.
    EXPECT_EQ(opening()->getStep(), 6);
    stepSeconds(1.1f);
    EXPECT_EQ(content()->getChildByTag(O::kTagCover), nullptr);
    EXPECT_TRUE(content()->getChildByTag(O::kTagFlash)->isVisible());
    touchWhenReady();
    EXPECT_EQ(opening()->getStep(), 7);
}

// The player's log carries no debug lines: building the grave's name plate used to print every
// character on a line of its own.
TEST_F(OpeningTest, TheNamePlateWritesNothingToThePlayersLog) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    reachTheKeeper();
    ASSERT_TRUE(engine::testing::tapNode(choices()->getChildByName("Btn1")));
    touchWhenReady();
    touchWhenReady();
    stepSeconds(2.1f);  // the grave with its plate comes out of the dark
    // The lambda refers to the local vector, which must not be written to once the test is over.
    // Clearing the sink also ends the recording before the checks.
    engine::setLogSink({});
    // Without a plate on the screen, an empty log would prove nothing.
    ASSERT_NE(content()->getChildByTag(O::kTagPlateFirst), nullptr);
    // The count is in characters, not bytes. One Chinese character is three bytes long, so a check
    // on the line's size would let a single one through.
    for (const auto& line : lines) EXPECT_GT(engine::utf8::characters(line).size(), 1u) << line;
}

TEST_F(OpeningTest, EveryLineInTurnThenAFadeIntoTheTutorial) {
    ASSERT_TRUE(engine::testing::tapNode(nameBox()));
    engine::testing::typeText("阿福");
    reachTheKeeper();
    ASSERT_TRUE(engine::testing::tapNode(choices()->getChildByName("Btn1")));
    // A null text marks a step without a spoken line; for those only the step number is checked.
    struct Line {
        int step;
        const char* speaker;
        const char* text;
    };
    const std::vector<Line> lines = {
        {3, "？？？？？", "……看来你不太记得\n来这里之前的事了。"},
        {4, "？？？？？", "今天，你的灵魂\n离开了人世。\n你看——"},
        {5, nullptr, nullptr},
        {6, nullptr, nullptr},
        {7, nullptr, nullptr},
        {8, nullptr, nullptr},
        {9, "守墓人", "这里是此世与彼世之间的\n“秘密墓园”。\n我是这里的守墓人。"},
        {10, "阿福", "我的坟……\n也太寒酸了吧？"},
        {11, "守墓人", "坟墓就是灵魂的模样。\n生前怎样做人，\n坟墓就长成什么样子。"},
        {12, "守墓人", "很遗憾，你的“德”\n好像只有仓鼠那么一点。"},
        {13, nullptr, nullptr},
        {14, "守墓人", "德越高的坟墓，\n越能聚来“信徒”。\n可一个信徒都没有的坟，"},
        {15, "守墓人", "我还是头一回见。\n你生前一定攒了\n不少烦恼吧……"},
        {16, "阿福", "那我……\n该怎么办……"},
        {17, "守墓人", "……呃，那个……\n节哀顺变？"},
        {18, "守墓人", "现在还来得及！\n在这里，德比钱重要得多。\n对，只要有德，什么都好办。"},
        {19, "守墓人", "我是来帮你成佛的。\n来，我教你怎么积德。"},
    };
    for (const auto& l : lines) {
        // The counter already stands one past the step on the screen: after the choice it reads 4
        // while the line of step 3 types. It must rise by exactly one with each touch at the end
        // of the loop.
        ASSERT_EQ(opening()->getStep(), l.step + 1);
        if (l.text) {
            // Three seconds are enough for each of these lines to finish typing, so the full text
            // can be compared.
            stepSeconds(3.0f);
            ASSERT_NE(talkText(), nullptr) << l.step;
            EXPECT_EQ(talkText()->getString(), l.text) << l.step;
            EXPECT_EQ(talkSpeaker(), l.speaker) << l.step;
        }
        if (l.step == 9) {
            // The name plate reads down the grave: 阿福之墓, the first character on top.
            // The characters stand at one even spacing, the first on top.
            std::vector<std::string> plate;
            std::vector<float> ys;
            // The tags count downward from the first character to the last. The loop stops at the
            // first missing one, so a short name simply gives a shorter plate: two characters of
            // name and two fixed ones make four.
            for (int tag = O::kTagPlateFirst; tag >= O::kTagPlateLast; --tag) {
                auto* c = content()->getChildByTag<engine::Label>(tag);
                if (!c) break;
                plate.push_back(c->getString());
                ys.push_back(c->getPositionY());
            }
            EXPECT_EQ(plate, (std::vector<std::string>{"阿", "福", "之", "墓"}));
            ASSERT_EQ(ys.size(), 4u);
            // Heights grow upward, so a positive difference means that the first character stands
            // above the second.
            const float spacing = ys[0] - ys[1];
            EXPECT_GT(spacing, 0.0f);
            EXPECT_NEAR(ys[1] - ys[2], spacing, 0.01f);
            EXPECT_NEAR(ys[2] - ys[3], spacing, 0.01f);
        }
        if (l.step == 7) {
            EXPECT_NE(content()->getChildByTag(O::kTagWorryFirst), nullptr);  // the worries gather
            EXPECT_NE(content()->getChildByTag(O::kTagWorrySecond), nullptr);
        }
        touchWhenReady();
    }
    // Step 20: the main music and a three-second fade into the play scene.
    EXPECT_EQ(AudioManager::getInstance()->getNowPlayBgm(), "bgm/main.mp3");
    // The touch on step 19 has already removed the content, so talkText() and the other helpers
    // that go through it have nothing to find from here on.
    EXPECT_EQ(content(), nullptr);
    stepSeconds(3.1f);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(dm->getTutorialState(), 1);
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "阿福");
}

}  // namespace
