// The area level stamps: the rows of four, their lock overlays and the level window where
// the next stamp is bought.
#include "tests/game/shop/ShopFixture.h"
#include "game/ui/Style.h"

namespace shoptest {
namespace {

using namespace Config;
using engine::testing::stepFrames;

constexpr const char* kArea0 = "墓园入口";

// Tags count down, four to an area: area 2, stamp 3 has kTagShopStampArea0 - 11. k must stay
// within 0-3, since a k of 4 would name the next area's first stamp.
int stampTag(int area, int k) { return kTagShopStampArea0 - 4 * area - k; }
int buttonTag(int area, int k) { return kTagShopStampButtonArea0 - 4 * area - k; }

// Each test loads a save, starts the shop from it and then finds stamps, buttons and locks by tag.
// At area level n the stamps 0 to n-1 are owned, stamp n is the next one offered, and the stamps
// after it are blank. A purchase therefore shows up both in the level held by dm and in the frames
// of the list.
class StampsTest : public ShopTest {
protected:
    // Area 0 open at `level` with `followers`, and `points` to spend.
    void startWithArea0(int level, int followers, unsigned long long points) {
        // The points go in as text, unlike the other three values, so the whole range of unsigned
        // long long can be given.
        loadState({{"_unlockArea", engine::Value(0)},
                   {"_areaNum0", engine::Value(followers)},
                   {"_areaLv0", engine::Value(level)},
                   {"_point", engine::Value(std::to_string(points))}});
        // The save is loaded first, because the scene is built from it.
        startShop();
    }
    engine::Node* lockOf(int area, int k) const {
        auto* stamp = cell(stampTag(area, k));
        // Null stands for two cases: no cell with that tag, or a stamp without a lock over it.
        return stamp ? stamp->getChildByTag(kTagShopStampLock) : nullptr;
    }
    std::string lockFrame(int area, int k) const {
        auto* lock = dynamic_cast<engine::Sprite*>(lockOf(area, k));
        // A text instead of null lets a failed comparison print what was found. It also covers a
        // lock node that is not a Sprite.
        return lock ? lock->getFrameName() : std::string("(none)");
    }
    engine::Label* windowLabelEndingWith(const std::string& tail) const {
        for (const auto& child : window()->getChildren()) {
            auto* label = dynamic_cast<engine::Label*>(child.get());
            // The conditional yields a temporary string, which the const reference keeps alive to
            // the end of the loop body. A child that is not a label gives an empty string and is
            // turned away by the null check below.
            const std::string& s = label ? label->getString() : std::string();
            // The size has to be compared first: for a text shorter than the tail the unsigned
            // subtraction would wrap, and compare would throw. The first match in child order
            // wins.
            if (label && s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0)
                return label;
        }
        return nullptr;
    }
    // The price is recognised by its unit at the end of the text, so this relies on no earlier
    // label of the window ending with the same character.
    engine::Label* priceLabel() const { return windowLabelEndingWith("德"); }
};

TEST_F(StampsTest, LockedAreasShowFourEmptyStampsThatCannotBeOpened) {
    loadState({});
    startShop();
    for (int a = 0; a < 10; ++a) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::to_string(a) + "/" + std::to_string(k));
            EXPECT_EQ(frameOf(stampTag(a, k)), "syuin00_" + std::to_string(k + 1) + ".png");
            // The button exists even on a locked stamp and is only hidden. The ASSERT keeps the
            // next line from dereferencing null.
            ASSERT_TRUE(cell(buttonTag(a, k)));
            EXPECT_FALSE(cell(buttonTag(a, k))->isVisible());
        }
    }
    // Four stamps fill a row of 570 without gaps, rows 185 apart.
    EXPECT_EQ(cell(stampTag(0, 1))->getPositionX() - cell(stampTag(0, 0))->getPositionX(), 142);
    // Y grows upwards, so area 0 lies above area 1 and the difference is positive.
    EXPECT_EQ(cell(stampTag(0, 0))->getPositionY() - cell(stampTag(1, 0))->getPositionY(), 185);
    // Passes if the hidden button takes no tap, or if the tap opens no window.
    EXPECT_FALSE(tapCell(buttonTag(0, 0)) && window());
}

TEST_F(StampsTest, OwnedNextAndOutOfReachStampsOfAnOpenArea) {
    startWithArea0(2, 30, 0);
    // Frame names count areas and stamps from 1: area 0, stamp 2 is syuin01_3, with "off" while it
    // is offered but not owned. Stamps beyond that use the blank syuin00 set.
    EXPECT_EQ(frameOf(stampTag(0, 0)), "syuin01_1.png");
    EXPECT_EQ(frameOf(stampTag(0, 1)), "syuin01_2.png");
    EXPECT_EQ(frameOf(stampTag(0, 2)), "syuin01_3off.png");
    EXPECT_EQ(frameOf(stampTag(0, 3)), "syuin00_4.png");
    EXPECT_TRUE(cell(buttonTag(0, 2))->isVisible());
    EXPECT_FALSE(cell(buttonTag(0, 3))->isVisible());
}

