// The shop's second section: the ten graves in rows of four, and the grave window where the
// next grave is bought (a rank-up) or an owned one chosen for the stage.
#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/play/HeaderLayer.h"
#include "game/records/ScenarioLayer.h"
#include "game/shop/ShopCatalogue.h"
#include "game/shop/ShopScene.h"
#include "game/state/DataManager.h"
#include "game/ui/MenuButton.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr engine::Color4B kRed = style::kWarning;
constexpr int kGraveCount = 10;
// Graves count from 0 in the code, while the picture names count from 1: index 9 is grave10.
constexpr int kLastGrave = kGraveCount - 1;
constexpr std::size_t kAreaCount = 10;

using shop::numbered;

// The lock is a child of the icon, placed at its lower left corner, so it moves with the icon.
void addIconLock(engine::Node* icon) {
    auto lock = engine::Sprite::create("grave_icon_lock.png");
    lock->setAnchorPoint({0, 0});
    lock->setPosition(0, 0);
    icon->addChild(lock, kTagWindowPicture, kTagWindowPicture);
}

engine::Menu* addButtonMenu(engine::Node* parent, const std::shared_ptr<engine::MenuItem>& item,
                            engine::Vec2 position) {
    // Anchored at the middle of its top edge, so `position` is where the button begins and it
    // grows downwards. The menu itself stays at 0,0, which keeps the position in the parent's
    // coordinates.
    item->setAnchorPoint({0.5f, 1.0f});
    item->setPosition(position);
    item->setTag(kTagWindowOk);
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    parent->addChild(menu, kTagWindowOk, kTagWindowOk);
    return menu.get();
}
}  // namespace

// Taps on the wooden fish still wanted before grave g can be bought (0 or less: enough).
int ShopScene::graveTapShortfall(int g) const {
    const long long wanted = dataManager_->getMainUnlockTapNum(g);
    const unsigned long long taped = dataManager_->getTotalTaped();
    // Capped while still unsigned: a huge count cast straight to a signed type could turn negative
    // and look like missing taps. With 1000 wanted, 300 taps give 700 and 1200 taps give -200.
    const long long done = taped > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<long long>(taped);
    return static_cast<int>(std::clamp<long long>(wanted - done, INT_MIN, INT_MAX));
}

void ShopScene::showGrave(engine::Node* content) {
    const auto size = content->getContentSize();
    auto* title = addSectionTitle(content, "title_rankup.png", 435);

    auto note = engine::Label::createWithTTF(Strings::get("shop.grave.note"), style::kFont, 24);
    note->setTextColor(style::kInk);
    note->setAnchorPoint({0.5f, 0.0f});
    note->setPosition(title->getPositionX(), title->getPositionY() - note->getContentSize().height);
    content->addChild(note, kTagShopTitle, kTagShopTitle);

    // Leaves a margin of 30 on both sides; the columns below divide this width in whole numbers.
    const int w = static_cast<int>(size.width - 60);
    const int level = dataManager_->getMainLv();
    for (int g = 0; g < kGraveCount; ++g) {
        // Three states: owned up to the main level, the next one with its second picture, and the
        // unknown icon for those beyond. At level 2, graves 0 to 2 are owned and grave 3 shows
        // grave04_icon02.jpg.
        std::string frame = "unknown_icon.jpg";
        if (g <= level) frame = numbered("grave%02d_icon01.jpg", g + 1);
        else if (g == level + 1) frame = numbered("grave%02d_icon02.jpg", g + 1);
        auto icon = engine::Sprite::create(frame);
        const auto iconSize = icon->getContentSize();
        // Four columns, each icon in the middle of its own. For a width of 640, w is 580, so grave
        // 5 (row 1, column 1) gets x = 145 + 72 + 30 = 247, and y one icon height plus 10 below
        // the first row.
        icon->setPosition(static_cast<float>((g % 4) * (w / 4) + (w / 8) + 30),
                          note->getPositionY() - iconSize.height * 0.5f - 10 -
                              static_cast<float>(g / 4) * (iconSize.height + 10));
        if (g == level + 1 && graveTapShortfall(g) > 0) addIconLock(icon.get());
        // Tags count down from the first grave's, and buyGrave() and showNextGraveIcon() find
        // icons and buttons with the same subtraction.
        content->addChild(icon, kTagShopGraveIconGrave0 - g, kTagShopGraveIconGrave0 - g);
        // Graves beyond the next one get their button too, but switched off; showNextGraveIcon()
        // turns it on when their turn comes.
        cells_.addButton(content, *icon, kTagShopGraveButtonGrave0 - g, g <= level + 1,
                         [this, g] { showGraveWindow(g); });
    }
}

