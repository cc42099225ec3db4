// The shop's first section: the item kinds with the number held, and the item window where
// one is offered at the grave.
#include <cstdio>

#include "engine/base/Check.h"
#include "engine/base/Clock.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/play/FooterLayer.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopScene.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"
#include "game/ui/MenuButton.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
// The cell index that useItem treats as the fever offering. It counts entries of the item list
// from 0, so moving that entry in the list means changing this number too.
constexpr int kFeverItem = 2;
// Fills the {max} place in the window's held text. The number held beside it comes from
// DataManager.
constexpr int kHoldingLimit = 9;
// Tied to the column arithmetic in showItem, which places cells by i % 4 and w / 4 on a single
// row.
constexpr std::size_t kItemKinds = 4;

std::string countText(int n) {
    char text[32];
    std::snprintf(text, sizeof text, "×%d", n);
    return text;
}

using shop::text;

// The stored time is the end of the use: an item counts as in use strictly before it, and is free
// again from that very moment.
bool inUse(DataManager* dm, int i) { return engine::Clock::now() < dm->useItemTime(i); }
}  // namespace

// Builds one cell per kind from left to right: icon, number, name and button, all placed relative
// to the icon. The parts are direct children of content, and the number and name carry a tag and a
// node name by which useItem finds them again to refresh them in place.
void ShopScene::showItem(engine::Node* content) {
    const auto size = content->getContentSize();
    auto* title = addSectionTitle(content, "title_item.png", 170);

    const int w = static_cast<int>(size.width - 60);
    // One row of cells, tagged per kind: a longer catalogue has no place on the page.
    std::size_t kinds = items_.size();
    // After a failed check the first four kinds are still shown. A fifth would wrap to column 0
    // and land on top of the first cell.
    if (!ENGINE_CHECK(kinds <= kItemKinds, "item.plist lists more kinds than the shop has cells")) kinds = kItemKinds;
    for (std::size_t index = 0; index < kinds; ++index) {
        const int i = static_cast<int>(index);
        const auto& entry = items_[index].asValueMap();
        // A negative number marks a kind the player does not know yet, while 0 is a known kind
        // with none held. An unknown kind hides its picture and name.
        const int n = dataManager_->haveItem(i);
        const bool known = n >= 0;

        auto icon = engine::Sprite::create(known ? text(entry, "image") : std::string("unknown_icon.jpg"));
        const auto iconSize = icon->getContentSize();
        // Centres of four equal columns in whole numbers. With content 630 wide, w is 570, w / 4
        // is 142 and w / 8 is 71, so the icons stand at 101, 243, 385 and 527.
        icon->setPosition(static_cast<float>((i % 4) * (w / 4) + (w / 8) + 30),
                          title->getPositionY() - iconSize.height * 0.5f - 10);
        content->addChild(icon, kTagShopItemIcon, kTagShopItemIcon);

        // The negative number of an unknown kind must not reach the label, so it reads ×0.
        auto count = engine::Label::createWithTTF(countText(known ? n : 0), style::kFont, style::kSizeSmall);
        count->setTextColor(engine::Color4B(255, 255, 255, 255));
        count->enableOutline(style::kInk, 3);
        // Anchored at its lower right corner, the number grows leftwards and stays inside the
        // icon's right edge.
        count->setAnchorPoint({1.0f, 0.0f});
        count->setPosition(icon->getPositionX() + iconSize.width * 0.5f - 10,
                           icon->getPositionY() - iconSize.height * 0.5f + 5);
        // Tags count down from the first kind's, one for each kind; useItem repeats this
        // expression to find the label.
        content->addChild(count, kTagShopItemCountItem0 - i, kTagShopItemCountItem0 - i);

        std::string name = Strings::get("shop.item.unknown");
        if (known) name = inUse(dataManager_, i) ? Strings::get("shop.item.in.use") : text(entry, "name");
        auto nameLabel = engine::Label::createWithTTF(name, style::kFont, 26);
        nameLabel->setTextColor(style::kInk);
        nameLabel->setAnchorPoint({0.5f, 1.0f});
        nameLabel->setPosition(icon->getPositionX(), icon->getPositionY() - iconSize.height * 0.5f - 5);
        // This call takes the entry's tag_name as the node's name, which useItem searches for, so
        // the tag has to be set separately. Two entries with the same tag_name could not be told
        // apart there.
        content->addChild(nameLabel, kTagShopItemName, text(entry, "tag_name"));
        nameLabel->setTag(kTagShopItemName);

        cells_.addButton(content, *icon, kTagShopItemButton, known, [this, i] { showItemWindow(i); });
    }
}

