// The keeper's present: after the keeper smiles, this window tells the player what it gave,
// one flower and, with it, incense (even item ids) or a candle (odd ones). The presents are
// already in the inventory; the window only shows them.
#include <cstdio>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/stage/FlowerSheet.h"
#include "game/stage/MainLayer.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"
#include "game/ui/WindowParts.h"
#include "game/text/Strings.h"

using namespace Config;

void MainLayer::showHakamoriBonusWindow(int item) {
    auto* window = windowparts::open(getParent());
    if (!window) return;
    // Paired with the release in closeWith; the return above comes before it, so a window that
    // fails to open holds no sheet.
    windowparts::loadSheet(flowersheet::kSheet);

    auto* frame = windowparts::addFrame(window, 570, 640);
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    auto title = engine::Sprite::create("title_present.png");
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(framePos.x, framePos.y + frameSize.height * 0.5f - 50);
    window->addChild(title, kTagWindowPicture, kTagWindowPicture);

    char name[32];
    // Expects ids from 10 upwards, since a lower one would give a picture number of zero or less.
    std::snprintf(name, sizeof name, "flower%02d_get.png", item - 9);
    auto flower = engine::Sprite::create(name);
    flower->setAnchorPoint({0.5f, 1.0f});
    // The added 50 lets the top of the flower picture overlap the lower part of the title.
    flower->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height + 50);
    window->addChild(flower, kTagWindowPicture, kTagWindowPicture);

    auto text = windowparts::inkLabel(Strings::get("flower.note"), 26, 500);
    text->setPosition(flower->getPositionX(), flower->getPositionY() - flower->getContentSize().height);
    window->addChild(text, kTagWindowLabel, kTagWindowLabel);
    const auto textSize = text->getContentSize();

    auto extra = windowparts::inkLabel(Strings::get(item % 2 != 0 ? "keeper.gift.candle" : "keeper.gift.incense"),
                                       style::kSizeSmall, 0);
    extra->setAnchorPoint({1.0f, 1.0f});
    // Lines up the right edge of this short line with the right edge of the text block above it.
    extra->setPosition(text->getPositionX() + textSize.width * 0.5f, text->getPositionY() - textSize.height);
    window->addChild(extra, kTagWindowLabel, kTagWindowLabel);

    auto closeWith = [window](const char* sound) {
        window->closeWindow(sound, [] { windowparts::releaseSheet(flowersheet::kSheet); });
    };
    // Both buttons end in the same closing and differ only in the sound, as there is nothing left
    // to hand over.
    auto ok = makeMenuButton("b_ok.png", [closeWith](engine::MenuItem*) { closeWith("se/save.mp3"); });
    ok->setAnchorPoint({0.5f, 1.0f});
    // Measured from the text block and not from the line about the second present, so that line's
    // length doesn't move the button.
    ok->setPosition(text->getPositionX(), text->getPositionY() - textSize.height - 20);
    windowparts::addMenu(window, {ok}, kTagWindowOk);
    windowparts::addCloseButton(window, frame, [closeWith] { closeWith("se/click2.mp3"); });
}