void ShopScene::showGraveWindow(int g) {
    // The catalogue may hold fewer entries than there are icons, so both limits are tested before
    // the entry is read.
    if (g < 0 || g >= kGraveCount || static_cast<std::size_t>(g) >= graves_.size()) return;
    const auto& entry = graves_[static_cast<std::size_t>(g)].asValueMap();
    PageWindow window = openWindow({530, 600}, {visibleSize_.width * 0.5f, visibleSize_.height * 0.5f + 20});
    if (!window.valid()) return;

    const PriceHead head = addPriceHead(window, entry, 40, false);
    const float ruleWidth = head.ruleWidth;
    auto* rule = head.rule;
    auto* price = head.price;
    auto* description = window.addText(shop::text(entry, "descript"), 26, {0, 1},
                                       {head.left, price->getPositionY() - price->getContentSize().height - 10},
                                       ruleWidth, kTagWindowLabel);
    // Lower edge of the wrapped description; whatever follows is placed from here, so a longer
    // text pushes it down.
    const float below = description->getPositionY() - description->getContentSize().height;
    const engine::Vec2 buttonAt{rule->getPositionX(), below - 10};

    const engine::Node* last = nullptr;
    const int shortfall = graveTapShortfall(g);
    std::string message;
    // The last grave asks for ten entries in the area unlock list first, and that message wins
    // over the one about taps.
    if (g == kLastGrave && dataManager_->getAreaUnlockNum().size() < kAreaCount) {
        message = Strings::get("shop.grave.locked.areas");
    } else if (shortfall > 0) {
        message = Strings::format("shop.grave.locked.taps", {{"n", std::to_string(shortfall)}});
    }
    // A message takes the place of the button, so a locked grave offers nothing to press.
    if (!message.empty()) {
        auto label = engine::Label::createWithTTF(message, style::kFont, 27, {ruleWidth, 0},
                                                  engine::TextHAlignment::Center);
        label->setTextColor(kRed);
        label->setAnchorPoint({0.5f, 1.0f});
        label->setPosition(rule->getPositionX(), below - 30);
        window.layer()->addChild(label, kTagWindowOk, kTagWindowOk);
        last = label.get();
    } else if (dataManager_->getMainLv() < g) {
        // A price that cannot be read comes back as ULLONG_MAX, which keeps the grave out of reach
        // instead of making it free.
        const unsigned long long cost = shop::price(entry);
        // The callback runs after this method has returned, so it holds copies of the cost and the
        // window and no reference to the entry.
        auto buy = makeMenuButton("b_extend01.png", [this, g, cost, price, window](engine::MenuItem* item) {
            buyGrave(g, cost, item, price, window);
        });
        addButtonMenu(window.layer(), buy, buttonAt);
        last = buy.get();
    } else {
        addDoneSeal(window, 0.7f);
        if (dataManager_->getMainGrave() == g) {
            // The grave already on the stage gets a plain picture where the others have a button.
            auto* inUse = window.addPicture("b_extend03.png", {0.5f, 1.0f}, buttonAt, kTagWindowOk);
            last = inUse;
        } else {
            auto change = makeMenuButton("b_change01.png",
                                         [this, g, window](engine::MenuItem* item) { changeGrave(g, item, window); });
            addButtonMenu(window.layer(), change, buttonAt);
            last = change.get();
        }
    }
    // The frame is cut to the lowest piece, and the close button is added after that, once the
    // frame has its final size.
    if (last) window.shrinkTo(*last);
    window.addCloseButton();
}

