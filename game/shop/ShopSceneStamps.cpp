// The shop's third section: one row of four level stamps per follower area, and the level
// window where the next stamp (area level) is bought.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/action/Action.h"
#include "engine/base/Check.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopScene.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"
#include "game/ui/MenuButton.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
// Width and height of one area's row. The height is also the distance between rows, so the rows
// touch without a gap.
constexpr float kRowWidth = 570;
constexpr float kRowHeight = 185;
// The tag helpers below step by a literal 4 per area. With more stamps than that, the tags of
// neighbouring areas would collide.
constexpr int kStamps = 4;
constexpr std::size_t kAreas = 10;

// Area and stamp count from 0, the picture files from 1. Area 0 with k 2 gives "syuin01_3off.png"
// while it is the next one to buy, and "syuin01_3.png" once it is owned.
std::string stampFrame(int area, int k, bool next) {
    char name[48];
    std::snprintf(name, sizeof name, next ? "syuin%02d_%doff.png" : "syuin%02d_%d.png", area + 1, k + 1);
    return name;
}

using shop::numbered;
using shop::text;

// Stamps are stored under the keys "0" to "3". A missing or malformed one yields the shared empty
// map, which is static so that the returned reference stays valid; otherwise the reference points
// into area and lasts as long as that does.
const engine::ValueMap& stampEntry(const engine::ValueMap& area, int k) {
    static const engine::ValueMap none;
    const auto& value = engine::valueAt(area, std::to_string(k));
    return value.getType() == engine::Value::Type::Map ? value.asValueMap() : none;
}

// Gives each stamp its own tag, counting down: area 2, stamp 1 is 4 * 2 + 1 = 9 below the first.
// showComposite sets the tags and buyAreaLv looks them up.
int stampTag(int area, int k) { return kTagShopStampArea0 - 4 * area - k; }
int stampButtonTag(int area, int k) { return kTagShopStampButtonArea0 - 4 * area - k; }

// The lock is a child of the stamp, laid from its lower left corner, so it moves and goes with it.
void addStampLock(engine::Node* stamp, int k) {
    auto lock = engine::Sprite::create(numbered("syuin_lock%d.png", k + 1));
    lock->setAnchorPoint({0, 0});
    lock->setPosition(0, 0);
    stamp->addChild(lock, kTagShopStampLock, kTagShopStampLock);
}
}  // namespace

// Followers area `area` still lacks before stamp k may be bought (1 or more: locked). Stamp k
// raises the area to level k + 1, and the follower requirements are kept by level.
int ShopScene::stampFollowerShortfall(int area, int k) const { return dataManager_->getRestTapAreaLv(area, k + 1); }

// Draws the rows from the stored area levels. The stamps and their buttons are children of
// content, not of the row, because buyAreaLv searches content for them.
void ShopScene::showComposite(engine::Node* content) {
    const auto size = content->getContentSize();
    auto* title = addSectionTitle(content, "title_lvup.png", 990);

    std::size_t areas = areas_.size();
    if (!ENGINE_CHECK(areas <= kAreas, "area.plist lists more areas than the game has")) areas = kAreas;
    for (std::size_t index = 0; index < areas; ++index) {
        const int a = static_cast<int>(index);
        // An invisible sprite without a picture: it only gives the row a size and a centre from
        // which the stamps are placed.
        auto row = engine::Sprite::create();
        row->setTextureRect({0, 0, kRowWidth, kRowHeight});
        row->setOpacity(0);
        row->setPosition(size.width * 0.5f, title->getPositionY() - kRowHeight * 0.5f - 10 - a * kRowHeight);
        content->addChild(row, kTagShopAreaRow, kTagShopAreaRow);

        const int lv = dataManager_->getAreaLv(a);
        float offset = 0;
        for (int k = 0; k < kStamps; ++k) {
            std::string frame = numbered("syuin00_%d.png", k + 1);
            // The level equals the number of stamps owned. At level 2, stamps 0 and 1 are owned, 2
            // is next and 3 stays closed; at level 4 all are owned and none is next. At level 0
            // the area is not open, so even stamp 0 shows the blank picture.
            const bool openable = lv > 0 && k <= lv;
            if (openable) frame = stampFrame(a, k, k == lv);
            auto stamp = engine::Sprite::create(frame);
            const float width = stamp->getContentSize().width;
            stamp->setPosition(row->getPositionX() - kRowWidth * 0.5f + offset + width * 0.5f, row->getPositionY());
            // Stamps stand edge to edge, with the running offset cut to a whole number: widths of
            // 142.5 would start at 0, 142 and 284.
            offset = static_cast<float>(static_cast<int>(offset + width));
            // Only the next stamp can carry a lock. Owned ones are past their requirement, and
            // later ones show the blank picture.
            if (openable && k == lv && stampFollowerShortfall(a, k) > 0) addStampLock(stamp.get(), k);
            content->addChild(stamp, stampTag(a, k), stampTag(a, k));
            cells_.addButton(content, *stamp, stampButtonTag(a, k), openable, [this, a, k] { showAreaLvWindow(a, k); });
        }
    }
}

