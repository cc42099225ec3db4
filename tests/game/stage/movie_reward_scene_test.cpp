// The reward video: the invitation, the video's end as the SDK reports it, and the window
// that offers what it earned.
#include <set>

#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/ADFMovieReward.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// Three of these four are also the fixed words of main levels 1 to 6; only the first text is new
// from level 7 on.
const std::set<std::string> kLaterTexts = {
    "子孙子孙！一起看视频吧！就看一小会儿，没关系吧？",
    "可恶……！此世又发来这种视频诱惑我……唔哦哦哦……！！",
    "子孙啊，子孙！我想看此世的视频……陪我一起看好不好？",
    "喂，子孙！快看，此世的视频真不错！画面也太清楚了吧！",
};

// Drives the flow from outside: tap the button on the stage, answer the invitation, let the host
// or the ADFMovieReward notifiers report the video's end, then look at the nodes, the data manager
// and the recorded host calls.
class MovieRewardTest : public PlayTest {
protected:
    // The video is made ready for the same id that appId() returns, so later reports concern that
    // video. The 86400 seconds put the bonus stamp a full day after kStart, far beyond the seconds
    // that these tests step.
    void SetUp() override {
        PlayTest::SetUp();
        finishTutorial();
        dm->setLastHakamoriBonusTime(kStart + 86400);
        host->makeVideoReady(host->settings.movieRewardAppId);
    }
    const std::string& appId() const { return host->settings.movieRewardAppId; }
    // The invitation and the reward window share this tag, so a test that waits for the second
    // must first be sure the first has gone. Returns null while neither is open.
    engine::Node* window() const { return game()->getChildByTag(kTagWindow); }
    // Looked up afresh on each call, because startScene() builds a new stage and a kept pointer
    // would belong to the old one.
    engine::Node* movieMenu() const { return stage()->getChildByTag(kTagMovieAdMenu); }
    // A failed ASSERT in here leaves only this helper, and the calling test runs on. That is why
    // several tests check window() again afterwards. The 0.3 seconds give the window time to open.
    void tapMovieButton() {
        ASSERT_NE(movieMenu(), nullptr);
        ASSERT_TRUE(engine::testing::tapNode(movieMenu()->getChildByTag(kTagMovieAdButton)));
        stepSeconds(0.3f);
    }
    // The window's buttons by picture, in the menu under `tag`.
    engine::MenuItemSprite* button(int tag, const std::string& picture) const {
        // Needs an open window, since window() is used without a null check. Items are told apart
        // by the frame name of their normal picture, as the tag belongs to the menu and not to the
        // button.
        for (const auto& child : window()->getChildren()) {
            // Other children may carry the same tag, so the cast keeps only real menus.
            if (child->getTag() != tag || !dynamic_cast<engine::Menu*>(child.get())) continue;
            for (const auto& item : child->getChildren()) {
                auto* b = dynamic_cast<engine::MenuItemSprite*>(item.get());
                auto* normal = b ? dynamic_cast<engine::Sprite*>(b->getNormalImage()) : nullptr;
                if (normal && normal->getFrameName() == picture) return b;
            }
        }
        // Null means that no such button is offered, a result some tests expect, for example for
        // b_offer03.png during a fever.
        return nullptr;
    }
    // Keeps the order of the window's children, so front() is the first label. Callers that use
    // front() need a window with at least one label.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& child : window()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) out.push_back(label->getString());
        return out;
    }
    // Watches a video to its end and waits for the reward window.
    void watchToTheEnd() {
        // The kind of reward is left to chance here, so callers compare the sum of both kinds and
        // not one count.
        tapMovieButton();
        ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_watch.png")));
        // The invitation leaves one frame after the tap. Without this step, the window check at
        // the end could find the invitation still standing.
        stepFrames(1);
        host->finishVideo();
        // The reward window comes about a second after the video's end, so 1.3 seconds is enough
        // to reach it.
        stepSeconds(1.3f);
        ASSERT_NE(window(), nullptr);
    }
    int held(int kind) const { return dm->haveItem(kind); }
    // Watches a video to its end with a seed that makes it grant `kind` (2 fever fruit, 3
    // sotoba), and waits for the reward window.
    void watchFor(int kind) {
        tapMovieButton();
        ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_watch.png")));
        // Searches for the first seed whose first draw below 10 gives the wanted kind: a 0 stands
        // for sotoba (3), and 1 to 9 for fever fruit (2).
        long seed = 1;
        for (; seed < 200; ++seed) {
            engine::Random::seed(seed);
            if ((engine::Random::below(10) == 0 ? 3 : 2) == kind) break;
        }
        // The search has already used up the first number of this seed. Seeding again lets the
        // grant draw that same number; otherwise it would get the second one and the kind would be
        // open.
        engine::Random::seed(seed);
        // Reports the end alone, without the close that finishVideo() sends after it. No random
        // draw may come between the seeding and this call.
        Adfurikun::ADFMovieReward::notifyFinishedPlaying(appId());
        stepSeconds(1.3f);
        ASSERT_NE(window(), nullptr);
    }
};

