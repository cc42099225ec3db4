// The grave stage: its name plate, offerings, souls and buttons.
#include "tests/game/play/PlayFixture.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// The plate is one label per character, with tags counting down from the top one. The tests set a
// name, through setSettingName or before the scene starts, and read the column back by walking
// these tags. Lookups should be repeated after a name change, as labels may have gone.
class StageTest : public PlayTest {
protected:
    // The plate's labels from the top (tag 37) down.
    std::vector<engine::Label*> plate() const {
        std::vector<engine::Label*> labels;
        // Tags without a label are skipped, so the result has as many entries as there are
        // characters shown.
        for (int tag = kTagNamePlateTop; tag >= kTagNamePlateBottom; --tag)
            if (auto* l = stage()->getChildByTag<engine::Label>(tag)) labels.push_back(l);
        return labels;
    }
    std::vector<std::string> plateText() const {
        std::vector<std::string> texts;
        for (auto* l : plate()) texts.push_back(l->getString());
        return texts;
    }
};

struct PlateCase {
    const char* name;
    std::vector<std::string> characters;
    float size;  // min(198 / n, 33) on grave 0
};

class NamePlateTest : public StageTest, public ::testing::WithParamInterface<PlateCase> {};

TEST_P(NamePlateTest, NameAndSuffixGoDownTheGrave) {
    const auto c = GetParam();
    finishTutorial();
    startScene();
    stage()->setSettingName(c.name);
    EXPECT_EQ(plateText(), c.characters);
    const auto labels = plate();
    // Seven characters give 198 / 7, in whole numbers 28. Two would give 99 and are held at 33.
    for (auto* l : labels) EXPECT_FLOAT_EQ(l->getFontSize(), c.size);
    // Spread evenly over the plate, centred on its y (412) and its x (320).
    EXPECT_NEAR(labels.front()->getPositionY() + labels.back()->getPositionY(), 2 * 412.0f, 0.01f);
    EXPECT_FLOAT_EQ(labels.front()->getPositionX(), 320);
    EXPECT_GT(labels.front()->getPositionY(), labels.back()->getPositionY());
}

// Five characters and the two of the suffix fill seven places. An empty name leaves the suffix
// alone, and a name of eight is cut to seven with no room for the suffix.
INSTANTIATE_TEST_SUITE_P(Names, NamePlateTest,
                         ::testing::Values(PlateCase{"一二三四五", {"一", "二", "三", "四", "五", "之", "墓"}, 28},
                                           PlateCase{"", {"之", "墓"}, 33},
                                           PlateCase{
                                               "一二三四五六七八", {"一", "二", "三", "四", "五", "六", "七"}, 28}));

// The gaps between the ink of successive characters, top to bottom, in stage space.
std::vector<float> inkGaps(const std::vector<engine::Label*>& labels) {
    std::vector<float> gaps;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
        auto ink = [](engine::Label* l) {
            // The bounds are dereferenced unchecked, so each label must have ink; a blank
            // character would not do here.
            auto r = *l->inkBounds();
            // Moves the bounds from the label's own box to the stage. The position marks the
            // middle of the label's height, so half the height is taken off; x is left
            // uncorrected, as the gaps use only y.
            r.origin = r.origin + l->getPosition() - engine::Vec2(0, l->getContentSize().height * 0.5f);
            return r;
        };
        // Lower edge of the upper character minus upper edge of the one below it, which is
        // negative if they overlap.
        gaps.push_back(ink(labels[i]).getMinY() - ink(labels[i + 1]).getMaxY());
    }
    return gaps;
}

