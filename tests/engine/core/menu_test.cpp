// Menus: tap, drag off and back, toggles, disabled items, items that close their window.
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

using engine::Vec2;

class MenuTest : public CoreTest {
protected:
    // A 100 x 60 picture stand-in (a sized node).
    static engine::NodePtr picture(float w = 100, float h = 60) {
        auto n = engine::Node::create();
        n->setContentSize({w, h});
        return n;
    }
    // Gives each item a menu of its own, so item->getParent() is a menu the tests can hide or
    // reorder without touching other items. The selected picture may be null.
    std::shared_ptr<engine::MenuItemSprite> addItem(Vec2 at, engine::MenuItem::Callback cb,
                                                    engine::NodePtr selected = nullptr) {
        auto item = engine::MenuItemSprite::create(picture(), selected, std::move(cb));
        item->setPosition(at);
        auto menu = engine::Menu::create({item});
        scene->addChild(menu);
        return item;
    }
};

TEST_F(MenuTest, TapActivatesAndPressShowsTheSelectedImage) {
    int taps = 0;
    auto pressed = picture();
    pressed->setScale(0.95f);
    auto item = addItem(
        {320, 568}, [&](engine::MenuItem*) { ++taps; }, pressed);
    ASSERT_EQ(item->getContentSize(), engine::Size(100, 60));
    drv::touchDown({320, 568});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The shrunken pressed picture stays centred on the item.
    EXPECT_NEAR(pressed->getPositionX(), 2.5f, 1e-4);
    EXPECT_NEAR(pressed->getPositionY(), 1.5f, 1e-4);
    drv::touchUp({320, 568});
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(item->getNormalImage()->isVisible());
    EXPECT_TRUE(drv::tapNode(item.get()));
    EXPECT_EQ(taps, 2);
}

TEST_F(MenuTest, DraggingOffCancelsAndComingBackActivates) {
    int taps = 0;
    auto item = addItem({320, 568}, [&](engine::MenuItem*) { ++taps; });
    drv::touchDown({320, 568});
    drv::touchMove({320, 800});
    EXPECT_FALSE(item->isSelected());
    drv::touchUp({320, 800});
    EXPECT_EQ(taps, 0);
    drv::touchDown({320, 568});
    drv::touchMove({320, 800});
    // Ten right and two up of the item's middle is inside its 100 x 60 area, so the same touch
    // selects it again without a new touch down.
    drv::touchMove({330, 570});
    EXPECT_TRUE(item->isSelected());
    drv::touchUp({330, 570});
    EXPECT_EQ(taps, 1);
}

// Two thumbs striking in turn: the second lands before the first lifts.
TEST_F(MenuTest, OverlappingFingersTapOnceEachOnlyOnItemsThatCountEveryFinger) {
    for (const bool counts : {true, false}) {
        SCOPED_TRACE(counts ? "counts every finger" : "one finger at a time");
        int taps = 0;
        auto item = addItem({320, 568}, [&](engine::MenuItem*) { ++taps; });
        item->setCountsEveryFinger(counts);
        for (int round = 0; round < 3; ++round) {
            drv::touchDown({320, 568}, 1);
            drv::touchDown({340, 580}, 2);
            drv::touchUp({320, 568}, 1);
            EXPECT_EQ(item->isSelected(), counts);  // still pressed by the second thumb
            drv::touchUp({340, 580}, 2);
            EXPECT_FALSE(item->isSelected());
        }
        EXPECT_EQ(taps, counts ? 6 : 3);
        // A further finger that slides off lets go without a tap.
        drv::touchDown({320, 568}, 1);
        drv::touchDown({340, 580}, 2);
        drv::touchMove({340, 900}, 2);
        drv::touchUp({340, 900}, 2);
        drv::touchUp({320, 568}, 1);
        EXPECT_EQ(taps, counts ? 7 : 4);
        item->getParent()->removeFromParent();
    }
}

// A second finger on an ordinary item while another finger holds the drum is not taken.
TEST_F(MenuTest, FurtherFingersTakeOnlyItemsThatCountEveryFinger) {
    int drum = 0, button = 0;
    auto fish = engine::MenuItemSprite::create(picture(), nullptr, [&](engine::MenuItem*) { ++drum; });
    fish->setPosition({320, 568});
    fish->setCountsEveryFinger(true);
    auto other = engine::MenuItemSprite::create(picture(), nullptr, [&](engine::MenuItem*) { ++button; });
    other->setPosition({100, 300});
    scene->addChild(engine::Menu::create({fish, other}));
    drv::touchDown({320, 568}, 1);
    drv::touchDown({100, 300}, 2);
    EXPECT_FALSE(other->isSelected());
    drv::touchUp({100, 300}, 2);
    drv::touchUp({320, 568}, 1);
    EXPECT_EQ(drum, 1);
    EXPECT_EQ(button, 0);
}