void ShopScene::buyGrave(int g, unsigned long long price, engine::MenuItem* button, engine::Label* priceLabel,
                         PageWindow window) {
    // Tested before anything changes, so a refused purchase leaves the button usable and the data
    // untouched. Points equal to the price are enough.
    if (dataManager_->getCurrentPoint() < price) {
        showNotEnoughPoints(priceLabel);
        return;
    }
    // Switched off before paying, so a second tap cannot buy again.
    button->setEnabled(false);
    audioManager_->playSound("se/save.mp3");
    dataManager_->usePoint(price);
    dataManager_->addMainLv();

    addDoneSeal(window, 0.8f, 2.0f);

    // Must follow addMainLv(), as the number comes from the new level: buying grave 3 raises the
    // level to 3 and gives 11, the same episode playGraveStory() starts.
    dataManager_->setStoryDate(dataManager_->getMainLv() + 8);
    // Graves 4 and 7 ask for a review once their story is over; the ending is let be, and the
    // question waits for the next visit to the shop.
    std::function<void()> afterStory;
    // Indices 3, 6 and 9 are graves 4, 7 and 10. For the other graves, and once the review flag is
    // no longer 0, afterStory stays empty and nothing follows the story.
    if ((g == 3 || g == 6 || g == 9) && dataManager_->getReviewFlg() == 0) {
        if (g == kLastGrave) dataManager_->setReviewDueFlg(true);
        else
            afterStory = [this] {
                runAction(engine::act::sequence(
                    {engine::act::delay(0.5f), engine::act::call([this] { showReviewWindow(); })}));
            };
    }
    playGraveStory(g, std::move(afterStory));
    // Saved once the points, the level, the story date and the review mark have all been set, so
    // they are stored together.
    dataManager_->save();

    if (auto* content = getContent()) {
        if (auto* icon = content->getChildByTag<engine::Sprite>(kTagShopGraveIconGrave0 - g))
            icon->setSpriteFrame(numbered("grave%02d_icon01.jpg", g + 1));
        // The last grave has no successor; index 10 would have neither icon nor button.
        if (g < kLastGrave) showNextGraveIcon(content, g + 1);
    }
    // Closed last, since the button and the price label used above belong to this window.
    window.close();
}

void ShopScene::showNextGraveIcon(engine::Node* content, int g) {
    // The pattern ends in a dot so both endings can be added: g = 4 gives images/grave05.plist and
    // images/grave05.png. The sheet is loaded before the icon is switched to its new frame.
    const std::string sheet = numbered("images/grave%02d.", g + 1);
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(sheet + "plist", sheet + "png");
    if (auto* icon = content->getChildByTag<engine::Sprite>(kTagShopGraveIconGrave0 - g)) {
        icon->setSpriteFrame(numbered("grave%02d_icon02.jpg", g + 1));
        if (graveTapShortfall(g) > 0) addIconLock(icon);
    }
    // showGrave() built this button switched off, because the grave was two steps ahead then.
    if (auto* button = content->getChildByTag<engine::Button>(kTagShopGraveButtonGrave0 - g)) {
        button->setEnabled(true);
        button->setVisible(true);
    }
}

void ShopScene::changeGrave(int g, engine::MenuItem* button, PageWindow window) {
    button->setEnabled(false);
    audioManager_->playSound("se/save.mp3");
    // Only the choice of grave changes here; no points are spent and the main level stays.
    dataManager_->setMainGrave(g);
    dataManager_->save();
    window.close();
}

void ShopScene::playGraveStory(int g, std::function<void()> onEnd) {
    // Grave g is bought, so the main level is g and the episode g + 8. Over the shop (z-order and tag kTagScenario), with a points bar that only shows: the
    // shop's own header already pays the income.
    ScenarioLayer::play(
        this, dataManager_->getMainLv() + 8, []() -> engine::NodePtr { return HeaderLayer::createShowingOnly(); },
        std::move(onEnd));
}