TEST_F(MovieRewardTest, AtMainLevelZeroTheAncestorOnlySobs) {
    startScene();
    // Three rounds, so that words picked at random would have a chance to show themselves as
    // different.
    for (int i = 0; i < 3; ++i) {
        tapMovieButton();
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(texts().front(), "啊……啊……呜……呜呜呜……啊啊啊……呜呜……");
        game()->removeChildByTag(kTagWindow);
    }
}

// The ancestor's words by main level, 1 to 6: each pair of levels has its own.
TEST_F(MovieRewardTest, InvitationWordsFollowTheMainLevel) {
    // Indexed directly by main level. Slot 0 is an unused null, because the loop starts at 1.
    const char* const kByLevel[] = {nullptr,
                                    "子孙啊，子孙！我想看此世的视频……陪我一起看好不好？",
                                    "子孙啊，子孙！我想看此世的视频……陪我一起看好不好？",
                                    "喂，子孙！快看，此世的视频真不错！画面也太清楚了吧！",
                                    "喂，子孙！快看，此世的视频真不错！画面也太清楚了吧！",
                                    "可恶……！此世又发来这种视频诱惑我……唔哦哦哦……！！",
                                    "可恶……！此世又发来这种视频诱惑我……唔哦哦哦……！！"};
    startScene();
    for (int level = 1; level <= 6; ++level) {
        // The scene was built at level 0 and stays up through the loop, so the words must be
        // chosen from the level at the moment of the tap.
        dm->addMainLv();
        ASSERT_EQ(dm->getMainLv(), level);
        tapMovieButton();
        ASSERT_NE(window(), nullptr) << level;
        EXPECT_EQ(texts().front(), kByLevel[level]) << "main level " << level;
        game()->removeChildByTag(kTagWindow);
    }
}