// Latin and mixed names: the letters sit as evenly as Chinese characters, and the column ends
// where a Chinese name's does ("之墓" used to be packed against the bottom).
TEST_F(StageTest, LatinNamesAreSpacedAsEvenlyAsChineseOnes) {
    finishTutorial();
    startScene();
    stage()->setSettingName("一二三四五");
    const float chineseBottom = plate().back()->getPositionY();
    for (const char* name : {"Alice", "Tom", "Li娜"}) {
        stage()->setSettingName(name);
        const auto labels = plate();
        const auto gaps = inkGaps(labels);
        // The spread between the widest and the narrowest gap measures evenness. Each name has at
        // least three letters plus the suffix, so gaps is never empty.
        const auto [low, high] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_LE(*high - *low, 5.0f) << name;
        for (auto* l : labels) EXPECT_FLOAT_EQ(l->getPositionX(), 320) << name;
        // Only a column of seven can be compared with the Chinese one: "Alice" and the suffix make
        // seven, while the other two names make five.
        if (labels.size() == 7) {
            EXPECT_NEAR(labels.back()->getPositionY(), chineseBottom, 0.5f) << name;
        }
    }
}

TEST_F(StageTest, LongBarIsTurnedAndNudged) {
    finishTutorial();
    startScene();
    stage()->setSettingName("ミア");
    // A name of the same length gives the place an upright second character would have. The
    // position is copied before the name changes.
    const auto upright = stage()->getChildByTag(kTagNamePlateTop - 1)->getPosition();
    stage()->setSettingName("ミー");
    auto* bar = stage()->getChildByTag<engine::Label>(kTagNamePlateTop - 1);
    EXPECT_EQ(bar->getString(), "ー");
    EXPECT_FLOAT_EQ(bar->getRotation(), 90);
    EXPECT_NEAR(bar->getPositionX(), upright.x - 3, 0.01f);
    EXPECT_NEAR(bar->getPositionY(), upright.y + 5, 0.5f);
    // The turn applies to the bar alone; the character above it stays upright.
    EXPECT_FLOAT_EQ(stage()->getChildByTag(kTagNamePlateTop)->getRotation(), 0);
}

TEST_F(StageTest, ShorterNameRemovesTheSurplusCharacters) {
    finishTutorial();
    // Set before the scene starts, so the plate is first built with seven characters and the short
    // name has something to remove.
    AudioManager::getInstance()->setFormName("一二三四五");
    startScene();
    EXPECT_EQ(plate().size(), 7u);
    stage()->setSettingName("李");
    EXPECT_EQ(plateText(), (std::vector<std::string>{"李", "之", "墓"}));
    // Three characters use the top tag and the two below it, so every tag from the bottom up to
    // those must be free.
    for (int tag = kTagNamePlateBottom; tag < kTagNamePlateTop - 2; ++tag)
        EXPECT_EQ(stage()->getChildByTag(tag), nullptr) << tag;
}

TEST_F(StageTest, CharaMoveIgnoresATakenTagAndTagsPastTheLastSoul) {
    finishTutorial();
    startScene();
    stage()->charaMove(50);
    // The tag is already taken, so this call must add nothing. With only one soul found below, a
    // repeated call is harmless.
    stage()->charaMove(50);
    stage()->charaMove(108);
    EXPECT_EQ(engine::testing::findAllByTag(stage(), 50).size(), 1u);
    EXPECT_EQ(stage()->getChildByTag(108), nullptr);
    // A soul walks in for 1.2 s, then is drawn by its height on the stage.
    stepSeconds(1.1f);
    // After 1.1 s the soul is still walking, and its order is its tag.
    EXPECT_EQ(stage()->getChildByTag(50)->getLocalZOrder(), 50);
    stepSeconds(0.2f);
    auto* soul = stage()->getChildByTag(50);
    // 1.3 s have passed, more than the walk takes. A lower y gives a higher order, so souls nearer
    // the bottom are drawn in front: y 300.5 gives 99699.
    EXPECT_EQ(soul->getLocalZOrder(), static_cast<int>(100000 - soul->getPositionY()));
}

TEST_F(StageTest, FeverSoulsAreOfTheFeverAreaAndWalkInFaster) {
    finishTutorial();
    dm->setAreaUnlock(1);
    dm->setAreaUnlock(2);
    // Starts the fever, and like the fever area it has to be set before the scene is built.
    dm->useItem(2);
    dm->setFeverArea(3);
    startScene();
    for (int tag = 60; tag < 64; ++tag) stage()->charaMove(tag);
    for (int tag = 60; tag < 64; ++tag) EXPECT_EQ(stage()->getChildByTag(tag)->getName(), "soul03.png");
    // 0.45 s is already enough for the order by height, which an ordinary soul does not have even
    // after 1.1 s.
    stepSeconds(0.45f);
    auto* soul = stage()->getChildByTag(60);
    EXPECT_EQ(soul->getLocalZOrder(), static_cast<int>(100000 - soul->getPositionY()));
}

