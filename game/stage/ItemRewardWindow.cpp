/*
 * Builds a window around one entry of "item.plist", stacking title, picture, description and
 * buttons downwards, each placed from the one above. The index is checked first, and an empty map
 * stands in for an entry that is not there. Whether a fever is running decides between a single OK
 * and the pair of cancel and offer. Offer runs the caller's function and removes the window
 * itself; the other buttons go through closeWindow and leave the item unused.
 */
#include "game/stage/ItemRewardWindow.h"

#include <utility>

#include "engine/base/Check.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"

using namespace Config;

// The options are taken by value so that the offer function can be moved into its button's
// callback, which runs long after this call has returned.
SmallLayer* showItemRewardWindow(engine::Node* scene, ItemRewardWindowOptions options) {
    auto* window = windowparts::open(scene);
    if (!window) return nullptr;

    const auto items = engine::FileUtils::instance().getValueVectorFromFile("item.plist");
    // Has to live as long as entry, which may refer to it.
    const engine::ValueMap none;
    // item.plist must hold the entry; without it the window shows its frame and buttons only.
    const int item = options.item;
    const bool known = ENGINE_CHECK(item >= 0 && static_cast<std::size_t>(item) < items.size(),
                                    "reward item missing from item.plist");
    const auto& entry = known ? items[static_cast<std::size_t>(item)].asValueMap() : none;

    auto* frame = windowparts::addFrame(window, 570, 630);
    const auto box = windowparts::frameBox(*frame);

    // The title is a picture named after the entry: a tag_name of "abc" loads "title_abc.png".
    auto title = engine::Sprite::create("title_" + engine::valueAt(entry, "tag_name").asString() + ".png");
    const auto titleSize = title->getContentSize();
    title->setPosition(box.x, box.top() - titleSize.height * 0.5f - 40);
    window->addChild(title, kTagWindowPicture, kTagWindowPicture);

    auto picture = engine::Sprite::create(engine::valueAt(entry, "bonus_image").asString());
    const auto pictureSize = picture->getContentSize();
    // The picture's top reaches 20 above the title's lower edge, so the two overlap slightly.
    picture->setPosition(title->getPositionX(),
                         title->getPositionY() - titleSize.height * 0.5f - pictureSize.height * 0.5f + 20);
    window->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto text = windowparts::inkLabel(engine::valueAt(entry, "descript").asString(), 26, 500);
    text->setPosition(picture->getPositionX(), picture->getPositionY() - pictureSize.height * 0.5f);
    window->addChild(text, kTagWindowLabel, kTagWindowLabel);
    // Follows the height of the wrapped text, so a longer description moves the buttons down.
    const float buttonsY = text->getPositionY() - text->getContentSize().height - 10;

    if (options.duringFever) {
        // A fever is already running: the item waits in the inventory.
        auto ok = makeMenuButton("b_ok.png", [window, disable = options.okDisablesItself](engine::MenuItem* button) {
            if (disable) button->setEnabled(false);
            window->closeWindow("se/click2.mp3");
        });
        ok->setAnchorPoint({0.5f, 1.0f});
        ok->setPosition(text->getPositionX(), buttonsY);
        windowparts::addMenu(window, {ok}, kTagWindowPicture);
    } else {
        auto cancel = makeMenuButton("b_cansel.png",
                                     [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
        // Cancel hangs by its upper right corner and offer by its upper left, each 10 from the
        // centre line. The gap between them is therefore 20, whatever their widths.
        cancel->setAnchorPoint({1.0f, 1.0f});
        cancel->setPosition(text->getPositionX() - 10, buttonsY);
        // An empty function is allowed and merely closes the window. The removal stays last
        // because this callback belongs to a button inside the window.
        auto offer = makeMenuButton("b_offer03.png", [window, use = std::move(options.offer)](engine::MenuItem*) {
            if (use) use();
            window->removeFromParent();
        });
        offer->setAnchorPoint({0.0f, 1.0f});
        offer->setPosition(text->getPositionX() + 10, buttonsY);
        windowparts::addMenu(window, {cancel, offer}, kTagWindowPicture);
    }

    windowparts::addCloseButton(window, frame, [window] { window->closeWindow("se/click2.mp3"); });
    return window;
}