TEST_F(MovieRewardTest, FromMainLevelSevenOneOfFourInvitations) {
    for (int i = 0; i < 7; ++i) dm->addMainLv();
    ASSERT_GE(dm->getMainLv(), 7);
    startScene();
    std::set<std::string> seen;
    // If the four texts are equally likely, twelve equal draws have a chance of 1 in 4 to the
    // 11th, about 1 in 4 million, so the check for more than one text holds in practice.
    for (int i = 0; i < 12; ++i) {
        tapMovieButton();
        seen.insert(texts().front());
        game()->removeChildByTag(kTagWindow);
    }
    for (const auto& text : seen) EXPECT_TRUE(kLaterTexts.count(text)) << text;
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(MovieRewardTest, WatchingToTheEndGrantsSavesAndOffersTheReward) {
    startScene();
    tapMovieButton();
    EXPECT_FALSE(stage()->getShutterFlg()) << "no worry event while the invitation is open";
    EXPECT_TRUE(played("playEffect se/move.mp3"));
    // Taken before the video, as the reward is granted with the report of its end and not with the
    // reward window.
    const int fruits = held(2), sotoba = held(3);

    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_watch.png")));
    EXPECT_TRUE(!host->callsNamed("playMovieReward").empty());
    EXPECT_TRUE(played("pauseMusic"));
    // The flag is already up when the tap returns, before any frame has run.
    EXPECT_EQ(dm->getAdMovieItemFlg(), 1);
    stepFrames(1);
    // The invitation is gone one frame later, so a window found further down can only be the
    // reward's.
    EXPECT_EQ(window(), nullptr);

    host->finishVideo();  // the end, then the close the SDK reports after it
    EXPECT_TRUE(played("resumeMusic"));
    // One item more in total: chance decides between the two kinds, so only the sum is certain.
    EXPECT_EQ(held(2) + held(3), fruits + sotoba + 1);
    EXPECT_GT(dm->getAdMovieTime(), static_cast<int>(engine::Clock::now()));
    // The end of the pause must already be in the saved data, not just in memory.
    EXPECT_EQ(engine::valueAt(savedMap(), "_adMovieTime").asInt(), dm->getAdMovieTime());
    EXPECT_TRUE(stage()->getShutterFlg());
    // The menu is hidden and not removed, and the picture beneath it is a separate node that
    // stays.
    EXPECT_FALSE(movieMenu()->isVisible());
    EXPECT_NE(stage()->getChildByTag(kTagMovieAdPicture), nullptr);

    // The reward window a second later; then the flag that holds back the sleep points drops.
    stepSeconds(0.9f);
    // The two steps bracket the delay: no window after 0.9 seconds, a window after 1.1.
    EXPECT_EQ(window(), nullptr);
    stepSeconds(0.2f);
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(host->called("sendView PlayMoveAdEnd"));
    EXPECT_EQ(dm->getAdMovieItemFlg(), 0);
    EXPECT_NE(button(kTagWindowPicture, "b_cansel.png"), nullptr);
    EXPECT_NE(button(kTagWindowPicture, "b_offer03.png"), nullptr);
}

TEST_F(MovieRewardTest, AfterAFinishedVideoTheButtonStaysGoneUntilTheScreenIsBuiltAgain) {
    startScene();
    watchToTheEnd();
    game()->removeChildByTag(kTagWindow);
    // Long enough for a wiggle of the button to come round, which must leave the hidden menu
    // hidden.
    stepSeconds(15);
    EXPECT_FALSE(movieMenu()->isVisible()) << "the wiggle of a ready video does not bring it back";
    // What stands in the button's place is the picture beneath it: greyed, with the minutes left.
    auto* picture = stage()->getChildByTag<engine::Sprite>(kTagMovieAdPicture);
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->getColor(), engine::colors::kWhite);
    auto* wait = stage()->getChildByTag<engine::Label>(kTagMovieAdWait);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getString(), "还有40分钟");
    // From here on picture and wait belong to the stage that has been replaced, so the nodes are
    // looked up again below.
    startScene();
    ASSERT_NE(movieMenu(), nullptr);
    EXPECT_TRUE(movieMenu()->isVisible());
    stepSeconds(1.05f);
    EXPECT_EQ(stage()->getChildByTag<engine::Sprite>(kTagMovieAdPicture)->getColor(), engine::colors::kWhite)
        << "under a shown button the picture keeps its colours";
}

