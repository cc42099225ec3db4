// The first-play tutorial: the keeper's lines, the spotlight and the arrow, the waits for the
// area panel, the follower, the wooden fish and the robber, and its end in normal play.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/play/MobCharaSprite.h"
#include "game/records/LabelRPG.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// A point inside the talk box wherever it sits, clear of every control.
const engine::Vec2 kOnTheTalkBox{450, 330};

// Drives the tutorial as a player would and reads what it shows. The nodes are looked up afresh on
// each call, because the steps remove and rebuild the talk box and the spotlight. layer(),
// talkBox(), talkText(), spotlight(), stencil() and arrow() give null for a missing node, so a
// test can check for absence; the menu and area helpers need their parents to exist.
class TutorialTest : public PlayTest {
protected:
    int state() const { return dm->getTutorialState(); }
    engine::Node* layer() const { return game()->getChildByTag(kTagTutorial); }
    engine::Node* talkBox() const { return layer() ? layer()->getChildByTag(kTagTalkBox) : nullptr; }
    LabelRPG* talkText() const { return talkBox() ? talkBox()->getChildByTag<LabelRPG>(kTagTalkText) : nullptr; }
    // The whole line of the talk box ("" without one), once typed.
    std::string line() {
        finishTyping();
        return talkText() ? talkText()->getString() : "";
    }
    std::string speaker() const {
        // The name and the ">>" marker are both labels with the same tag, so the marker is told
        // apart by its text.
        for (auto* node : engine::testing::findAllByTag(talkBox(), kTagTalkParts))
            if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() != ">>")
                return label->getString();
        return "";
    }
    std::string face() const {
        for (auto* node : engine::testing::findAllByTag(talkBox(), kTagTalkParts))
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) return sprite->getFrameName();
        return "";
    }
    float talkBoxY() const { return talkBox()->getChildByTag(kTagTalkBase)->getPositionY(); }
    engine::ClippingNode* spotlight() const {
        return layer() ? layer()->getChildByTag<engine::ClippingNode>(kTagSpotlight) : nullptr;
    }
    engine::Node* stencil() const { return spotlight() ? spotlight()->getStencil() : nullptr; }
    engine::Node* arrow() const { return layer() ? layer()->getChildByTag(kTagArrow) : nullptr; }
    engine::Menu* footerMenu() const { return footer()->getChildByTag<engine::Menu>(kTagFooterMenu); }
    engine::Menu* areaMenu() const {
        return game()->getChildByTag(kTagAreaLayer)->getChildByTag<engine::Menu>(kTagAreaMenu);
    }
    void finishTyping() {
        // Bounded at 300 frames, so a reveal that never ends fails the test's next check instead
        // of hanging it. It also stops when the talk box goes away.
        for (int i = 0; i < 300 && talkText() && talkText()->isTyping(); ++i) stepFrames(1);
    }
    // What a player does to go on: wait for the marker and the whole line, then touch.
    void next() {
        // Longer than the marker needs: the last test here shows touches still ignored about 0.87
        // s into a line.
        stepSeconds(1.1f);
        finishTyping();
        engine::testing::tapPoint(kOnTheTalkBox);
    }
    void expectAt(engine::Node* node, float x, float y) const {
        // A failed ASSERT leaves only this helper; the calling test runs on with its next check.
        ASSERT_NE(node, nullptr);
        EXPECT_FLOAT_EQ(node->getPositionX(), x);
        EXPECT_FLOAT_EQ(node->getPositionY(), y);
    }
    engine::Node* areaContent() const {
        auto* scroll = game()->getChildByTag(kTagAreaLayer)->getChildByTag<engine::ScrollView>(kTagAreaScroll);
        return scroll->getInnerContainer()->getChildByTag(kTagAreaContent);
    }
};

