// The keeper's talk box: its longest lines (three of them) stay on the paper, clear of the
// rim, and the ">>" marker sits in the box's bottom-right corner.
#include "tests/game/play/PlayFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/TalkBox.h"
#include "game/records/LabelRPG.h"

namespace {

constexpr float kRim = 18;  // the box picture's rim and trim, top and bottom

using TalkBoxTest = playtest::PlayTest;

TEST_F(TalkBoxTest, ThreeLinesStayOnThePaperAndTheMarkerInTheCorner) {
    auto parent = engine::Node::create();
    const engine::Vec2 centre{320, 284};
    auto* text = addTalkBox(parent.get(), centre,
                            {"hakamori_face1.png", "守墓人",
                             "这里是此世与彼世之间的\n“秘密墓园”。\n我是这里的守墓人。"},
                            {22, 23, 24}, 0.2f, nullptr);
    ASSERT_NE(text, nullptr);
    text->stopSchedule();
    text->showAllText();

    auto* box = parent->getChildByTag(22);
    ASSERT_NE(box, nullptr);
    const float boxBottom = centre.y - box->getContentSize().height * 0.5f;
    const float boxRight = centre.x + box->getContentSize().width * 0.5f;
    // The typewriter label is centre-anchored.
    const float textBottom = text->getPositionY() - text->getContentSize().height * 0.5f;
    EXPECT_GE(textBottom, boxBottom + kRim) << "the third line runs onto the rim";

    engine::Label* marker = nullptr;
    for (const auto& child : parent->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == ">>")
            marker = label;
    ASSERT_NE(marker, nullptr);
    EXPECT_FLOAT_EQ(marker->getPositionX(), boxRight - 10);
    EXPECT_FLOAT_EQ(marker->getPositionY(), boxBottom + 10);
}

}  // namespace
