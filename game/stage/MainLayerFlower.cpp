// The flower offering window: the eight kinds of flower with the player's count of each, a
// marker on the chosen kind, and the button that offers one flower of it on the grave for a
// day. While a flower is in force the marker still moves, but the choice stays.
#include <cstdio>
#include <string>

#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/stage/FlowerSheet.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"
#include "game/ui/WindowParts.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
// The grid below lays these out as two rows of four, and the same number bounds the stored choice
// before it is used as an index.
constexpr int kFlowerKinds = 8;
constexpr int kFlowerItem = item::kFlowers;

// Kinds count from 0 but the picture files count from 1: kind 0 gives flower01_icon.jpg and kind 7
// gives flower08_icon.jpg.
std::string iconOf(int kind) {
    char name[32];
    std::snprintf(name, sizeof name, "flower%02d_icon.jpg", kind + 1);
    return name;
}

// The kind the marker starts on: the chosen one while it has flowers, else the first kind
// that has any (which becomes the choice unless a flower is in force); -1 with no flowers.
int markedKind(DataManager* dm) {
    if (dm->haveItem(kFlowerItem) == 0) return -1;
    const int chosen = dm->getFeverNumber();
    // The range is tested before the count, so a stored number outside 0 to 7 is never used as a
    // kind; it falls through to the search below.
    if (chosen >= 0 && chosen < kFlowerKinds && dm->getFeverItem(chosen) > 0) return chosen;
    for (int i = 0; i < kFlowerKinds; ++i) {
        if (dm->getFeverItem(i) <= 0) continue;
        // While a flower is in force the returned kind can differ from the stored choice, because
        // only the marker follows it.
        if (dm->isFlowerNow() == 0) dm->setFeverNumber(i);
        return i;
    }
    // Reached when the total is not zero but none of the eight kinds has a count; the caller hides
    // the marker just as it does with no flowers.
    return -1;
}
}  // namespace