TEST_F(MovieRewardTest, LeavingTheScreenBeforeTheRewardWindowKeepsTheRewardAndFreesTheAwayPoints) {
    startScene();
    tapMovieButton();
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_watch.png")));
    const int fruits = held(2), sotoba = held(3);
    Adfurikun::ADFMovieReward::notifyFinishedPlaying(appId());
    stepSeconds(0.5f);
    // Half of the one-second delay has passed. The step after it brings the total to 1.5 seconds,
    // past the time at which the window would have opened on the old screen.
    startScene();  // a new play screen, as the footer builds one
    stepSeconds(1.0f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(held(2) + held(3), fruits + sotoba + 1);
    // The flag must drop even though the reward window, after which it normally drops, never came.
    EXPECT_EQ(dm->getAdMovieItemFlg(), 0);
}

TEST_F(MovieRewardTest, InAFeverTheRewardOnlySaysOk) {
    // The fruit is used before the scene starts, so the fever is already running when the reward
    // window is built.
    dm->addItem(2);
    dm->useItem(2);
    startScene();
    watchToTheEnd();
    EXPECT_NE(button(kTagWindowPicture, "b_ok.png"), nullptr);
    EXPECT_EQ(button(kTagWindowPicture, "b_offer03.png"), nullptr);
    // Counted after the grant, so equal sums further down show that the OK button neither uses the
    // item nor adds another.
    const int fruits = held(2), sotoba = held(3);
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_ok.png")));
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(held(2) + held(3), fruits + sotoba) << "the item waits in the inventory";
}

TEST_F(MovieRewardTest, OfferingASotobaRaisesItAtOnce) {
    startScene();
    watchFor(3);
    // Confirms that the chosen seed really led to a sotoba, and that the player held none before.
    ASSERT_EQ(held(3), 1);
    ASSERT_EQ(stage()->getChildByTag(kTagSotoba), nullptr);
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_offer03.png")));
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    EXPECT_NE(stage()->getChildByTag(kTagSotoba), nullptr);
    EXPECT_NE(dm->isSotobaNow(), 0);
    stepFrames(1);
    EXPECT_EQ(window(), nullptr);
}

TEST_F(MovieRewardTest, OfferingTheFeverFruitTurnsTheStageAtOnceAndTheFruitsFollow) {
    startScene();
    watchFor(2);
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_offer03.png")));
    auto* back = stage()->getChildByTag<engine::Sprite>(kTagStageBack);
    EXPECT_EQ(back->getFrameName(), "scene_fever.jpg");
    // Only the picture shown changes for the fever; the node's name still holds the normal
    // background.
    EXPECT_EQ(back->getName(), "grave01_back.jpg");
    auto* shine = back->getChildByTag<engine::Sprite>(kTagFeverShine);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getBlendMode(), engine::BlendMode::Screen);
    EXPECT_FLOAT_EQ(shine->getPositionY(), stage()->getContentSize().height - 30);
    // The fruits come a frame after the background, so they must be missing in the frame of the
    // tap.
    EXPECT_EQ(stage()->getChildByTag(kTagFeverFruits), nullptr);
    stepFrames(1);
    EXPECT_NE(stage()->getChildByTag(kTagFeverFruits), nullptr);
    EXPECT_EQ(window(), nullptr);
}

// A video that fails or is closed before its end leaves the game as it was.
struct EarlyEnd {
    // Becomes the end of the test's name through the generator below, so it must be unique and
    // made only of characters that GoogleTest allows there.
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*report)(const std::string& appId);
};

class MovieEndedEarlyTest : public MovieRewardTest, public ::testing::WithParamInterface<EarlyEnd> {};

TEST_P(MovieEndedEarlyTest, GrantsNothingAndRestoresTheGame) {
    startScene();
    tapMovieButton();
    const int fruits = held(2), sotoba = held(3);
    // The old value must survive: an early end may not start the pause that a finished video
    // brings.
    const int pause = dm->getAdMovieTime();
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_watch.png")));
    ASSERT_EQ(dm->getAdMovieItemFlg(), 1);
    // No frame is stepped after the report, so music, flag and shutter must all be restored within
    // the call itself.
    GetParam().report(appId());
    EXPECT_TRUE(played("resumeMusic"));
    EXPECT_EQ(dm->getAdMovieItemFlg(), 0);
    EXPECT_TRUE(stage()->getShutterFlg());
    EXPECT_EQ(held(2) + held(3), fruits + sotoba);
    EXPECT_EQ(dm->getAdMovieTime(), pause);
    // Twice the reward window's delay, so a window that was wrongly scheduled would be open by
    // now.
    stepSeconds(2);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(movieMenu()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, MovieEndedEarlyTest,
    ::testing::Values(EarlyEnd{"failed",
                               [](const std::string& id) { Adfurikun::ADFMovieReward::notifyFailedPlaying(id); }},
                      EarlyEnd{"closed", [](const std::string& id) { Adfurikun::ADFMovieReward::notifyAdClose(id); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(MovieRewardTest, TurningTheInvitationDownLetsTheWorryEventComeAgain) {
    startScene();
    tapMovieButton();
    ASSERT_TRUE(engine::testing::tapNode(button(kTagWindowPicture, "b_cansel.png")));
    EXPECT_TRUE(played("playEffect se/click.mp3"));
    stepSeconds(0.3f);
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(stage()->getShutterFlg());
    // Turning the offer down must never have reached the SDK's play call.
    EXPECT_TRUE(host->callsNamed("playMovieReward").empty());
}

}  // namespace
