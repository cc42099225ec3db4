// The scroll view, the edit box and the widget button.
#include "engine/core/View.h"
#include "engine/scene/Button.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/ScrollView.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

using engine::Vec2;

class WidgetsTest : public CoreTest {
protected:
    // A 400 x 500 view at (100, 300) onto 400 x 1365 of content, showing its top.
    std::shared_ptr<engine::ScrollView> addScrollView(bool bounce) {
        auto view = engine::ScrollView::create({400, 500});
        view->setPosition(100, 300);
        view->setBounceEnabled(bounce);
        view->setInnerContainerSize({400, 1365});
        scene->addChild(view);
        return view;
    }
};

TEST_F(WidgetsTest, ScrollViewStartsAtTheTopAndFollowsTheFingerVertically) {
    auto view = addScrollView(false);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 500 - 1365));
    drv::touchDown({300, 400});
    drv::touchMove({340, 450});
    drv::touchMove({380, 520});
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865 + 120));  // x is locked
    drv::touchUp({380, 520});
    EXPECT_FALSE(view->isDragging());
}

TEST_F(WidgetsTest, ScrollViewWithoutBounceStopsAtItsLimits) {
    auto view = addScrollView(false);
    drv::drag({300, 700}, {300, 400}, 10);  // pulls down past the top
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));
    drv::drag({300, 310}, {300, 790}, 5);
    drv::drag({300, 310}, {300, 790}, 5);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));  // the bottom
    drv::stepSeconds(2);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetsTest, ScrollViewWithBounceSpringsBackToTheLimitExactly) {
    auto view = addScrollView(true);
    drv::drag({300, 700}, {300, 400}, 10);
    const float pulled = view->getInnerContainerPosition().y;
    EXPECT_LT(pulled, -865);
    EXPECT_GT(pulled, -865 - 300);  // resisted: less than the finger's 300
    drv::stepSeconds(1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));
}

TEST_F(WidgetsTest, ScrollViewFlickGlidesOnAndStops) {
    auto view = addScrollView(false);
    drv::drag({300, 350}, {300, 450}, 2);  // 50 points a frame upwards
    const float released = view->getInnerContainerPosition().y;
    drv::stepFrames(5);
    const float gliding = view->getInnerContainerPosition().y;
    EXPECT_GT(gliding, released);
    drv::stepSeconds(3);
    const float rest = view->getInnerContainerPosition().y;
    drv::stepFrames(10);
    EXPECT_EQ(view->getInnerContainerPosition().y, rest);
    EXPECT_LE(rest, 0);
}

TEST_F(WidgetsTest, ScrollViewWithoutInertiaStopsWhereTheFingerLetsGo) {
    auto view = addScrollView(false);
    view->setInertiaEnabled(false);
    drv::drag({300, 350}, {300, 450}, 2);
    const float released = view->getInnerContainerPosition().y;
    drv::stepSeconds(1);
    EXPECT_EQ(view->getInnerContainerPosition().y, released);
    EXPECT_EQ(released, -865 + 100);  // exactly the finger's 100 points
}

TEST_F(WidgetsTest, ScrollViewIgnoresTouchesOutsideItsView) {
    auto view = addScrollView(false);
    drv::drag({50, 400}, {50, 700}, 5);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));
}

// The mouse wheel: 80 points a notch, within the limits even with bounce, only over the view,
// and only the view in front (a scroll view inside another) takes it.
TEST_F(WidgetsTest, ScrollViewFollowsTheMouseWheelOverItsView) {
    auto view = addScrollView(true);
    drv::scrollWheel({300, 400}, -2);  // towards the user: further down the content
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865 + 160));
    drv::scrollWheel({300, 400}, 0.5f);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865 + 120));
    drv::scrollWheel({300, 400}, 30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));  // the top, no overshoot
    drv::stepSeconds(1);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));
    drv::scrollWheel({50, 400}, -2);  // beside the view
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));

    auto inner = engine::ScrollView::create({200, 200});
    inner->setInnerContainerSize({200, 600});
    inner->setPosition(0, 1000);  // in the outer content, on screen with the outer view at its top
    view->addContent(inner, 1, 1);
    const Vec2 overInner = inner->convertToWorldSpace({100, 100});
    drv::scrollWheel(overInner, -1);
    EXPECT_EQ(inner->getInnerContainerPosition(), Vec2(0, 200 - 600 + 80));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -865));
}