// Builds the window from top to bottom, each part placed from the one above it, so moving the
// title or the rule shifts everything below.
void MainLayer::showFlowerWindow() {
    auto* window = windowparts::open(getParent());
    if (!window) return;
    // Loaded only once the window is open, so the early return above leaves nothing to release.
    // Every later way out has to pass through closeWith, which holds the matching release.
    windowparts::loadSheet(flowersheet::kSheet);
    auto* dm = dataManager_;

    auto* frame = windowparts::addFrame(window, 530, 620);
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    auto title = windowparts::inkLabel(Strings::get("flower.title"), 30, 0);
    title->setPosition(framePos.x, framePos.y + frameSize.height * 0.5f - 50);
    window->addChild(title, kTagWindowLabel, kTagWindowLabel);

    auto rule = engine::Sprite::create("line.png");
    const auto ruleSize = rule->getContentSize();
    rule->setAnchorPoint({0.5f, 1.0f});
    rule->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height + 15);
    window->addChild(rule, kTagWindowPicture, kTagWindowPicture);

    // Created before the buttons because their callbacks keep a raw pointer to it, yet added to
    // the window only after the grid is built and its position is known.
    auto marker = engine::Sprite::create("select_icon.png");
    marker->setName("select");
    auto* mark = marker.get();

    // Leaves 30 free on each side. With a frame 530 wide, inner is 470, step 117 and half 58, so
    // the column centres lie 58, 175, 292 and 409 from the left margin.
    const int inner = static_cast<int>(frameSize.width - 60);
    const int step = inner / 4;
    const int half = inner / 8;
    std::vector<std::shared_ptr<engine::MenuItem>> flowers;
    float lastY = rule->getPositionY();
    float lastHeight = 0;
    for (int i = 0; i < kFlowerKinds; ++i) {
        const int count = dm->getFeverItem(i);
        auto button = engine::MenuItemImage::create(iconOf(i), iconOf(i), [dm, mark, i](engine::MenuItem* item) {
            mark->setPosition(item->getPosition());
            if (dm->isFlowerNow() == 0) dm->setFeverNumber(i);
        });
        button->setName("item_detail" + std::to_string(i));
        // A kind with no flowers can't be tapped, so the callback above never stores an empty kind
        // as the choice.
        if (count <= 0) {
            button->setEnabled(false);
            button->setColor(engine::colors::kGray);
        }
        const auto size = button->getContentSize();
        // The remainder gives the column and the quotient the row: kind 5 lands in column 1 of row
        // 1, the second place of the lower row. Rows are one icon height apart, with no gap.
        button->setPosition(framePos.x + 30 - frameSize.width * 0.5f + static_cast<float>((i % 4) * step + half),
                            rule->getPositionY() - ruleSize.height * 0.5f - size.height * 0.5f - 20 -
                                static_cast<float>(i / 4) * size.height);
        // After the loop these describe the last icon of the bottom row, from which the note is
        // hung.
        lastY = button->getPositionY();
        lastHeight = size.height;

        auto label = engine::Label::createWithTTF("×" + std::to_string(count), style::kFont, style::kSizeSmall);
        label->setTextColor(engine::Color4B(255, 255, 255, 255));
        label->enableOutline(style::kInk, 3);
        label->setAnchorPoint({1.0f, 0.0f});
        label->setPosition(button->getPositionX() + size.width * 0.5f - 10,
                           button->getPositionY() - size.height * 0.5f);
        window->addChild(label, kTagWindowLabel, kTagWindowLabel);
        flowers.push_back(button);
    }
    windowparts::addMenu(window, flowers, kTagWindowPicture);

    // This can write as well as read: with no flower in force and the stored kind used up, merely
    // opening the window stores a new choice.
    const int marked = markedKind(dm);
    if (marked < 0) {
        marker->setVisible(false);
    } else {
        // Copies the button's own coordinates, as the tap callback does, so it relies on the menu
        // and the window sharing one origin.
        marker->setPosition(flowers[static_cast<std::size_t>(marked)]->getPosition());
    }
    window->addChild(marker, kTagWindowMarker, kTagWindowMarker);

    auto note = windowparts::inkLabel(Strings::get("flower.note"), 26, ruleSize.width);
    note->setAlignment(engine::TextHAlignment::Left);
    note->setAnchorPoint({0.0f, 1.0f});
    note->setPosition(rule->getPositionX() - ruleSize.width * 0.5f, lastY - lastHeight * 0.5f - 10);
    window->addChild(note, kTagWindowLabel, kTagWindowLabel);

    // Needs a flower in hand and the end time of the last one reached; at the exact second it
    // ends, offering is possible again.
    const bool canOffer = dm->haveItem(kFlowerItem) >= 1 && dm->useItemTime(kFlowerItem) <= engine::Clock::now();
    std::shared_ptr<engine::MenuItemSprite> offer;
    // The sheet's release is handed to closeWindow as a callback instead of being run here, so it
    // doesn't come before the closing has got that far.
    auto closeWith = [window](const char* sound) {
        window->closeWindow(sound, [] { windowparts::releaseSheet(flowersheet::kSheet); });
    };
    if (canOffer) {
        offer = makeMenuButton("b_offer01.png", [dm, closeWith](engine::MenuItem* item) {
            // Disabled before the item is used, so a second tap while the window closes can't
            // spend another flower.
            item->setEnabled(false);
            dm->useItem(kFlowerItem);
            closeWith("se/save.mp3");
        });
    } else {
        offer = engine::MenuItemSprite::create(engine::Sprite::create("b_offer02.png"),
                                               engine::Sprite::create("b_offer02.png"));
        offer->setEnabled(false);
    }
    offer->setAnchorPoint({0.5f, 1.0f});
    offer->setPosition(rule->getPositionX(), note->getPositionY() - note->getContentSize().height - 20);
    windowparts::addMenu(window, {offer}, kTagWindowOk);
    if (!canOffer) {
        // Why the button is grey: no flower held, or the one offered still stands.
        const auto left = dm->useItemTime(kFlowerItem) - engine::Clock::now();
        // An empty hand is tested first, so that text wins even while a flower still stands. The
        // wait is rounded up to whole hours: 1 second left shows 1, 3600 shows 1 and 3601 shows 2.
        const std::string why = dm->haveItem(kFlowerItem) < 1
                                    ? Strings::get("flower.none")
                                    : Strings::format("flower.wait", {{"n", std::to_string((left + 3599) / 3600)}});
        auto reason = windowparts::inkLabel(why, style::kSizeSmall, 0);
        reason->setPosition(offer->getPositionX(), offer->getPositionY() - offer->getContentSize().height - 6);
        window->addChild(reason, kTagWindowLabel, kTagWindowLabel);
    }

    windowparts::addCloseButton(window, frame, [closeWith] { closeWith("se/click2.mp3"); });
}