TEST_F(TutorialTest, LeadsANewPlayerFromTheFirstLineIntoNormalPlay) {
    AudioManager::getInstance()->setFormName("阿福");
    startScene();
    EXPECT_EQ(dm->getCurrentPoint(), 15u);
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(line(), "那我们马上\n开始积德吧。");
    EXPECT_EQ(face(), "hakamori_face1.png");
    EXPECT_EQ(speaker(), "守墓人");
    EXPECT_FLOAT_EQ(talkBoxY(), 1136 * 0.25f);
    EXPECT_FALSE(footerMenu()->isEnabled());
    EXPECT_FALSE(areaMenu()->isEnabled());

    next();
    EXPECT_EQ(line(), "积德需要信徒。\n可你一个信徒也没有，");
    next();
    EXPECT_EQ(line(), "那就用生前攒下的\n那一点点德，\n先招一位信徒吧。");
    next();
    // The spotlight on the area panel's tab; touches elsewhere do nothing now.
    EXPECT_EQ(state(), 4);
    EXPECT_EQ(talkBox(), nullptr);
    ASSERT_NE(spotlight(), nullptr);
    EXPECT_TRUE(spotlight()->isInverted());
    EXPECT_EQ(stencil()->getTag(), kTagStencil);
    expectAt(stencil(), 90, 284 + 45);
    EXPECT_TRUE(areaMenu()->isEnabled());
    next();
    EXPECT_EQ(state(), 4);

    ASSERT_TRUE(engine::testing::tapNode(areaMenu()->getChildByName("maenToggle")));
    EXPECT_EQ(state(), 5);
    expectAt(stencil(), 294, 284 + 250);
    EXPECT_FALSE(areaMenu()->isEnabled());
    stepSeconds(0.4f);
    ASSERT_TRUE(engine::testing::tapNode(areaContent()->getChildByTag(kTagAreaPlusArea0)));
    stepSeconds(0.3f);
    auto* buy = game()->getChildByTag(kTagWindow)->getChildByTag(kTagWindowOk)->getChildren().at(0).get();
    ASSERT_TRUE(engine::testing::tapNode(buy));
    // The first follower stands before the player; the panel closes.
    EXPECT_EQ(state(), 6);
    EXPECT_EQ(dm->getAreaNum(0), 1);
    EXPECT_EQ(game()->getChildByTag(kTagWindow), nullptr);
    EXPECT_EQ(game()->getAreaOpenFlag(), 0);
    ASSERT_NE(layer()->getChildByTag(kTagTutorialFollower), nullptr);
    EXPECT_FALSE(arrow()->isVisible());
    EXPECT_FALSE(stencil()->isVisible());
    EXPECT_EQ(line(), "用德的力量，\n招来了一位信徒。\n它正虔诚地望着你。");
    next();
    EXPECT_EQ(line(), "信徒会为你干活，\n自动替你积德。\n多招一些吧。");
    next();
    EXPECT_EQ(line(), "就算关掉游戏，\n它们也会慢慢地积德。");
    next();
    // The wooden fish.
    EXPECT_EQ(layer()->getChildByTag(kTagTutorialFollower), nullptr);
    EXPECT_TRUE(stencil()->isVisible());
    expectAt(stencil(), 320, 150);
    EXPECT_EQ(line(), "这是秘密墓园里\n代代相传的“木鱼”。");
    EXPECT_FLOAT_EQ(talkBoxY(), 360);
    next();
    EXPECT_EQ(line(), "信徒们修行尚浅，\n心里有各种各样的烦恼。\n试着敲5次木鱼吧。");
    next();
    EXPECT_EQ(state(), 11);
    EXPECT_TRUE(footerMenu()->isEnabled());
    EXPECT_FALSE(spotlight()->isVisible());
    EXPECT_TRUE(arrow()->isVisible());
    expectAt(arrow(), 320, 290);

    // Only the fifth tap in all goes on.
    for (int tap = 1; tap <= 4; ++tap) {
        tapFish();
        EXPECT_EQ(state(), 11) << tap;
    }
    tapFish();
    EXPECT_EQ(state(), 12);
    EXPECT_FALSE(footerMenu()->isEnabled());
    EXPECT_TRUE(spotlight()->isVisible());
    EXPECT_FLOAT_EQ(spotlight()->getPositionY(), 284 - 1136);
    EXPECT_EQ(line(), "信徒们聚过来了。\n为了扫清它们的烦恼，\n再敲15次吧。");
    tapFish();  // the fish is shut while the keeper talks
    EXPECT_EQ(dm->getTotalTaped(), 5u);
    next();
    EXPECT_EQ(state(), 13);
    EXPECT_TRUE(footerMenu()->isEnabled());
    for (int tap = 6; tap <= 19; ++tap) {
        tapFish();
        EXPECT_EQ(state(), 13) << tap;
    }
    const auto beforeCollection = dm->getCurrentPoint();
    tapFish();
    EXPECT_EQ(state(), 14);
    EXPECT_EQ(dm->getCurrentPoint() - beforeCollection, 20u);  // the twentieth tap collected twenty souls of 1
    EXPECT_EQ(face(), "hakamori_face4.png");
    EXPECT_EQ(line(), "信徒们的烦恼\n被木鱼声升华了。\n干得漂亮！");
    next();
    EXPECT_EQ(line(), "烦恼升华的时候\n也能积德。\n以后也要多多升华烦恼！");
    next();
    EXPECT_EQ(face(), "hakamori_face5.png");
    EXPECT_EQ(line(), "啊，盗墓者来了！\n坟墓被盗，德就会减少，\n快把它击退！");
    next();

    // The robber; its result closes into the shop's turn.
    EXPECT_EQ(state(), 17);
    EXPECT_EQ(talkBox(), nullptr);
    auto* robber = stage()->getChildByTag(kTagMobChara);
    ASSERT_NE(robber, nullptr);
    stepSeconds(6.0f);
    const auto beforeRobber = dm->getCurrentPoint();
    ASSERT_TRUE(engine::testing::tapNode(robber));
    EXPECT_EQ(dm->getCurrentPoint() - beforeRobber, 500u);  // the first robber's reward
    stepSeconds(1.1f + 2.5f);
    EXPECT_EQ(state(), 18);
    ASSERT_NE(game()->getChildByTag(kTagNewExercises), nullptr);
    expectAt(stencil(), 128, 150);
    expectAt(arrow(), 128, 230);
    EXPECT_EQ(arrow()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(talkBoxY(), 360);
    EXPECT_EQ(line(), "“勤行”开放了。\n可以用德净化信徒，\n或者升级坟墓了。");
    next();
    EXPECT_EQ(spotlight(), nullptr);
    EXPECT_EQ(arrow(), nullptr);
    EXPECT_EQ(game()->getChildByTag(kTagNewExercises)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(face(), "hakamori_face2.png");
    EXPECT_EQ(line(), "坟墓就是你灵魂的形状。\n多多积德、聚集信仰，\n让坟墓变得更气派吧。");
    next();
    EXPECT_EQ(face(), "hamstar1.png");
    EXPECT_EQ(speaker(), "阿福");
    EXPECT_EQ(line(), "（点点头）");
    next();

    // The gift, and the game counts as started.
    EXPECT_EQ(state(), 21);
    EXPECT_EQ(talkBox(), nullptr);
    ASSERT_NE(layer()->getChildByTag(kTagWindowFrame), nullptr);
    auto* gift = layer()->getChildByTag<engine::Label>(kTagWindowLabel);
    ASSERT_NE(gift, nullptr);
    EXPECT_EQ(gift->getString(), "完成教程的奖励：送你一份供品！");
    EXPECT_EQ(dm->getOpFlg(), 1);
    EXPECT_EQ(dm->getStartGameDate(), 20231114);
    EXPECT_FALSE(saved());
    next();

    // A new play screen in normal mode, with the game saved.
    stepFrames(1);
    EXPECT_EQ(state(), 21);
    EXPECT_EQ(dm->getNowSceneTag(), kTagGame);
    EXPECT_EQ(game()->getChildByTag(kTagTutorial), nullptr);
    EXPECT_NE(stage()->getChildByTag(kTagHakamori), nullptr);
    EXPECT_TRUE(host->called("sendView TutorialEnd"));
    ASSERT_TRUE(saved());
    const auto save = savedMap();
    EXPECT_EQ(engine::valueAt(save, "_opFlg").asInt(), 1);
    EXPECT_EQ(engine::valueAt(save, "_tutorialState").asInt(), 21);
    EXPECT_EQ(engine::valueAt(save, "_startGameDate").asInt(), 20231114);
    EXPECT_TRUE(footerMenu()->isEnabled());
}

// A player who takes four minutes over the tutorial: no worry event and no interstitial
// while the keeper talks, over his last line or over the gift; the event's two minutes start
// when play becomes free.
class SlowTutorialTest : public TutorialTest {
protected:
    // Lingers `seconds` over what is on screen, a second at a time, watching for interruptions.
    void linger(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f) {
            stepSeconds(1.0f);
            ASSERT_EQ(game()->getChildByTag(kTagShutter), nullptr) << "at state " << state();
            ASSERT_FALSE(host->called("adMobShowInter")) << "at state " << state();
        }
    }
    void slowNext() {
        linger(kLinger);
        next();
    }
    static constexpr float kLinger = 13.0f;  // about four minutes over the whole tutorial
};

TEST_F(SlowTutorialTest, NoWorryEventOrAdUntilPlayIsFree) {
    dm->setAdInstNum(8);  // an interstitial is due as soon as one may show
    startScene();
    for (int line = 0; line < 3; ++line) slowNext();
    ASSERT_TRUE(engine::testing::tapNode(areaMenu()->getChildByName("maenToggle")));
    stepSeconds(0.4f);
    ASSERT_TRUE(engine::testing::tapNode(areaContent()->getChildByTag(kTagAreaPlusArea0)));
    stepSeconds(0.3f);
    ASSERT_TRUE(engine::testing::tapNode(
        game()->getChildByTag(kTagWindow)->getChildByTag(kTagWindowOk)->getChildren().at(0).get()));
    for (int line = 0; line < 5; ++line) slowNext();
    for (int tap = 0; tap < 5; ++tap) tapFish();
    slowNext();
    for (int tap = 0; tap < 15; ++tap) tapFish();
    for (int line = 0; line < 3; ++line) slowNext();
    ASSERT_EQ(state(), 17);
    linger(kLinger);
    ASSERT_TRUE(engine::testing::tapNode(stage()->getChildByTag(kTagMobChara)));
    stepSeconds(3.6f);
    ASSERT_EQ(state(), 18);
    slowNext();
    slowNext();
    ASSERT_EQ(face(), "hamstar1.png");
    slowNext();  // over the player's nod, the tutorial's last line
    ASSERT_EQ(state(), 21);
    linger(kLinger);  // over the gift
    EXPECT_GT(engine::Clock::now() - kStart, 4 * 60);
    next();
    stepFrames(1);
    ASSERT_EQ(game()->getChildByTag(kTagTutorial), nullptr);

    // Play is free: the interstitial that was due shows now, and the first worry event comes
    // two minutes later.
    // The first day's login bonus comes first; the interstitial waits for it.
    stepSeconds(1.1f);
    auto* bonus = game()->getChildByTag(kTagWindow);
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(host->called("adMobShowInter"));
    ASSERT_TRUE(engine::testing::tapNode(bonus->getChildByTag(kTagWindowOk)->getChildren().at(0).get()));
    stepSeconds(1.1f);
    EXPECT_TRUE(host->called("adMobShowInter"));
    stepSeconds(118.0f);
    EXPECT_EQ(game()->getChildByTag(kTagShutter), nullptr);
    stepSeconds(3.0f);
    EXPECT_NE(game()->getChildByTag(kTagShutter), nullptr);
}

TEST_F(TutorialTest, RestartInTheMiddleBeginsAgainAtTheFirstLineWithFifteenMorePoints) {
    dm->setTutorialState(12);
    dm->addCurrentPoint(15);
    startScene();
    EXPECT_EQ(state(), 1);
    EXPECT_EQ(dm->getCurrentPoint(), 30u);
    EXPECT_EQ(line(), "那我们马上\n开始积德吧。");
}

// Every line, not only the first, ignores touches until its marker has faded in: a quick
// double tap used to skip the second line unseen.
TEST_F(TutorialTest, TouchBeforeTheMarkerIsIgnoredOnEveryLine) {
    startScene();
    stepSeconds(0.2f);
    engine::testing::tapPoint(kOnTheTalkBox);
    ASSERT_TRUE(talkText()->isTyping());
    EXPECT_EQ(state(), 1);

    next();
    ASSERT_EQ(state(), 2);
    for (float wait : {0.07f, 0.5f, 0.3f}) {
        stepSeconds(wait);
        engine::testing::tapPoint(kOnTheTalkBox);
        EXPECT_EQ(state(), 2) << "touched too early";
    }
    EXPECT_EQ(talkText()->getString(), "积德需要信徒。\n可你一个信徒也没有，");
    next();
    EXPECT_EQ(state(), 3);
}

}  // namespace
