// The test driver's own tools: tag paths, lookups, taps on nodes, tree dumps.
#include <stdexcept>

#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "tests/engine/core/CoreTest.h"

namespace coretest {
namespace {

// Checks the helpers with which tests reach into a scene: tag paths, lookups, taps on a node, the
// text dump and the stepped clock. A path string goes through parseTagPath to findByTags, which
// walks down from a given root, one tag per level.
class DriverTest : public CoreTest {};

TEST_F(DriverTest, ParseTagPath) {
    EXPECT_EQ(drv::parseTagPath("26/100002"), (std::vector<int>{26, 100002}));
    EXPECT_EQ(drv::parseTagPath("/26//5/"), (std::vector<int>{26, 5}));
    EXPECT_EQ(drv::parseTagPath("-1"), (std::vector<int>{-1}));
    EXPECT_TRUE(drv::parseTagPath("").empty());
    EXPECT_THROW(drv::parseTagPath("26/keeper"), std::invalid_argument);
    // Digits followed by something else are refused as a whole, not read as 26. The number after
    // this one does not fit an int.
    EXPECT_THROW(drv::parseTagPath("26x"), std::invalid_argument);
    EXPECT_THROW(drv::parseTagPath("99999999999"), std::invalid_argument);
}

// A type of its own, so the dump has to show a class from outside the engine namespace with its
// full qualification, where Scene and Node appear without theirs.
class HeaderLayer : public engine::Layer {};

TEST_F(DriverTest, FindsNodesAndDumpsTheTree) {
    auto header = engine::make<HeaderLayer>();
    scene->addChild(header, 100195, 100195);
    auto label = engine::Node::create();
    label->setName("points");
    label->setPosition(12.5f, 40);
    header->addChild(label, 0, 100197);
    auto again = engine::Node::create();
    again->setVisible(false);
    header->addChild(again, 0, 100197);

    // Two children carry 100197: findByTags gives the first, findAllByTag both in child order. A
    // missing tag gives null, and an empty path gives the root itself.
    EXPECT_EQ(drv::findByTags(scene.get(), {100195, 100197}), label.get());
    EXPECT_EQ(drv::findByTags(scene.get(), drv::parseTagPath("100195/1")), nullptr);
    EXPECT_EQ(drv::findByTags(scene.get(), {}), scene.get());
    // Through a scroll view to the content in its inner container.
    auto view = engine::ScrollView::create({100, 100});
    auto content = engine::Node::create();
    view->addContent(content, 7, 7);
    scene->addChild(view, 5, 5);
    EXPECT_EQ(drv::findByTags(scene.get(), {5, 7}), content.get());
    scene->removeChild(view.get());
    EXPECT_EQ(drv::findAllByTag(scene.get(), 100197), (std::vector<engine::Node*>{label.get(), again.get()}));

    const std::string dump = drv::dumpTree(scene.get());
    // Each level is indented by two more spaces. The name appears where one is set, and hidden
    // nodes are listed too.
    EXPECT_EQ(dump,
              "Scene tag=-1 z=0 pos=(0,0) size=(640,1136) visible=1 opacity=255\n"
              "  coretest::(anonymous namespace)::HeaderLayer tag=100195 z=100195 pos=(0,0) size=(640,1136) "
              "visible=1 opacity=255\n"
              "    Node tag=100197 name=\"points\" z=0 pos=(12.5,40) size=(0,0) visible=1 opacity=255\n"
              "    Node tag=100197 z=0 pos=(0,0) size=(0,0) visible=0 opacity=255\n");
}

TEST_F(DriverTest, TapNodeRefusesNodesThatAreNotOnScreen) {
    EXPECT_FALSE(drv::tapNode(nullptr));
    auto detached = engine::Node::create();
    EXPECT_FALSE(drv::tapNode(detached.get()));
    int taps = 0;
    auto item = engine::MenuItemSprite::create(engine::Node::create(), nullptr, [&](engine::MenuItem*) { ++taps; });
    item->setContentSize({50, 50});
    item->setPosition(100, 100);
    item->setRotation(45);
    scene->addChild(engine::Menu::create({item}));
    EXPECT_TRUE(drv::tapNode(item.get()));
    EXPECT_EQ(taps, 1);
}

TEST_F(DriverTest, SteppingMovesAFakedClockByGameTime) {
    const auto start = engine::Clock::now();
    drv::stepFrames(30);
    EXPECT_EQ(engine::Clock::now(), start + 1);
    drv::stepSeconds(10);
    EXPECT_EQ(engine::Clock::now(), start + 11);
    // With false the game time moves on but the faked clock stays where it was.
    drv::stepSeconds(5, false);
    EXPECT_EQ(engine::Clock::now(), start + 11);
}

}  // namespace
}  // namespace coretest