TEST_F(WidgetsTest, ScrollViewResizeKeepsTheTopOfTheContentInPlace) {
    auto view = addScrollView(false);
    view->setInnerContainerPosition({0, -500});  // scrolled 365 down from the top
    view->setViewSize({400, 800});               // 300 taller, growing downwards
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -200));
    view->setViewSize({400, 500});
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -500));
    view->setViewSize({400, 2000});  // taller than the content: the container grows to the view
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(400, 2000));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
}

TEST_F(WidgetsTest, ScrollViewClipsItsContentToTheView) {
    RecordingRendererScope recording;
    auto view = addScrollView(false);
    view->addContent(engine::LayerColor::create({10, 20, 30, 255}, 400, 1365), 0, 100012);
    director().drawScene();
    const auto& clips = recording.renderer->clips;
    ASSERT_EQ(clips.size(), 2u);
    ASSERT_NE(clips[0], nullptr);
    EXPECT_EQ(*clips[0], engine::Rect(100, 300, 400, 500));
    EXPECT_EQ(clips[1], nullptr);  // switched off again after the view
}

TEST_F(WidgetsTest, ButtonReportsBeganEndedAndCanceled) {
    auto button = engine::Button::create("");
    button->setContentSize({120, 80});
    button->setPosition(320, 568);
    scene->addChild(button);
    std::vector<engine::Button::TouchEvent> events;
    button->addTouchEventListener([&](engine::Button*, engine::Button::TouchEvent e) { events.push_back(e); });
    using E = engine::Button::TouchEvent;
    drv::tapPoint({320, 568});
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Ended}));
    events.clear();
    drv::touchDown({320, 568});
    EXPECT_TRUE(button->isHighlighted());
    drv::touchMove({320, 900});
    EXPECT_FALSE(button->isHighlighted());
    drv::touchUp({320, 900});
    EXPECT_EQ(events, (std::vector<E>{E::Began, E::Moved, E::Canceled}));
    events.clear();
    button->setEnabled(false);
    drv::tapPoint({320, 568});
    EXPECT_TRUE(events.empty());
}

// A "+" button in a scrolling list: it does not swallow, so the list still scrolls under
// the finger, and the button's owner tells a tap from a scroll by how far the list moved.
TEST_F(WidgetsTest, NonSwallowingButtonInAScrollViewLetsTheListScroll) {
    auto view = addScrollView(false);
    auto plus = engine::Button::create("");
    plus->setContentSize({60, 60});
    plus->setPosition(200, 1365 - 100);  // near the top of the content: visible
    plus->setSwallowTouches(false);
    view->addContent(plus, 1, 100066);
    std::vector<engine::Button::TouchEvent> events;
    plus->addTouchEventListener([&](engine::Button*, engine::Button::TouchEvent e) { events.push_back(e); });
    const Vec2 onPlus = plus->convertToWorldSpace({30, 30});
    drv::drag(onPlus, onPlus + Vec2(0, 200), 4);
    EXPECT_EQ(view->getInnerContainerPosition().y, -865 + 200);
    EXPECT_EQ(events.front(), engine::Button::TouchEvent::Began);
    // Scrolled out of the view, the button is not there for the finger.
    view->jumpToBottom();
    events.clear();
    drv::tapPoint(plus->convertToWorldSpace({30, 30}));
    EXPECT_TRUE(events.empty());
}