TEST_F(MenuTest, DisabledItemsAndHiddenMenusIgnoreTaps) {
    int taps = 0;
    auto item = addItem({320, 568}, [&](engine::MenuItem*) { ++taps; });
    item->setEnabled(false);
    drv::tapPoint({320, 568});
    // Enabled again before its menu is hidden, so that each of the two causes has to block a tap
    // by itself.
    item->setEnabled(true);
    item->getParent()->setVisible(false);
    drv::tapPoint({320, 568});
    EXPECT_EQ(taps, 0);
    item->getParent()->setVisible(true);
    // The same point works once both causes are gone, which shows that the earlier taps were
    // refused and did not simply miss.
    drv::tapPoint({320, 568});
    EXPECT_EQ(taps, 1);
}

// A window: a layer holding a menu whose close button removes the layer from its own
// callback. The item, its menu and the window all die during the call; they must live
// until it returns (the sanitizers watch) and be gone after.
TEST_F(MenuTest, ItemThatRemovesItsOwnWindowDuringItsCallbackRunsClean) {
    // Weak pointers watch the three nodes without keeping them alive.
    std::weak_ptr<engine::Node> window, item, menu;
    int closes = 0;
    {
        // The shared pointers made in this block end with it, leaving the scene to hold the
        // window. Kept any longer, they would stop the nodes from expiring after the tap.
        auto layer = engine::LayerColor::create({0, 0, 0, 90});
        // The callback reaches its item through self. Capturing the shared pointer to the item
        // instead would make the item own itself through its callback, and it would not expire.
        auto close = engine::MenuItemSprite::create(picture(), picture(), [&closes](engine::MenuItem* self) {
            ++closes;
            engine::Node* windowLayer = self->getParent()->getParent();
            windowLayer->removeFromParent();
            // The window, its menu and the item are still alive here, already out of the tree.
            EXPECT_EQ(windowLayer->getParent(), nullptr);
            // Only the window was detached from its parent; the links below it, from item to menu
            // to window, still hold.
            EXPECT_EQ(self->getParent()->getParent(), windowLayer);
            windowLayer->setOpacity(0);
            self->setCallback(nullptr);  // even replacing the running callback is safe
        });
        close->setPosition(320, 300);
        auto m = engine::Menu::create({close});
        layer->addChild(m);
        scene->addChild(layer, 100222, 100222);
        window = layer;
        item = close;
        menu = m;
    }
    drv::tapPoint({320, 300});
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window.expired());
    EXPECT_TRUE(item.expired());
    EXPECT_TRUE(menu.expired());
    EXPECT_EQ(scene->getChildByTag(100222), nullptr);
    // Nothing is left at this point, so a second tap must not reach the old callback.
    drv::tapPoint({320, 300});
    drv::stepFrames(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(MenuTest, ToggleMovesToTheNextStateThenCallsBack) {
    std::vector<unsigned> seen;
    auto off = engine::MenuItemSprite::create(picture(), picture());
    auto on = engine::MenuItemSprite::create(picture(), picture());
    // The index is read inside the callback, so it records the state after the switch. The cast
    // holds because this callback is given to a toggle and nothing else.
    auto toggle = engine::MenuItemToggle::create(
        [&](engine::MenuItem* t) { seen.push_back(static_cast<engine::MenuItemToggle*>(t)->getSelectedIndex()); },
        {off, on});
    toggle->setPosition(320, 568);
    toggle->setName("maenToggle");
    scene->addChild(engine::Menu::create({toggle}));
    EXPECT_TRUE(off->isVisible());
    EXPECT_FALSE(on->isVisible());
    drv::tapPoint({320, 568});
    drv::tapPoint({320, 568});
    drv::tapPoint({320, 568});
    // Two states wrap round: starting from 0, three taps give 1, 0, 1.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 0, 1}));
    EXPECT_TRUE(on->isVisible());
    toggle->setSelectedIndex(0);  // no callback
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(off->isVisible());
}

TEST_F(MenuTest, ItemsInFrontWinWhereMenusOverlap) {
    std::vector<int> taps;
    auto back = addItem({320, 568}, [&](engine::MenuItem*) { taps.push_back(1); });
    auto front = addItem({340, 568}, [&](engine::MenuItem*) { taps.push_back(2); });
    // The items are 100 wide around x 320 and 340, covering 270 to 370 and 290 to 390, so 330 lies
    // on both.
    drv::tapPoint({330, 568});
    // With no z order given, the menu added later was in front; raising the earlier one to 5 turns
    // that round.
    back->getParent()->setLocalZOrder(5);
    drv::tapPoint({330, 568});
    EXPECT_EQ(taps, (std::vector<int>{2, 1}));
}

TEST_F(MenuTest, AlignItemsVerticallyCentresTheColumn) {
    auto a = engine::MenuItemSprite::create(picture(100, 40), nullptr);
    auto b = engine::MenuItemSprite::create(picture(100, 60), nullptr);
    auto menu = engine::Menu::create({a, b});
    menu->alignItemsVertically(10);
    EXPECT_FLOAT_EQ(a->getPositionY(), 35);  // 110 tall: from +55 down to -55
    EXPECT_FLOAT_EQ(b->getPositionY(), -25);
    EXPECT_FLOAT_EQ(a->getPositionX(), 0);
}

}  // namespace
}  // namespace coretest