TEST_F(StageTest, BeforeTheTutorialEndsOnlySettingsWorkAndTheVideoIsAPicture) {
    // finishTutorial is left out on purpose here, as it would enable the buttons.
    startScene();  // tutorial state 0
    auto item = [this](int tag) {
        return dynamic_cast<engine::MenuItem*>(stage()->getChildByTag(tag)->getChildren().at(0).get());
    };
    EXPECT_TRUE(item(kTagSettingMenu)->isEnabled());
    EXPECT_FALSE(item(kTagShareMenu)->isEnabled());
    EXPECT_FALSE(item(kTagFlowerMenu)->isEnabled());
    EXPECT_NE(stage()->getChildByTag(kTagMovieAdPicture), nullptr);
    // The picture stands in for the menu, so only one of the two may exist.
    EXPECT_EQ(stage()->getChildByTag(kTagMovieAdMenu), nullptr);
}

TEST_F(StageTest, FeverStageShowsTheFeverBackgroundAndShine) {
    finishTutorial();
    dm->useItem(2);
    startScene();
    auto* back = stage()->getChildByTag<engine::Sprite>(kTagStageBack);
    EXPECT_EQ(back->getFrameName(), "scene_fever.jpg");
    // The sprite shows the fever picture, but its name keeps the grave's ordinary background from
    // the record.
    EXPECT_EQ(back->getName(), engine::valueAt(stage()->getGraveRecord(), "back_image").asString());
    auto* shine = back->getChildByTag<engine::Sprite>(kTagFeverShine);
    ASSERT_NE(shine, nullptr);
    EXPECT_EQ(shine->getBlendMode(), engine::BlendMode::Screen);
    EXPECT_NE(stage()->getChildByTag(kTagFeverFruits), nullptr);  // from the scene's first frame
}

TEST_F(StageTest, OfferingsStandOnTheLedgeWhileTheirEffectsLast) {
    finishTutorial();
    dm->useItem(3);  // a sotoba
    // The kind has to be set before useItem(4) offers it. Kind 3 appears below as flower04.
    dm->setFeverNumber(3);
    dm->useItem(4);  // a flower offering of kind 3
    dm->useItem(0);  // incense
    startScene();
    auto* sotoba = stage()->getChildByTag(kTagSotoba);
    ASSERT_NE(sotoba, nullptr);
    EXPECT_FLOAT_EQ(sotoba->getPositionX(), 320);
    // The ledge is at 250. The sotoba sits 70 above that, while the flower's y is the ledge
    // itself.
    EXPECT_FLOAT_EQ(sotoba->getPositionY(), 250 + 70);
    auto* flower = stage()->getChildByTag<engine::Sprite>(kTagMainFlower);
    ASSERT_NE(flower, nullptr);
    EXPECT_EQ(flower->getFrameName(), "flower04.png");
    EXPECT_FLOAT_EQ(flower->getPositionY(), 250);
    stepSeconds(1.0f);
    ASSERT_NE(stage()->getChildByTag(kTagGuardItem), nullptr);
    EXPECT_EQ(stage()->getChildByTag(kTagGuardTimeItem), nullptr);
}