// Lays the window out downwards, each part placed from the position and height of the one above,
// so a longer description pushes the button down.
void ShopScene::showItemWindow(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) return;
    const auto& entry = items_[static_cast<std::size_t>(i)].asValueMap();
    PageWindow window = openWindow({530, 630}, {visibleSize_.width * 0.5f, visibleSize_.height * 0.5f + 20});
    if (!window.valid()) return;

    auto* title = window.addText(text(entry, "name"), style::kSizeBody, {0.5f, 1.0f},
                                 {window.centre().x, window.top() - 30}, 0, kTagWindowLabel);
    auto* rule = window.addPicture("line.png", {0.5f, 1.0f},
                                   {title->getPositionX(), title->getPositionY() - title->getContentSize().height + 15},
                                   kTagWindowPicture);
    // The rule's left edge serves as the margin for the held text and the description, and the
    // description wraps at the rule's width.
    const float left = rule->getPositionX() - rule->getContentSize().width * 0.5f;
    auto* picture = window.addPicture(text(entry, "bonus_image"), {0.5f, 1.0f},
                                      {rule->getPositionX(), rule->getPositionY() - 10}, kTagWindowPicture);
    const std::string held = Strings::format("shop.item.held", {{"n", std::to_string(dataManager_->haveItem(i))},
                                                                {"max", std::to_string(kHoldingLimit)}});
    auto* count = window.addText(held, style::kSizeBody, {0, 1},
                                 {left, picture->getPositionY() - picture->getContentSize().height - 5}, 0,
                                 kTagWindowLabel);
    auto* description = window.addText(text(entry, "descript"), 25, {0, 1},
                                       {left, count->getPositionY() - count->getContentSize().height - 5},
                                       rule->getContentSize().width, kTagWindowLabel);

    // An unknown kind, with its negative number, fails the first test just as an empty stock does.
    const bool usable = dataManager_->haveItem(i) >= 1 && !inUse(dataManager_, i);
    std::shared_ptr<engine::MenuItemSprite> button;
    if (usable) {
        const std::string tagName = text(entry, "tag_name");
        // The callback runs after this method has returned, so it holds its own copies of the
        // window handle and the name.
        button = makeMenuButton("b_offer01.png", [this, i, window, tagName](engine::MenuItem* item) {
            useItem(i, item, window, tagName);
        });
    } else {
        button = engine::MenuItemImage::create("b_offer02.png", "b_offer02.png");
        button->setEnabled(false);
    }
    button->setAnchorPoint({0.5f, 1.0f});
    button->setPosition(rule->getPositionX(), description->getPositionY() - description->getContentSize().height - 10);
    button->setTag(kTagWindowOk);
    auto menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    window.layer()->addChild(menu, kTagWindowOk, kTagWindowOk);

    window.addCloseButton();
}

// Runs from the offer button. The button is shut first so that a second tap cannot use another
// item, then the use is stored, and only then are the labels refreshed from the stored state.
void ShopScene::useItem(int i, engine::MenuItem* button, PageWindow window, const std::string& tagName) {
    button->setEnabled(false);
    audioManager_->playSound("se/save.mp3");
    dataManager_->useItem(i);
    if (i == kFeverItem) {
        // The fever runs on the play screen: go there at once, the window goes with the shop.
        dataManager_->setCharaNum(0);
        FooterLayer::replaceSelectScene(kTagGame, 1.0f);
        return;
    }
    // Without content the item is already used and only the repainting is skipped; the window
    // closes either way.
    if (auto* content = getContent()) {
        if (auto* count = content->getChildByTag<engine::Label>(kTagShopItemCountItem0 - i))
            count->setString(countText(dataManager_->haveItem(i)));
        if (auto* name = content->getChildByName<engine::Label>(tagName))
            name->setString(Strings::get("shop.item.in.use"));
    }
    window.close();
}