// Opens the window for one stamp in one of three states: owned, short of followers, or for sale.
// Indices outside the rows and stamps drawn by showComposite are ignored.
void ShopScene::showAreaLvWindow(int area, int k) {
    if (area < 0 || static_cast<std::size_t>(area) >= std::min(areas_.size(), kAreas) || k < 0 || k >= kStamps) return;
    const auto& areaEntry = areas_[static_cast<std::size_t>(area)].asValueMap();
    const auto& stamp = stampEntry(areaEntry, k);
    const std::string areaName = text(areaEntry, "name");
    const bool owned = dataManager_->getAreaLv(area) > k;
    PageWindow window = openWindow({530, 600}, {visibleSize_.width * 0.5f, visibleSize_.height * 0.5f + 20});
    if (!window.valid()) return;

    const PriceHead head = addPriceHead(window, stamp, 20, true);
    auto* rule = head.rule;
    auto* price = head.price;
    const float ruleWidth = head.ruleWidth;
    const float left = head.left;

    // An owned stamp's own words already name its multiplier; one still to buy says what it brings
    // (words that stay true once it is bought in this window).
    std::string description = text(stamp, "descript");
    // Stamp 0 keeps its own words even before it is bought. For the others the number is that of
    // the level the stamp leads to, so k 1 asks for level 2.
    if (k >= 1 && !owned)
        description = Strings::format("stamp.gain",
                                      {{"area", areaName}, {"n", std::to_string(dataManager_->getAreaLevelPt(k + 1))}});
    auto* body = window.addText(description, 26, {0, 1},
                                {left, price->getPositionY() - price->getContentSize().height - 20}, ruleWidth,
                                kTagWindowLabel);
    // Lower edge of the description, from which the picture, message or button of all three states
    // hangs.
    const float below = body->getPositionY() - body->getContentSize().height;

    // The lowest part of the window, which shrinkTo fits the frame to. Each branch has to set it,
    // since it is dereferenced below.
    const engine::Node* last = nullptr;
    const int rest = stampFollowerShortfall(area, k);
    if (owned) {
        addDoneSeal(window, 0.8f);
        last = window.addPicture("b_purification03.png", {0.5f, 1.0f}, {rule->getPositionX(), below - 10},
                                 kTagWindowOk);
    } else if (rest >= 1) {
        auto* message = window.addText(Strings::format("stamp.locked",
                                                       {{"area", areaName}, {"n", std::to_string(rest)}}),
                                       26, {0.5f, 1.0f}, {rule->getPositionX(), below - 10}, ruleWidth, kTagWindowOk);
        message->setTextColor(style::kWarning);
        last = message;
    } else {
        const unsigned long long cost = shop::price(stamp);
        // The finished picture waits, invisible, exactly where the buy button stands; buyAreaLv
        // finds it by its tag and shows it when the button goes.
        auto* done = window.addPicture("b_purification03.png", {0.5f, 1.0f}, {rule->getPositionX(), below - 20},
                                       kTagWindowHidden);
        done->setVisible(false);
        // The cost is fixed when the window opens, so the amount checked and the amount charged
        // are the same.
        auto buy = makeMenuButton("b_purification01.png", [this, area, k, cost, price, window](engine::MenuItem* item) {
            buyAreaLv(area, k, cost, item, price, window);
        });
        buy->setAnchorPoint({0.5f, 1.0f});
        buy->setPosition(rule->getPositionX(), below - 20);
        buy->setTag(kTagWindowOk);
        auto menu = engine::Menu::create({buy});
        menu->setPosition(0, 0);
        window.layer()->addChild(menu, kTagWindowOk, kTagWindowOk);
        // The pointer outlives the local buy, because the menu added to the window still holds the
        // button.
        last = buy.get();
    }
    window.shrinkTo(*last);
    window.addCloseButton();
}

// Checks the points, stores the purchase, then repaints the window and the page behind it. With
// too few points nothing is changed and the buy button stays usable; points equal to the price are
// enough.
void ShopScene::buyAreaLv(int area, int k, unsigned long long price, engine::MenuItem* button,
                          engine::Label* priceLabel, PageWindow window) {
    if (dataManager_->getCurrentPoint() < price) {
        showNotEnoughPoints(priceLabel);
        return;
    }
    if (window.layer()->getChildByTag(kTagWindowSeal)) return;  // bought already
    button->setEnabled(false);
    audioManager_->playSound("se/save.mp3");
    dataManager_->addAreaLv(area);
    dataManager_->usePoint(price);

    // The tag is looked up among the layer's own children, so this removes the whole menu and the
    // buy button in it.
    window.layer()->removeChildByTag(kTagWindowOk);
    if (auto* done = window.layer()->getChildByTag(kTagWindowHidden)) done->setVisible(true);
    addDoneSeal(window, 0.8f, 2.0f);

    // The purchase is already stored by now; without content only the page's pictures stay as they
    // were.
    auto* content = getContent();
    if (!content) return;
    if (auto* stamp = content->getChildByTag<engine::Sprite>(stampTag(area, k)))
        stamp->setSpriteFrame(stampFrame(area, k, false));
    // The last stamp has no successor to open.
    if (k + 1 >= kStamps) return;
    // The following stamp changes from the blank picture to the "next" one, and is locked if the
    // area still lacks followers for it. This gives the same look showComposite would draw at the
    // new level.
    if (auto* next = content->getChildByTag<engine::Sprite>(stampTag(area, k + 1))) {
        next->setSpriteFrame(stampFrame(area, k + 1, true));
        if (stampFollowerShortfall(area, k + 1) >= 1) addStampLock(next, k + 1);
    }
    // showComposite has already made this button, with its callback, for the closed stamp; it only
    // has to be shown.
    if (auto* nextButton = content->getChildByTag(stampButtonTag(area, k + 1))) nextButton->setVisible(true);
}
