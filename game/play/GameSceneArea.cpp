// The area panel that slides up from the stage's left edge, its cells, and the area window
// where followers are bought and new areas unlocked.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Button.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/play/HeaderLayer.h"
#include "game/records/ScenarioLayer.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

// The parts of an open area's window that a purchase changes.
struct AreaBuyRow {
    // Indexes into buttons and costs, in the order in which addBuyRow fills them. buyFromRow uses
    // them to find the cost label that goes with the tapped count.
    static constexpr int kOne = 0, kTen = 1, kMost = 2;
    static constexpr float kRoom = 170;  // the width of a button, and of the cost under it
    int area = 0;
    engine::Label* price = nullptr;  // the next follower's price
    engine::Label* level = nullptr;  // the follower count
    engine::Node* picture = nullptr;
    // These pointers, like the labels above, own nothing: the nodes belong to the window. The
    // button callbacks share the row itself, so it must not hold owning pointers back to the
    // buttons.
    engine::MenuItemSprite* buttons[3] = {};
    engine::Label* costs[3] = {};  // under each button
};

using namespace Config;

namespace {
// The least rise of the panel, and its exact rise while the tutorial runs. The tutorial branch of
// areaOpenCloseCallback closes by this constant and not by panelLift_, so the two must stay equal
// until the tutorial is done.
constexpr float kPanelLift = 300;
constexpr float kContentHeight = 1365;
constexpr engine::Color4B kRed = style::kWarning;
constexpr engine::Color4B kAffordable{30, 110, 40, 255};
constexpr engine::Color4B kTooDear{190, 30, 30, 255};

// Late in the game a price runs to twenty figures: drawn smaller rather than spilling into the
// next cell or under the next button's price.
void fitWidth(engine::Label& label, float room) {
    // The factor comes from the content size and not from the current scale, so the function can
    // run again after each change of text. A width of 340 in a room of 170 gives 0.5; a text that
    // fits goes back to 1.
    const float width = label.getContentSize().width;
    label.setScale(width > room ? room / width : 1.0f);
}

// The pattern must hold exactly one int conversion, as in "stand%02d.png", which with 3 gives
// "stand03.png". A result longer than 95 characters is cut off.
std::string format(const char* pattern, int value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string incomeText(DataManager* dm, int area) {
    return Strings::format("unit.per.second", {{"n", DataManager::numberFormat(dm->getAreaPoint(area))}});
}

std::string priceText(DataManager* dm, int area) {
    return Strings::format(
        "unit.virtue", {{"n", DataManager::numberFormat(static_cast<unsigned long long>(dm->getAreaNumPoint(area)))}});
}

std::string pointsText(unsigned long long points) {
    return Strings::format("unit.virtue", {{"n", DataManager::numberFormat(points)}});
}

std::string followersText(DataManager* dm, int area) {
    return Strings::format("play.area.followers", {{"n", std::to_string(dm->getAreaNum(area))}});
}

std::string windowFollowersText(DataManager* dm, int area) {
    return Strings::format("play.area.window.followers", {{"n", std::to_string(dm->getAreaNum(area))}});
}

// A width of 0 leaves the line unwrapped. Only the description in showAreaWindow passes a width,
// because its length varies with the area.
std::shared_ptr<engine::Label> inkLabel(const std::string& text, float size, float width = 0) {
    auto label = engine::Label::createWithTTF(text, style::kFont, size, {width, 0});
    label->setTextColor(style::kInk);
    return label;
}

// The follower figure of a cell: how it moves shows the area's level.
std::shared_ptr<engine::Sprite> makeFigure(int level, int n, engine::Vec2 centre) {
    using namespace engine::act;
    auto frame = [n](const char* pattern) { return format(pattern, n); };
    std::shared_ptr<engine::Sprite> figure;
    // Levels 1 to 4 each have their own picture and movement. Any other level leaves the figure
    // null, which setAreaNode takes as nothing to add.
    switch (level) {
        case 1: {
            figure = engine::Sprite::create(frame("stand%02d.png"));
            figure->setScale(0.9f);
            // Anchored at the feet, so that the change of vertical scale squashes the figure from
            // above while the feet stay put. The next line lowers the position by half the
            // picture's height to make up for the anchor: with centre.y 500 and a height of 100
            // the feet stand at 460.
            figure->setAnchorPoint({0.5f, 0.0f});
            figure->setPosition(centre.x, centre.y - figure->getContentSize().height * 0.5f + 10);
            // One breath takes 1.6 seconds and ends at the scale it started from, so repeats join
            // without a jump.
            auto breathe = sequence({scaleTo(0.8f, 0.9f, 0.88f), scaleTo(0.8f, 0.9f, 0.9f)});
            // The random number of breaths is drawn once, while the action is built. A figure
            // therefore keeps the same count between its jumps in every round, and neighbours can
            // differ.
            figure->runAction(repeatForever(sequence({
                repeat(breathe, static_cast<unsigned>(engine::Random::below(8)) + 5),
                jumpBy(1.0f, {0, 0}, 20, 2),
                delay(0.3f),
                jumpBy(0.5f, {0, 0}, 30, 1),
            })));
            break;
        }
        case 2: {
            figure = engine::Sprite::create(frame("walk%02d_1.png"));
            figure->setPosition(centre);
            auto walk = engine::Animation::fromFrameNames({frame("walk%02d_1.png"), frame("walk%02d_2.png")}, 0.2f);
            figure->runAction(repeatForever(animate(walk)));
            break;
        }
        case 3: {
            figure = engine::Sprite::create(frame("burst%02d_1.png"));
            figure->setPosition(centre);
            auto burst = engine::Animation::fromFrameNames({frame("burst%02d_1.png"), frame("burst%02d_2.png")}, 0.5f,
                                                           6);
            const float firstWait = static_cast<float>(engine::Random::below(5)) + 1;
            figure->runAction(sequence({
                delay(firstWait),
                repeatForever(spawn({animate(burst), jumpBy(3.0f, {0, 0}, 15, 1)})),
            }));
            break;
        }
        case 4: {
            figure = engine::Sprite::create(frame("ghost%02d.png"));
            figure->setPosition(centre.x, centre.y + 5);
            // Drawn once per figure, so a ghost keeps one tempo for as long as it is shown.
            const float time = static_cast<float>(engine::Random::below(4)) + 3;
            figure->runAction(repeatForever(jumpBy(time, {0, 0}, 15, 1)));
            break;
        }
        default: break;
    }
    return figure;
}
}  // namespace

// Builds the panel in its closed state. The tab comes first because the backdrop and the list are
// placed from its foot. areaData must be filled by then, and the header, footer and stage are
// measured here if they exist, so a later change in their positions doesn't reach the panel.
void GameScene::showAreaLayer() {
    auto panel = engine::Layer::create();
    panel->setPosition(origin_);
    addChild(panel, kTagAreaLayer, kTagAreaLayer);
    const float stageY = mainLayer_ ? mainLayer_->getPositionY() : 0.0f;

    auto closed = engine::MenuItemImage::create("tab01.png", "tab01.png");
    auto open = engine::MenuItemImage::create("tab01off.png", "tab01off.png");
    // Index 0 is the closed picture and index 1 the open one. The toggle only shows the state; the
    // code that acts on it reads areaOpenFlag.
    auto tab = engine::MenuItemToggle::create([this](engine::MenuItem* item) { areaOpenCloseCallback(item); },
                                              {closed, open});
    tab->setName("maenToggle");
    tab->setAnchorPoint({0, 0});
    // The panel itself stands at origin_, so the origin is taken off the stage's height here. With
    // the stage at 400 and an origin of 20 the tab sits at 395 in the panel, which is 415 in the
    // scene.
    tab->setPosition(0, stageY + 15 - origin_.y);
    auto tabMenu = engine::Menu::create({tab});
    tabMenu->setPosition(0, 0);
    panel->addChild(tabMenu, kTagAreaMenu, kTagAreaMenu);

    // After the tutorial the open panel rises to the header's foot, so that two and a half
    // rows or more show above the footer; the tutorial's spotlight is placed for the first,
    // lower rise.
    panelLift_ = kPanelLift;
    if (dataManager_->isTutorialDone() && header_) {
        const float tabTop = origin_.y + tab->getPositionY() + tab->getContentSize().height;
        // A header at 900 over a tab top at 500 gives a rise of 400; at 700 it would give 200, and
        // the minimum of 300 holds. Rounding down keeps the rise whole, so the cast to int for
        // showBoudingBoxSprite loses nothing.
        panelLift_ = std::max(kPanelLift, std::floor(header_->getPositionY() - tabTop));
    }

    // The backdrop, repeated downwards as far as the risen panel shows.
    auto backdrop = engine::Sprite::create("tab02.jpg");
    backdrop->setAnchorPoint({0, 1});
    backdrop->setPosition(0, tab->getPositionY());
    const float backHeight = backdrop->getContentSize().height;
    panel->addChild(backdrop, kTagAreaBack, kTagAreaBack);
    // Once the panel has risen, its local height -panelLift_ lies where its origin was before, so
    // the copies must reach down to there. With the tab at 395, a picture 300 high and a rise of
    // 300, copies start at 95 and -205 and the loop ends at -505. The test of backHeight prevents
    // an endless loop on a picture without height.
    for (float bottom = tab->getPositionY() - backHeight; backHeight > 0 && bottom > -panelLift_;
         bottom -= backHeight) {
        auto more = engine::Sprite::create("tab02.jpg");
        more->setAnchorPoint({0, 1});
        more->setPosition(0, bottom);
        panel->addChild(more, kTagAreaBack, kTagAreaBack);
    }

    // The list's bottom runs behind the footer's buttons: room below the last row lets every
    // row scroll up into sight above them.
    const float listBottom = 45;
    // The 45 follows from the numbers used for the scroll view below: its top is at the tab's foot
    // less 25 and its height is the foot less 70. For a foot at 395 that is 370 less 325. Changing
    // one of these offsets means changing the others.
    const float belowFooter = footerButtonsTop() - origin_.y - listBottom;
    auto content = engine::Layer::create();
    // Without footer buttons, footerButtonsTop returns origin_.y and the difference is -45; the
    // clamp turns that into no extra room instead of a shortened list.
    content->setContentSize({panel->getContentSize().width, kContentHeight + std::max(0.0f, belowFooter)});
    auto scroll = engine::ScrollView::create({content->getContentSize().width, backdrop->getPositionY() - 70});
    // The top edge is the fixed one, so a taller view grows downwards. areaOpenCloseCallback
    // relies on this: the panel rises by the lift, the view grows by the same amount, and its
    // lower edge stays where it was on the screen.
    scroll->setAnchorPoint({0, 1});
    scroll->setInnerContainerSize(content->getContentSize());
    scroll->addContent(content, kTagAreaContent, kTagAreaContent);
    scroll->setBounceEnabled(false);
    scroll->setInertiaEnabled(false);  // a drag ends where the finger lets go
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setPosition(tab->getPositionX(), tab->getPositionY() - 25);
    scroll->jumpToTop();
    panel->addChild(scroll, kTagAreaScroll, kTagAreaScroll);
    // Must be set, with the content already inside, before the cells are built: showAreaPrice ends
    // in refreshAreaCell, which finds the content through this pointer and gives up while it is
    // null. The panel owns the view.
    areaScrollView_ = scroll.get();

    // The index of the highest open area, not a count: areas up to and including it are open, and
    // the next one is the one that can be unlocked.
    const int unlocked = dataManager_->getUnlockArea();
    const auto contentSize = content->getContentSize();
    for (std::size_t index = 0; index < areaData.size(); ++index) {
        const int i = static_cast<int>(index);
        const auto& entry = areaData[index].asValueMap();
        const auto& backImage = engine::valueAt(entry, "back_image").asString();
        auto cell = engine::Sprite::create(i > unlocked ? std::string("base00.png") : backImage);
        cell->setAnchorPoint({0, 1});
        // Two columns, filled row by row from the top. Area 3 in a content 640 wide lands in the
        // right column at x 330, one cell height plus 10 below the first row.
        cell->setPosition(static_cast<float>(i % 2) * contentSize.width * 0.5f + 10,
                          contentSize.height - static_cast<float>(i / 2) * (cell->getContentSize().height + 10));
        // Tags count down from the one for area 0, so area i is found at the base tag less i. The
        // prices, counts, incomes and plus buttons follow the same scheme, and the tag also serves
        // as the drawing order.
        content->addChild(cell, kTagAreaCellArea0 - i, kTagAreaCellArea0 - i);
        if (i <= unlocked) setAreaNode(content.get(), cell.get(), engine::valueAt(entry, "name").asString(), i);
        // One area further than the line above: the next area to unlock shows its price although
        // it has no name, count or figure yet.
        if (i <= unlocked + 1) showAreaPrice(content.get(), i);

        auto plus = engine::Button::create("plus.png", "plus.png", "plus.png");
        const auto plusSize = plus->getContentSize();
        plus->setPosition(cell->getPositionX() + cell->getContentSize().width - plusSize.width * 0.5f,
                          cell->getPositionY() - plusSize.height * 0.5f);
        // Touches also pass on to the list, so a drag can start on a plus. That is why the
        // listener has to tell a tap from a drag itself.
        plus->setSwallowTouches(false);
        // The closed panel's strip is a preview: its "+" would sit under the footer's buttons.
        plus->setVisible(false);
        // The listener outlives this loop, so it carries its own copy of the entry and not a
        // reference into areaData.
        auto entryCopy = entry;
        plus->addTouchEventListener([this, i, entryCopy](engine::Button* button, engine::Button::TouchEvent event) {
            if (event == engine::Button::TouchEvent::Began) {
                scrollStartY = areaScrollView_->getInnerContainerPosition().y;
            } else if (event == engine::Button::TouchEvent::Ended) {
                // Compares the list's position at touch down with the one at release. Less than 5
                // units of scrolling still counts as a tap.
                const float moved = std::fabs(scrollStartY - areaScrollView_->getInnerContainerPosition().y);
                // The node that showBoudingBoxSprite provides marks where taps count. While there
                // is none, no plus opens a window.
                auto* hitBox = getChildByTag(kTagHitBox);
                // Only a "+" in the visible part of the list opens, and only when not dragged.
                if (moved < 5 && hitBox &&
                    button->getWorldBoundingBox().intersectsRect(hitBox->getWorldBoundingBox())) {
                    audioManager_->playSound("se/click.mp3");
                    showAreaWindow(i, entryCopy);
                }
            }
        });
        content->addChild(plus, kTagAreaPlusArea0 - i, kTagAreaPlusArea0 - i);
    }
}

float GameScene::footerButtonsTop() const {
    float top = origin_.y;
    auto* menu = footer_ ? footer_->getChildByTag(kTagFooterMenu) : nullptr;
    if (!menu) return top;
    for (const auto& item : menu->getChildren()) top = std::max(top, item->getWorldBoundingBox().getMaxY());
    return top;
}

// Adds what only an open area shows. It runs once per cell, either when the panel is built or when
// buyFollower unlocks the area; it doesn't look for existing labels, so a second call would double
// them. The labels are children of the content, not of the cell, because refreshAreaCell looks
// them up there by tag.
void GameScene::setAreaNode(engine::Node* content, engine::Node* cell, const std::string& name, int i) {
    const auto cellPos = cell->getPosition();
    const auto cellSize = cell->getContentSize();
    const engine::Color4B heading = style::kHeading;

    auto nameLabel = engine::Label::createWithTTF(name, style::kFont, style::kSizeSmall);
    nameLabel->setTextColor(heading);
    nameLabel->setAnchorPoint({0, 1});
    nameLabel->setPosition(cellPos.x + 25, cellPos.y - 7);
    content->addChild(nameLabel, kTagAreaName, kTagAreaName);

    auto count = engine::Label::createWithTTF(followersText(dataManager_, i), style::kFont, style::kSizeSmall);
    count->setTextColor(heading);
    count->setAnchorPoint({0, 1});
    count->setPosition(nameLabel->getPositionX(), nameLabel->getPositionY() - nameLabel->getContentSize().height - 8);
    content->addChild(count, kTagAreaCountArea0 - i, kTagAreaCountArea0 - i);

    auto income = engine::Label::createWithTTF(incomeText(dataManager_, i), style::kFont, style::kSizeSmall);
    income->setAnchorPoint({1, 0});
    income->setPosition(cellPos.x + cellSize.width - 8, cellPos.y - cellSize.height);
    content->addChild(income, kTagAreaIncomeArea0 - i, kTagAreaIncomeArea0 - i);

    // The cell hangs from its top left corner, so its middle lies half a width to the right and
    // half a height down.
    const engine::Vec2 centre(cellPos.x + cellSize.width * 0.5f, cellPos.y - cellSize.height * 0.5f);
    // Picture numbers start at 1, so area 0 uses the files numbered 01. The movement is chosen
    // from the level at this moment; refreshAreaCell updates texts and leaves the figure alone.
    if (auto figure = makeFigure(dataManager_->getAreaLv(i), i + 1, centre))
        content->addChild(figure, kTagAreaFigure, kTagAreaFigure);

    auto effect = engine::ParticleSystem::create("area_texture.plist");
    effect->setScale(0.8f);
    effect->setAutoRemoveOnFinish(true);
    // Measured from the cell's own corner, unlike the nodes above, because the effect is the
    // cell's child.
    effect->setPosition(cellSize.width * 0.5f, cellSize.height * 0.5f - 50);
    cell->addChild(effect);
}

// Does nothing if the area has no cell or already has a price, so callers needn't check. It
// creates an empty label and leaves text, colour and final place to refreshAreaCell.
void GameScene::showAreaPrice(engine::Node* content, int i) {
    auto* cell = content->getChildByTag(kTagAreaCellArea0 - i);
    if (!cell || content->getChildByTag(kTagAreaPriceArea0 - i)) return;
    auto price = engine::Label::createWithTTF("", style::kFont, style::kSizeSmall);
    price->enableOutline({255, 250, 240, 235}, 3);  // readable over the cell's picture
    price->setAnchorPoint({0, 1});
    price->setPosition(cell->getPositionX() + 25, cell->getPositionY() - 12);
    content->addChild(price, kTagAreaPriceArea0 - i, kTagAreaPriceArea0 - i);
    refreshAreaCell(i);
}

// Labels that don't exist are passed over, so it can be called for an area that has only a price
// or nothing at all. It decides open or locked from the data, so an unlock must be stored before
// the call.
void GameScene::refreshAreaCell(int i) {
    auto* content = areaScrollView_ ? areaScrollView_->getInnerContainer()->getChildByTag(kTagAreaContent) : nullptr;
    if (!content) return;
    // Sets the text only if it differs, which spares the label a needless rebuild, and returns the
    // label or null.
    auto setText = [content](int tag, const std::string& text) {
        auto* label = content->getChildByTag<engine::Label>(tag);
        if (label && label->getString() != text) label->setString(text);
        return label;
    };
    const bool open = i <= dataManager_->getUnlockArea();
    if (open) {
        setText(kTagAreaCountArea0 - i, followersText(dataManager_, i));
        setText(kTagAreaIncomeArea0 - i, incomeText(dataManager_, i));
    }
    std::string text;
    bool affordable = false;
    if (open) {
        text = Strings::format("play.area.price.next", {{"n", priceText(dataManager_, i)}});
        // At 1000 followers the price stays in the "too dear" colour however many points the
        // player holds.
        affordable = dataManager_->getAreaNum(i) < 1000 &&
                     dataManager_->getCurrentPoint() >= dataManager_->getAreaNumPoint(i);
    } else if (i == 2 && dataManager_->getMainLv() < 1) {
        // The third area names its condition instead of a price until the first grave upgrade.
        // affordable stays false, so the text keeps the warning colour even for a rich player.
        text = Strings::get("play.area.price.grave");
    } else {
        text = Strings::format("play.area.price.unlock", {{"n", priceText(dataManager_, i)}});
        affordable = dataManager_->getCurrentPoint() >= dataManager_->getAreaNumPoint(i);
    }
    auto* price = setText(kTagAreaPriceArea0 - i, text);
    if (!price) return;
    price->setTextColor(affordable ? kAffordable : kTooDear);
    // Under the follower count once the area is open.
    if (auto* count = content->getChildByTag(kTagAreaCountArea0 - i))
        price->setPosition(count->getPositionX(), count->getPositionY() - count->getContentSize().height - 8);
    // Comes after the move above, because the room runs from the label's left edge to 10 short of
    // the cell's right edge. A cell at 10 with a width of 300 and a label at 35 leave 265.
    if (auto* cell = content->getChildByTag(kTagAreaCellArea0 - i))
        fitWidth(*price, cell->getPositionX() + cell->getContentSize().width - price->getPositionX() - 10);
}

void GameScene::areaOpenCloseCallback(engine::MenuItem* sender) {
    audioManager_->playSound("se/click.mp3");
    // Passes the state before the switch: 0 when the panel is about to open, 1 when it is about to
    // close. Moving this call below the change of areaOpenFlag would reverse its meaning.
    mainLayer_->enableBtn(areaOpenFlag);
    auto* panel = getChildByTag(kTagAreaLayer);
    if (!panel) return;
    // Read once, before showTutorial can move the tutorial on, so that both tests for step 4 below
    // agree.
    const int tutorial = dataManager_->getTutorialState();
    using namespace engine::act;
    auto resizeView = [this](float by) {
        const auto size = areaScrollView_->getViewSize();
        areaScrollView_->setViewSize({size.width, size.height + by});
    };

    const float lift = panelLift_;
    auto showPluses = [this](bool shown) {
        auto* content = areaScrollView_->getInnerContainer()->getChildByTag(kTagAreaContent);
        // The open areas and the next one to unlock; areas beyond that get no plus.
        const int reachable = dataManager_->getUnlockArea() + 1;
        for (int i = 0; content && i < static_cast<int>(areaData.size()); ++i)
            if (auto* plus = content->getChildByTag(kTagAreaPlusArea0 - i)) plus->setVisible(shown && i <= reachable);
    };
    if (areaOpenFlag == 0) {
        if (tutorial == 4) showTutorial();
        areaOpenFlag = 1;
        showPluses(true);
        // The view grows before the panel moves, so the list is already filled in while it slides
        // up. Closing goes the other way round and shrinks the view only after the slide, or a
        // bare strip would show during it.
        resizeView(lift);
        showBoudingBoxSprite(static_cast<int>(lift));
        if (tutorial == 4) panel->runAction(sequence({moveBy(0.3f, {0, lift}), delay(3.0f)}));
        else panel->runAction(moveBy(0.3f, {0, lift}));
        return;
    }

    areaOpenFlag = 0;
    // Ordinary closing. Hiding the plus buttons, shrinking the view and resetting the hit box all
    // wait in the callback until the slide has ended.
    if (tutorial >= 20) {
        panel->runAction(sequence({
            moveBy(0.3f, {0, -lift}),
            call([this, lift, showPluses] {
                showPluses(false);
                const auto size = areaScrollView_->getViewSize();
                areaScrollView_->setViewSize({visibleSize_.width, size.height - lift});
                // The strip that peeks out of the closed panel shows the player's first areas.
                areaScrollView_->jumpToTop();
                showBoudingBoxSprite(0);
            }),
        }));
    } else if (tutorial == 5) {
        // The tutorial's own, quicker closing. It removes the hit box entirely, so a plus can't
        // open a window until a hit box exists again.
        panel->runAction(sequence({
            moveBy(0.1f, {0, -kPanelLift}),
            call([this, showPluses] {
                showPluses(false);
                const auto size = areaScrollView_->getViewSize();
                areaScrollView_->setViewSize({visibleSize_.width, size.height - kPanelLift});
                removeChildByTag(kTagHitBox);
            }),
        }));
        auto* menu = panel->getChildByTag(kTagAreaMenu);
        // Puts the tab back to its closed picture explicitly, so the picture is right even if this
        // call did not come from a tap on the tab.
        if (auto* toggle = menu ? menu->getChildByName<engine::MenuItemToggle>("maenToggle") : nullptr)
            toggle->setSelectedIndex(0);
    }
}

// Opens one of three windows for area i: a notice without a button, the row of three buy buttons,
// or the single unlocking button. The nodes are stacked downwards, each placed from the one above,
// so a taller picture pushes the texts down; only the buttons are tied to the frame.
void GameScene::showAreaWindow(int i, const engine::ValueMap& entry) {
    const bool locked = i > dataManager_->getUnlockArea();
    auto dimmer = SmallLayer::createWindow();
    if (!dimmer) return;
    addChild(dimmer, kTagWindow, kTagWindow);

    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({570, 600});
    frame->setPosition(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f);
    dimmer->addChild(frame, kTagWindowFrame, kTagWindowFrame);
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    std::string popImage = engine::valueAt(entry, "pop_image").asString();
    // The entry's picture name holds "{n}" as a slot: a name like "x_{n}.png" becomes "x_2.png" at
    // level 2 and "x_1off.png" while the area is locked.
    strReplace(popImage, "{n}", locked ? std::string("1off") : std::to_string(dataManager_->getAreaLv(i)));
    auto picture = engine::Sprite::create(popImage);
    picture->setAnchorPoint({0.5f, 1.0f});
    // The picture's top edge lies 160 above the frame's, so it sticks out over the window.
    picture->setPosition(framePos.x, framePos.y + frameSize.height * 0.5f + 160);
    dimmer->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto name = inkLabel(engine::valueAt(entry, "name").asString(), 30);
    name->setAnchorPoint({0.5f, 1.0f});
    name->setPosition(picture->getPositionX(), picture->getPositionY() - picture->getContentSize().height - 10);
    dimmer->addChild(name, kTagWindowLabel, kTagWindowLabel);

    auto line = engine::Sprite::create("line.png");
    line->setAnchorPoint({0.5f, 1.0f});
    line->setPosition(picture->getPositionX(), name->getPositionY() - name->getContentSize().height + 15);
    dimmer->addChild(line, kTagWindowPicture, kTagWindowPicture);
    const auto lineSize = line->getContentSize();

    auto emoji = engine::Sprite::create("emoji.png");
    emoji->setAnchorPoint({0, 1});
    emoji->setPosition(line->getPositionX() - lineSize.width * 0.5f,
                       line->getPositionY() - lineSize.height * 0.5f - 20);
    dimmer->addChild(emoji, kTagWindowPicture, kTagWindowPicture);

    auto price = inkLabel(priceText(dataManager_, i), 30);
    price->setAnchorPoint({0, 1});
    price->setPosition(emoji->getPositionX() + emoji->getContentSize().width + 5, emoji->getPositionY());
    dimmer->addChild(price, kTagWindowLabel, kTagWindowLabel);

    auto level = inkLabel(windowFollowersText(dataManager_, i), 30);
    level->setAnchorPoint({0, 1});
    level->setPosition(emoji->getPositionX(), emoji->getPositionY() - emoji->getContentSize().height - 10);
    dimmer->addChild(level, kTagWindowLabel, kTagWindowLabel);

    const auto& details = engine::valueAt(entry, "0").asValueMap();
    auto description = inkLabel(engine::valueAt(details, "descript").asString(), 26, lineSize.width);
    description->setAnchorPoint({0, 1});
    description->setPosition(level->getPositionX(), level->getPositionY() - level->getContentSize().height - 15);
    dimmer->addChild(description, kTagWindowLabel, kTagWindowLabel);

    // The buttons keep their place whatever the description's length.
    const engine::Vec2 buttonPos(line->getPositionX(), framePos.y - frameSize.height * 0.5f + 150);
    // Tested before the locked state, because this area is locked too and would otherwise get the
    // unlocking button. The condition is the same as in refreshAreaCell and has to change together
    // with it.
    if (i == 2 && dataManager_->getMainLv() < 1) {
        // The third area waits for the first grave upgrade.
        auto notice = engine::Label::createWithTTF(Strings::get("area.locked.grave"), style::kFont, style::kSizeBody,
                                                   {lineSize.width, 0}, engine::TextHAlignment::Center);
        notice->setTextColor(kRed);
        notice->setAnchorPoint({0.5f, 1.0f});
        notice->setPosition(buttonPos);
        dimmer->addChild(notice, kTagWindowLabel, kTagWindowLabel);
    } else if (!locked) {
        // The area level, which the shop raises, beside the follower count.
        auto areaLevel = inkLabel(
            Strings::format("play.area.window.level", {{"n", std::to_string(dataManager_->getAreaLv(i))}}), 30);
        areaLevel->setAnchorPoint({1, 1});
        areaLevel->setPosition(line->getPositionX() + lineSize.width * 0.5f, level->getPositionY());
        dimmer->addChild(areaLevel, kTagWindowLabel, kTagWindowLabel);
        addBuyRow(dimmer.get(), i, buttonPos, price.get(), level.get(), picture.get());
    } else {
        // Plain pointers are enough for the callback: the labels, the picture and the button
        // belong to the same window and go with it.
        auto* priceLabel = price.get();
        auto* levelLabel = level.get();
        auto* pictureSprite = picture.get();
        auto button = makeMenuButton("b_believer01.png",
                                     [this, i, entry, priceLabel, levelLabel, pictureSprite](engine::MenuItem* item) {
                                         buyFollower(i, entry, item, priceLabel, levelLabel, pictureSprite);
                                     });
        button->setAnchorPoint({0.5f, 1.0f});
        button->setPosition(buttonPos);
        button->setEnabled(true);
        button->setTag(kTagWindowOk);  // so that scripts can reach it
        auto menu = engine::Menu::create({button});
        menu->setPosition(0, 0);
        dimmer->addChild(menu, kTagWindowOk, kTagWindowOk);
    }

    // The window owns the menu, the menu the button and the button this callback. Capturing the
    // shared pointer would close that circle and keep the window alive after it is removed.
    auto* window = dimmer.get();
    auto close = makeMenuButton("return.png", [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
    close->setPosition(framePos.x + frameSize.width * 0.5f - 20, framePos.y + frameSize.height * 0.5f - 20);
    auto closeMenu = engine::Menu::create({close});
    closeMenu->setPosition(0, 0);
    dimmer->addChild(closeMenu, kTagWindowClose, kTagWindowClose);
}

// Builds the three buttons around one shared row, which their callbacks keep alive. The labels
// passed in must belong to the same window, since the row holds them only by pointer.
void GameScene::addBuyRow(engine::Node* window, int i, engine::Vec2 centre, engine::Label* price, engine::Label* level,
                          engine::Node* picture) {
    auto row = std::make_shared<AreaBuyRow>();
    row->area = i;
    row->price = price;
    row->level = level;
    row->picture = picture;
    constexpr const char* kPictures[] = {"b_buy01.png", "b_buy10.png", "b_buymax.png"};
    constexpr int kCounts[] = {1, 10, 0};  // 0: as many as affordable
    constexpr float kStep = AreaBuyRow::kRoom + 10;
    std::vector<std::shared_ptr<engine::MenuItem>> items;
    for (int k = 0; k < 3; ++k) {
        const int count = kCounts[k];
        auto button = makeMenuButton(kPictures[k], [this, row, count](engine::MenuItem*) { buyFromRow(row, count); });
        button->setAnchorPoint({0.5f, 1.0f});
        // The middle button sits on the centre and the others 180 to either side: 170 for the
        // button and a gap of 10.
        const float x = centre.x + static_cast<float>(k - 1) * kStep;
        button->setPosition(x, centre.y);
        if (k == 0) button->setTag(kTagWindowOk);  // the single buy, reached by scripts as before
        auto cost = inkLabel("", style::kSizeSmall);
        cost->setAnchorPoint({0.5f, 1.0f});
        cost->setPosition(x, centre.y - button->getContentSize().height - 6);
        window->addChild(cost, kTagWindowLabel, kTagWindowLabel);
        row->buttons[k] = button.get();
        row->costs[k] = cost.get();
        items.push_back(button);
    }
    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    window->addChild(menu, kTagWindowOk, kTagWindowOk);
    // Comes last, when all three buttons and costs are in the row, because it gives them their
    // first text, colour and look.
    refreshBuyRow(*row);
}

// Recomputes the whole row from the player's current points, so it serves both after a purchase
// and after a refusal. It doesn't touch the colour of the row's price label.
void GameScene::refreshBuyRow(const AreaBuyRow& row) const {
    const int i = row.area;
    const int affordable = dataManager_->getAffordableAreaNum(i);
    // With nothing affordable the third price is asked for zero followers, but it isn't shown: the
    // text below is then replaced by the one for none.
    const unsigned long long prices[3] = {dataManager_->getAreaBulkPoint(i, 1), dataManager_->getAreaBulkPoint(i, 10),
                                          dataManager_->getAreaBulkPoint(i, affordable)};
    // With 7 affordable, the single buy and the largest buy are on and the ten is off.
    const bool can[3] = {affordable >= 1, affordable >= 10, affordable >= 1};
    for (int k = 0; k < 3; ++k) {
        std::string text = pointsText(prices[k]);
        if (k == AreaBuyRow::kMost)
            text = affordable > 0 ? Strings::format("play.area.buy.most", {{"count", std::to_string(affordable)},
                                                                           {"n", pointsText(prices[k])}})
                                  : Strings::get("play.area.buy.none");
        if (row.costs[k]) {
            row.costs[k]->setString(text);
            row.costs[k]->setTextColor(can[k] ? style::kInk : kTooDear);
            fitWidth(*row.costs[k], AreaBuyRow::kRoom);
        }
        // A button that looks disabled may still be tapped; buyFromRow checks the points itself
        // and answers with the refusal.
        if (row.buttons[k]) showAsDisabled(*row.buttons[k], !can[k]);
    }
    if (row.price) row.price->setString(priceText(dataManager_, i));
    if (row.level) row.level->setString(windowFollowersText(dataManager_, i));
}

// Buys the full count or nothing: ten with only 7 affordable is refused and not cut down to 7. The
// affordable number is worked out anew here, since points may have changed since the row was last
// drawn.
void GameScene::buyFromRow(const std::shared_ptr<AreaBuyRow>& row, int count) {
    const int i = row->area;
    const int affordable = dataManager_->getAffordableAreaNum(i);
    const int wanted = count > 0 ? count : affordable;
    using namespace engine::act;
    // The first test catches the largest buy with nothing affordable, where wanted is 0 and the
    // second test would let it through.
    if (wanted < 1 || affordable < wanted) {
        // Too dear: the price says so and nothing changes.
        audioManager_->playSound("se/click2.mp3");
        const int k = count == 1 ? AreaBuyRow::kOne : count == 10 ? AreaBuyRow::kTen : AreaBuyRow::kMost;
        for (engine::Label* label : {row->price, row->costs[k]}) {
            // A label that is still hopping is left alone, so quick repeated taps don't pile up
            // jumps on it.
            if (!label || label->getNumberOfRunningActions() != 0) continue;
            label->setTextColor(kRed);
            // The price gets its ink colour back by hand because refreshBuyRow doesn't set it; the
            // cost's colour comes from the refresh, which leaves it in the "too dear" colour if
            // that still applies.
            label->runAction(sequence({jumpBy(0.5f, {0, 0}, 10, 2), call([this, row] {
                                           if (row->price) row->price->setTextColor(style::kInk);
                                           refreshBuyRow(*row);
                                       })}));
        }
        return;
    }
    const int before = dataManager_->getAreaNum(i);
    if (dataManager_->buyAreaNum(i, wanted) < 1) return;
    audioManager_->playSound("se/save.mp3");
    // Compares before and after, because a bulk purchase can step over the mark: 15 followers plus
    // 10 make 25 and never equal 20.
    if (before < 20 && dataManager_->getAreaNum(i) >= 20) newNotice(kTagExercises);
    refreshAreaCell(i);
    refreshBuyRow(*row);
    if (row->picture) row->picture->runAction(jumpBy(0.1f, {0, 0}, 30, 1));
}

void GameScene::buyFollower(int i, const engine::ValueMap& entry, engine::MenuItem* button, engine::Label* price,
                            engine::Label* level, engine::Node* picture) {
    // Read before addAreaNum, since the next follower's price depends on the count. This value is
    // what gets paid.
    const auto cost = static_cast<unsigned long long>(dataManager_->getAreaNumPoint(i));
    using namespace engine::act;

    if (static_cast<unsigned long long>(dataManager_->getCurrentPoint()) < cost) {
        audioManager_->playSound("se/click2.mp3");
        if (price) {
            price->setTextColor(kRed);
            price->runAction(
                sequence({jumpBy(0.5f, {0, 0}, 10, 2), call([price] { price->setTextColor(style::kInk); })}));
        }
        return;
    }

    // Remembered before setAreaUnlock changes the answer; the rest of the method still has to know
    // that this purchase was the unlocking one. The button is switched off so that a second tap
    // can't buy again.
    const bool locked = i > dataManager_->getUnlockArea();
    if (locked) button->setEnabled(false);
    audioManager_->playSound("se/save.mp3");
    dataManager_->usePoint(cost);
    dataManager_->addAreaNum(i);
    // Equality is enough here, as this path adds followers singly and can't step over the mark.
    if (dataManager_->getAreaNum(i) == 20) newNotice(kTagExercises);

    auto* content = areaScrollView_ ? areaScrollView_->getInnerContainer()->getChildByTag(kTagAreaContent) : nullptr;
    if (locked) {
        auto& frames = engine::Director::instance().spriteFrames();
        // Sheets are numbered from 1. Unlocking area 2 loads shop_area03 for itself and area04 for
        // the area after it, so the next area's pictures are ready one step ahead. Index 9 has no
        // next sheet.
        const std::string shopSheet = format("images/shop_area%02d.", i + 1);
        frames.addSpriteFramesWithFile(shopSheet + "plist", shopSheet + "png");
        if (i < 9) {
            const std::string nextSheet = format("images/area%02d.", i + 2);
            frames.addSpriteFramesWithFile(nextSheet + "plist", nextSheet + "png");
        }
        // Has to come before the refreshes below, which read the unlocked index to choose between
        // the open and the locked texts.
        dataManager_->setAreaUnlock(i);
        if (content) {
            // Tags count down, so this is the plus of area i + 1, which has just come within
            // reach.
            if (auto* nextPlus = content->getChildByTag(kTagAreaPlusArea0 - 1 - i)) nextPlus->setVisible(true);
            if (auto* cell = content->getChildByTag<engine::Sprite>(kTagAreaCellArea0 - i)) {
                // Swaps the locked cover for the area's own picture, then adds the labels a locked
                // cell lacks. The count label must exist before refreshAreaCell runs, which moves
                // the price beneath it.
                cell->setSpriteFrame(engine::valueAt(entry, "back_image").asString());
                setAreaNode(content, cell, engine::valueAt(entry, "name").asString(), i);
            }
        }
        if (dataManager_->isTutorialDone()) {
            // Area 0 opens in the tutorial; every later area tells its episode.
            if (i >= 1) {
                // Episodes are numbered from 0 and begin with area 1, so area 1 tells episode 0.
                dataManager_->setStoryDate(i - 1);
                ScenarioLayer::play(this, i - 1, []() -> engine::NodePtr { return HeaderLayer::createShowingOnly(); });
            }
            newNotice(kTagExercises);
        }
        if (content && i < 9) showAreaPrice(content, i + 1);
        refreshAreaCell(i);
    } else if (content) {
        refreshAreaCell(i);
        // Only for an area that was already open, where the window stays; after an unlock the
        // window is removed instead.
        if (picture) picture->runAction(jumpBy(0.1f, {0, 0}, 30, 1));
    }

    if (!dataManager_->isTutorialDone()) showTutorial();
    else dataManager_->save();

    // The labels belong to the window, so they are updated before the last line takes it away.
    // That removal has to stay last: price, level, picture and the callback's copy of entry may
    // all go with the window.
    if (price) price->setString(priceText(dataManager_, i));
    if (level) level->setString(windowFollowersText(dataManager_, i));
    if (locked) removeChildByTag(kTagWindow);
}