// Level 3 (stamp 2) asks for 100 followers: with 30 the stamp is locked, and its window says
// how many are missing instead of offering to buy.
TEST_F(StampsTest, ALockedNextStampShowsTheMissingFollowersAndNoBuyButton) {
    // With a billion points, lack of money cannot be what keeps the buy button away.
    startWithArea0(2, 30, 1'000'000'000);
    EXPECT_EQ(lockFrame(0, 2), "syuin_lock3.png");
    ASSERT_TRUE(tapCell(buttonTag(0, 2)));
    ASSERT_TRUE(window());
    auto* message = windowLabelEndingWith("解锁");
    ASSERT_TRUE(message);
    // 100 required minus 30 present leaves 70 to recruit.
    EXPECT_EQ(message->getString(), std::string(kArea0) + "再招70位信徒即可解锁");
    EXPECT_EQ(message->getTextColor(), style::kWarning);
    EXPECT_FALSE(actionButton());
    EXPECT_FALSE(window()->getChildByTag(kTagWindowSeal));
}

// The follower requirements go with the levels: level 2 (stamp 1) needs 20 followers.
TEST_F(StampsTest, TheSecondStampWaitsForTwentyFollowers) {
    struct Case {
        int followers;
        bool locked;
    };
    // 19 and 20 lie on either side of the limit, so an off-by-one comparison would fail one of
    // them.
    for (const Case c : {Case{10, true}, Case{19, true}, Case{20, false}}) {
        SCOPED_TRACE(c.followers);
        // Each case starts from fresh data, so nothing from the previous round reaches the next
        // save.
        DataManager::resetForTesting();
        startWithArea0(1, c.followers, 0);
        EXPECT_EQ(lockOf(0, 1) != nullptr, c.locked);
        ASSERT_TRUE(tapCell(buttonTag(0, 1)));
        // With 20 followers the button is there although the points are 0: followers decide
        // whether buying is offered, and the price only counts when the button is pressed.
        EXPECT_EQ(actionButton() != nullptr, !c.locked);
        if (c.locked) {
            EXPECT_TRUE(windowLabelEndingWith("再招" + std::to_string(20 - c.followers) + "位信徒即可解锁"));
        }
    }
}

TEST_F(StampsTest, PointsExactlyThePriceBuyTheNextStampAndUnlockTheOneAfter) {
    // 3750 is the price itself, so the purchase must accept equality and leave 0 points. The 20
    // followers just meet the requirement of stamp 1.
    startWithArea0(1, 20, 3750);
    ASSERT_TRUE(tapCell(buttonTag(0, 1)));
    ASSERT_TRUE(priceLabel());
    EXPECT_EQ(priceLabel()->getString(), "3,750德");
    press(actionButton());

    EXPECT_EQ(dm->getAreaLv(0), 2);
    EXPECT_EQ(dm->getCurrentPoint(), 0u);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
    // The new level must reach the saved map too, not only the running data.
    EXPECT_EQ(engine::valueAt(savedMap(), "_areaLv0").asInt(), 2);
    // The window stays, with the done seal and the plain "done" picture in the button's place.
    ASSERT_TRUE(window());
    EXPECT_FALSE(window()->getChildByTag(kTagWindowOk));
    ASSERT_TRUE(window()->getChildByTag(kTagWindowHidden));
    EXPECT_TRUE(window()->getChildByTag(kTagWindowHidden)->isVisible());
    ASSERT_TRUE(window()->getChildByTag(kTagWindowSeal));
    // The seal is measured after 30 frames, when it must rest at 0.8, the scale it also has in an
    // owned stamp's window.
    stepFrames(30);
    EXPECT_FLOAT_EQ(window()->getChildByTag(kTagWindowSeal)->getScale(), 0.8f);
    // In the list: this stamp owned, the next one offered but locked (it needs 100 followers).
    EXPECT_EQ(frameOf(stampTag(0, 1)), "syuin01_2.png");
    EXPECT_EQ(frameOf(stampTag(0, 2)), "syuin01_3off.png");
    EXPECT_TRUE(cell(buttonTag(0, 2))->isVisible());
    EXPECT_EQ(lockFrame(0, 2), "syuin_lock3.png");
}

TEST_F(StampsTest, BuyingTheLastStampChangesOnlyThatStamp) {
    startWithArea0(3, 100, 1'500'000'000);
    // The frames are noted before the purchase, so the loop below compares the list with its own
    // earlier state.
    std::vector<std::string> before;
    for (int k = 0; k < 3; ++k) before.push_back(frameOf(stampTag(0, k)));
    const std::string area1Before = frameOf(stampTag(1, 0));
    ASSERT_TRUE(tapCell(buttonTag(0, 3)));
    press(actionButton());
    EXPECT_EQ(dm->getAreaLv(0), 4);
    EXPECT_LT(dm->getCurrentPoint(), 100u);  // paid; only the followers' income since
    EXPECT_EQ(frameOf(stampTag(0, 3)), "syuin01_4.png");
    for (int k = 0; k < 3; ++k) EXPECT_EQ(frameOf(stampTag(0, k)), before[static_cast<std::size_t>(k)]);
    EXPECT_EQ(frameOf(stampTag(1, 0)), area1Before);
    EXPECT_FALSE(lockOf(1, 0));
}

TEST_F(StampsTest, TooFewPointsMakeThePriceJumpRedAndChangeNothing) {
    // 3700 is 50 short of the price of 3750, while the followers suffice, so the button is offered
    // and the press is refused.
    startWithArea0(1, 20, 3700);
    ASSERT_TRUE(tapCell(buttonTag(0, 1)));
    auto* price = priceLabel();
    ASSERT_TRUE(price);
    // A copy taken before the press, since the label itself moves during the jump and must come
    // back to this spot.
    const auto at = price->getPosition();
    press(actionButton());
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    EXPECT_EQ(price->getTextColor(), style::kWarning);
    stepFrames(16);
    EXPECT_EQ(price->getTextColor(), style::kInk);
    EXPECT_EQ(price->getPosition(), at);
    EXPECT_EQ(dm->getAreaLv(0), 1);
    // At least, not exactly, 3700: the followers' income may add points while frames run.
    EXPECT_GE(dm->getCurrentPoint(), 3700u);
    EXPECT_TRUE(actionButton());
}

TEST_F(StampsTest, AnOwnedStampsWindowSaysWhatItsLevelMultipliesBy) {
    startWithArea0(2, 30, 0);
    ASSERT_TRUE(tapCell(buttonTag(0, 1)));
    // Owned: the stamp's own words, which name the multiplier, and no second line saying it again.
    const auto areas = engine::FileUtils::instance().getValueVectorFromFile("area.plist");
    // The key is the stamp's index k as text, so "1" is the stamp tapped above.
    const auto& stamp = engine::valueAt(areas.at(0).asValueMap(), "1").asValueMap();
    const std::string descript = engine::valueAt(stamp, "descript").asString();
    // If the data did not name the multiplier, the count of 1 below would prove nothing.
    ASSERT_NE(descript.find("2倍"), std::string::npos);
    int saying = 0;
    bool shown = false;
    for (const auto& child : window()->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child.get());
        if (!label) continue;
        shown = shown || label->getString() == descript;
        if (label->getString().find("2倍") != std::string::npos) ++saying;
    }
    EXPECT_TRUE(shown);
    EXPECT_EQ(saying, 1);
    ASSERT_TRUE(window()->getChildByTag(kTagWindowSeal));
    EXPECT_FLOAT_EQ(window()->getChildByTag(kTagWindowSeal)->getScale(), 0.8f);
    EXPECT_FALSE(actionButton());
    // Not owned yet: only the gain.
    shop()->removeChild(window());
    stepFrames(1);
    DataManager::resetForTesting();
    // 100 followers is what stamp 2 asks for, so its window states the gain instead of the missing
    // followers.
    startWithArea0(2, 100, 0);
    ASSERT_TRUE(tapCell(buttonTag(0, 2)));
    ASSERT_TRUE(windowLabelEndingWith("倍。"));
    EXPECT_EQ(windowLabelEndingWith("倍。")->getString(), std::string(kArea0) + "的信徒获得的德变成5倍。");
}

TEST_F(StampsTest, TheWindowEndsTwentyPointsUnderItsButtonAndClosesWithItsButton) {
    startWithArea0(1, 20, 0);
    ASSERT_TRUE(tapCell(buttonTag(0, 1)));
    stepFrames(8);
    auto* frame = window()->getChildByTag(kTagWindowFrame);
    auto* button = actionButton();
    ASSERT_TRUE(frame && button);
    // The frame's y is 588, so with half of the original height of 600 the top is at 888.
    const float frameTop = frame->getPositionY() + 600 / 2;  // the top before it shrank
    const float buttonBottom = button->getPositionY() - button->getContentSize().height;
    // The cast drops the fraction of the button's bottom edge. With a bottom of 400.5 the height
    // would be 888 - 400 + 20 = 508.
    EXPECT_EQ(frame->getContentSize().height, frameTop - static_cast<float>(static_cast<int>(buttonBottom)) + 20);
    EXPECT_EQ(frame->getPosition(), engine::Vec2(320, 568 + 20));
    EXPECT_EQ(frame->getContentSize().width, 530);
    EXPECT_EQ(window()->getOpacity(), 90);
    // The holder and the button inside it share one tag, so the lookup goes down two levels.
    auto* close = window()->getChildByTag(kTagWindowClose)->getChildByTag(kTagWindowClose);
    press(close);
    EXPECT_TRUE(played("playEffect se/click2.mp3"));
    stepFrames(8);
    EXPECT_FALSE(window());
}

}  // namespace
}  // namespace shoptest
