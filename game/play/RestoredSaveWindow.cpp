/*
 * Builds a modal notice in one pass from top to bottom: a dimmer goes onto the screen, and the
 * frame, two texts and an OK button go onto the dimmer. Each item is placed by the measured height
 * of the one above, so the order of the steps matters. Afterwards the window lives in the node
 * tree until OK closes it.
 */
#include "game/play/RestoredSaveWindow.h"

#include "engine/base/LocalTime.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

void showRestoredSaveWindow(engine::Node* screen, long long savedAt) {
    // Above every window, such as the day's login bonus: a deeper shade sets those clearly behind.
    constexpr std::uint8_t kDeepShade = 170;
    auto dimmer = SmallLayer::createWindow(0.2f, kDeepShade);
    if (!dimmer) return;
    screen->addChild(dimmer, Config::kTagRestoredSaveWindow, Config::kTagRestoredSaveWindow);
    auto* window = dimmer.get();
    const auto visible = engine::Director::instance().getVisibleSize();

    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({visible.width - 40, 380});
    frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    dimmer->addChild(frame, Config::kTagWindowFrame, Config::kTagWindowFrame);
    // The frame is anchored at its centre, so its top is half of 380, or 190, above the middle.
    // The text is 120 narrower than the screen: 40 for the frame's margins and 80 inside it.
    const auto frameTop = frame->getPositionY() + frame->getContentSize().height * 0.5f;
    const float textWidth = frame->getContentSize().width - 80;

    auto addText = [&](const std::string& text, float size, float y) {
        // Height 0 lets the label grow with its wrapped lines; the top anchor makes `y` its upper
        // edge.
        auto label = engine::Label::createWithTTF(text, style::kFont, size, {textWidth, 0},
                                                  engine::TextHAlignment::Center);
        label->setTextColor(style::kInk);
        label->setAnchorPoint({0.5f, 1.0f});
        label->setPosition(frame->getPositionX(), y);
        dimmer->addChild(label, Config::kTagWindowLabel, Config::kTagWindowLabel);
        return label;
    };
    auto title = addText(Strings::get("save.restored.title"), style::kSizeTitle, frameTop - 60);
    // A title that wraps onto a second line pushes the note and the button down, but the frame
    // keeps its height of 380.
    auto note = addText(Strings::format("save.restored.note",
                                        {{"time", engine::localTimeText(savedAt, "%Y/%m/%d %H:%M")}}),
                        style::kSizeNote, title->getPositionY() - title->getContentSize().height - 30);

    // A plain pointer is enough, since the button sits inside the window it closes; a shared one
    // would make the window own itself.
    auto ok = makeMenuButton("b_ok.png", [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
    ok->setAnchorPoint({0.5f, 1.0f});
    ok->setPosition(note->getPositionX(), note->getPositionY() - note->getContentSize().height - 30);
    ok->setTag(Config::kTagWindowOk);  // reachable as kTagRestoredSaveWindow/kTagWindowOk/kTagWindowOk
    auto menu = engine::Menu::create({ok});
    // With the menu at the origin, the button's position counts in the dimmer's coordinates, like
    // the texts'.
    menu->setPosition(0, 0);
    dimmer->addChild(menu, Config::kTagWindowOk, Config::kTagWindowOk);
}