class RecordingDelegate : public engine::EditBoxDelegate {
public:
    void editBoxEditingDidBegin(engine::EditBox*) override { calls.push_back("begin"); }
    void editBoxEditingDidEnd(engine::EditBox*) override { calls.push_back("end"); }
    void editBoxTextChanged(engine::EditBox*, const std::string& text) override { calls.push_back("changed " + text); }
    void editBoxReturn(engine::EditBox*) override { calls.push_back("return"); }
    std::vector<std::string> calls;
};

class EditBoxTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        box = engine::EditBox::create({260, 80}, nullptr);
        box->setPosition(320, 568);
        box->setPlaceHolder("无名");
        box->setMaxLength(5);
        box->setDelegate(&delegate);
        scene->addChild(box);
    }
    std::shared_ptr<engine::EditBox> box;
    RecordingDelegate delegate;
};

TEST_F(EditBoxTest, ASixCharacterNameCannotBeTypedIntoAFiveCharacterBox) {
    ASSERT_TRUE(drv::tapNode(box.get()));
    EXPECT_TRUE(box->isEditing());
    drv::typeText("守墓人之魂魄");  // six characters, three bytes each
    EXPECT_EQ(box->getText(), "守墓人之魂");
    drv::typeText("a");
    EXPECT_EQ(box->getText(), "守墓人之魂");
    box->deleteBackward();  // one whole character, not one byte
    EXPECT_EQ(box->getText(), "守墓人之");
    drv::typeText("ab");
    EXPECT_EQ(box->getText(), "守墓人之a");
    box->setText("abcdefgh");
    EXPECT_EQ(box->getText(), "abcde");
}

TEST_F(EditBoxTest, TypingTalksToTheDelegateAndReturnEndsEditing) {
    drv::tapNode(box.get());
    drv::typeText("魂\t\x01");  // control characters are not taken
    drv::typeText("\xE9\xAD");  // a cut-off character neither
    drv::typeText("x\n");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "changed 魂", "changed 魂x", "end", "return"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(engine::getTextInputTarget(), nullptr);
    drv::typeText("more");  // nobody has the keyboard now
    EXPECT_EQ(box->getText(), "魂x");
}

TEST_F(EditBoxTest, APlatformsOwnFieldReplacesTheTextUnderTheSameRules) {
    drv::tapNode(box.get());
    const auto* input = engine::getTextInputTarget();
    ASSERT_TRUE(input && input->onReplace);
    input->onReplace("守墓\t人之魂魄");  // a control character dropped, cut to five characters
    EXPECT_EQ(box->getText(), "守墓人之魂");
    input->onReplace("守墓人之魂");  // the same text again: nothing changed
    input->onReplace("");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "changed 守墓人之魂", "changed "}));
}

TEST_F(EditBoxTest, TapElsewhereOrLeavingTheSceneEndsEditing) {
    drv::tapNode(box.get());
    drv::tapPoint({10, 10});
    EXPECT_FALSE(box->isEditing());
    drv::tapNode(box.get());
    EXPECT_TRUE(box->isEditing());
    box->removeFromParent();
    EXPECT_EQ(engine::getTextInputTarget(), nullptr);
    drv::typeText("abc");
    EXPECT_EQ(box->getText(), "");
}

TEST_F(EditBoxTest, DelegateMayCloseTheWindowOnReturn) {
    struct Closer : RecordingDelegate {
        void editBoxReturn(engine::EditBox* b) override {
            b->getParent()->removeFromParent();
            calls.push_back("closed");
        }
    } closer;
    auto window = engine::Layer::create();
    auto inner = engine::EditBox::create({260, 80}, nullptr);
    inner->setPosition(320, 300);
    inner->setDelegate(&closer);
    window->addChild(inner);
    scene->addChild(window);
    std::weak_ptr<engine::Node> watch = inner;
    inner.reset();
    window.reset();
    drv::tapPoint({320, 300});
    drv::typeText("ok\n");
    EXPECT_EQ(closer.calls.back(), "closed");
    drv::stepFrames(1);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace coretest