// During its 40-minute pause the video button is greyed and says how long is left, without a
// tap; once a video is ready it looks alive again.
TEST_F(StageTest, VideoButtonIsGreyedWithTheMinutesLeftWhileItsPauseRuns) {
    finishTutorial();
    dm->addMovieItem();
    const int end = static_cast<int>(dm->getAdMovieTime());
    // A video is ready from the start, so only the pause can be what greys the button.
    host->makeVideoReady(host->settings.movieRewardAppId);
    startScene();
    stepSeconds(1.05f);
    auto* button = stage()->getChildByTag(kTagMovieAdMenu)->getChildByTag<engine::MenuItemSprite>(kTagMovieAdButton);
    ASSERT_NE(button, nullptr);
    auto* wait = stage()->getChildByTag<engine::Label>(kTagMovieAdWait);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getString(), "还有40分钟");
    EXPECT_NE(button->getNormalImage()->getColor(), engine::colors::kWhite);

    // With 61 seconds left the label says 2 minutes: a started minute counts as a whole one.
    engine::Clock::setFake(end - 61);
    stepSeconds(1.05f);
    EXPECT_EQ(wait->getString(), "还有2分钟");
    engine::Clock::setFake(end + 1);
    stepSeconds(1.05f);
    // Looked up again by tag, because the label that wait points to should be gone by now.
    EXPECT_EQ(stage()->getChildByTag(kTagMovieAdWait), nullptr);
    EXPECT_EQ(button->getNormalImage()->getColor(), engine::colors::kWhite);
}

// A device that never has a video (the browser) says so on the greyed button, and a tap
// says it again, instead of "preparing" for ever.
TEST_F(StageTest, VideoButtonSaysTheDeviceHasNoVideos) {
    finishTutorial();
    // Set before the scene starts. No pause runs in this test, so the text can only come from the
    // device having no videos.
    host->videosEver = false;
    startScene();
    stepSeconds(1.05f);
    auto* menu = stage()->getChildByTag(kTagMovieAdMenu);
    auto* button = menu->getChildByTag<engine::MenuItemSprite>(kTagMovieAdButton);
    ASSERT_NE(button, nullptr);
    auto* wait = stage()->getChildByTag<engine::Label>(kTagMovieAdWait);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getString(), "网页版无视频");
    EXPECT_NE(button->getNormalImage()->getColor(), engine::colors::kWhite);
    // Grey is only a look here: the button must still take the tap and answer with a bubble.
    ASSERT_TRUE(engine::testing::tapNode(button));
    stepSeconds(0.25f);
    auto* bubble = stage()->getChildByTag(kTagMovieAdBubble);
    ASSERT_NE(bubble, nullptr);
    auto* label = dynamic_cast<engine::Label*>(bubble->getChildren().at(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "网页版无视频");
}

struct BubbleCase {
    int secondsLeft;
    const char* text;
};

class MovieBubbleTest : public StageTest, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(MovieBubbleTest, TapBeforeTheVideoIsReadyExplainsTheWait) {
    const auto c = GetParam();
    finishTutorial();
    dm->addMovieItem();  // the cooling time runs 40 minutes from now
    // The end is read from the data, so the cases can be stated as seconds before it.
    const int end = dm->getAdMovieTime();
    startScene();
    // The clock is set after the scene has started and right before the tap, with no frames
    // between, so exactly c.secondsLeft remain.
    engine::Clock::setFake(end - c.secondsLeft);
    auto* menu = stage()->getChildByTag(kTagMovieAdMenu);
    ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().at(0).get()));
    EXPECT_TRUE(played("playEffect se/move.mp3"));
    stepSeconds(0.25f);
    auto* bubble = stage()->getChildByTag(kTagMovieAdBubble);
    ASSERT_NE(bubble, nullptr);
    auto* label = dynamic_cast<engine::Label*>(bubble->getChildren().at(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), c.text);
    // Together with the 0.25 s above this makes 1.95 s, by which time the bubble must have removed
    // itself and the menu's own actions must have ended.
    stepSeconds(1.7f);
    EXPECT_EQ(stage()->getChildByTag(kTagMovieAdBubble), nullptr);
    EXPECT_EQ(menu->getNumberOfRunningActions(), 0u);
}

// The text is the whole minutes left plus one: 630 / 60 is 10, so 11 are shown, and at 0 seconds
// it is still 1. Only past the end, at -5, does it change to the preparing text.
INSTANTIATE_TEST_SUITE_P(Waits, MovieBubbleTest,
                         ::testing::Values(BubbleCase{630, "还有11分钟"}, BubbleCase{0, "还有1分钟"},
                                           BubbleCase{-5, "准备中"}));

}  // namespace
