/*
 * Builds the records page in one pass from init(): screen size, singletons and listeners first,
 * then the header, the footer and the scrolling page, and last the reward window if a reward is
 * waiting. The statistics hang from one another downwards, so the order in which they are made is
 * also their layout. A story replay is laid over the page as a child layer and found again by its
 * tag, which is how the back key chooses between ending the replay and leaving the screen. The
 * constructor loads the record sheet and the destructor unloads it, so its pictures last as long
 * as the screen does.
 */
#include "game/records/RecordScene.h"

#include <cstdlib>

#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/AutoSave.h"
#include "game/app/NativeLauncher.h"
#include "game/records/ScenarioLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/PageWindow.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {

constexpr const char* kRecordSheet = "images/record.plist";
constexpr const char* kRecordTexture = "images/record.png";
constexpr float kPageExtraHeight = 900;  // the three sections below the screen's own height

struct Rank {
    int lowestScore;
    const char* title;  // a key of the strings table
};
// Sorted from the highest score down, because rankTitle() stops at the first row whose lowest
// score is reached. A score of 17 fails 35, 30 and 20 and stops at 15, which gives
// "record.rank.4".
constexpr Rank kRanks[] = {
    {35, "record.rank.7"}, {30, "record.rank.6"}, {20, "record.rank.5"}, {15, "record.rank.4"},
    {10, "record.rank.3"}, {5, "record.rank.2"},  {0, "record.rank.1"},
};

// The tag doubles as the drawing order. The parent owns the label, so the returned pointer is good
// only while the label remains its child.
engine::Label* addInkLabel(engine::Node* parent, const std::string& text, float size, engine::Vec2 anchor,
                           engine::Vec2 position, int tag) {
    auto label = engine::Label::createWithTTF(text, style::kFont, size);
    label->setTextColor(style::kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent->addChild(label, tag, tag);
    return label.get();
}

}  // namespace

std::shared_ptr<engine::Scene> RecordScene::createScene(Chrome chrome) {
    auto scene = engine::Scene::create();
    // When the layer cannot be made the scene is still returned, just without it.
    if (auto layer = create(std::move(chrome))) scene->addChild(layer);
    return scene;
}

std::shared_ptr<RecordScene> RecordScene::create(Chrome chrome) {
    auto layer = std::make_shared<RecordScene>();
    // Has to be stored before init(), which already calls the header and footer factories.
    layer->chrome_ = std::move(chrome);
    if (!layer->init()) return nullptr;
    return layer;
}

RecordScene::RecordScene() {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kRecordSheet, kRecordTexture);
}

RecordScene::~RecordScene() { engine::Director::instance().spriteFrames().unloadSheet(kRecordSheet); }

bool RecordScene::init() {
    if (!initWithColor(style::kPaper)) return false;
    // Goes first: the steps below read the screen size and dataManager_ that it sets.
    initForVariables();
    showHeader();
    showFooterBtn();
    showScrollView();
    // Two sources of a reward: the list of pending ones, and the older single slot, which holds -1
    // when empty. Kind 0 is a real reward, hence >= 0.
    if (!dataManager_->getPendingRewards().empty() || dataManager_->getLastGetFlower() >= 0) showFlowerGetWindow();
    addChild(AutoSave::create());
    return true;
}

void RecordScene::initForVariables() {
    NativeLauncher::sendScreen("RecordScene");
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    originX_ = director.getVisibleOrigin().x;
    originY_ = director.getVisibleOrigin().y;
    dataManager_ = DataManager::getInstance();
    audioManager_ = AudioManager::getInstance();
    totalPointLabel_ = nullptr;
    maxPointLabel_ = nullptr;
    touchStartY_ = 0;

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    addKeyboardListener(keys);

    // Notes where the page stood when a finger came down, before any button takes the touch,
    // so that the episode titles open only on a tap, not at the end of a scroll.
    auto touches = engine::EventListenerTouch::create();
    touches->onTouchBegan = [this](engine::Touch*) {
        touchStartY_ = pageY();
        // Leaves the touch unclaimed, so the buttons and the scrolling still receive it.
        return false;
    };
    addTouchListener(touches, -2);
}

void RecordScene::onKeyReleased(engine::KeyCode keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // A replay under way ends first, its music with it; the next back key leaves.
    if (auto* story = getChildByTag<ScenarioLayer>(kTagScenario)) {
        story->endScenario();
        return;
    }
    // The parts of Chrome may be left unset; here and in the header and footer an empty function
    // is passed over.
    if (chrome_.back) chrome_.back();
}

void RecordScene::showHeader() {
    auto header = chrome_.header ? chrome_.header() : nullptr;
    if (!header) return;
    // The header is placed by its lower edge: the top of the visible area less its own height.
    header->setPosition(originX_, originY_ + visibleSize_.height - header->getContentSize().height);
    addChild(header, kTagHeader, kTagHeader);
}

void RecordScene::showFooterBtn() {
    auto footer = chrome_.footer ? chrome_.footer() : nullptr;
    if (!footer) return;
    footer->setPosition(originX_, originY_);
    addChild(footer, kTagFooter, kTagFooter);
}

void RecordScene::showScrollView() {
    const ScrollPage page = addScrollPage(this, kPageExtraHeight, kTagSutra, kTagRecordScroll);
    page_ = page.view;
    // Before the sections are filled, since showAchivement() adds its buttons through cells_.
    cells_.setPage(page.view);
    showRecord(page.content);
    showAchivement(page.content);
    showStory(page.content);
}

// Gives 0 until the page exists. Only the difference between two readings counts: with a slop of
// 5, a page at -300 on touch and -304 on release was tapped, at -310 it was scrolled.
float RecordScene::pageY() const { return page_ ? page_->getInnerContainerPosition().y : 0.0f; }

engine::Node* RecordScene::addSectionTitle(engine::Node* content, const char* frame, float belowTop) {
    auto title = engine::Sprite::create(frame);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(content->getContentSize().width / 2, content->getContentSize().height - belowTop);
    content->addChild(title, kTagRecordTitle, kTagRecordTitle);
    return title.get();
}

const std::string& RecordScene::rankTitle(int score) {
    for (const auto& rank : kRanks)
        if (score >= rank.lowestScore) return Strings::get(rank.title);
    // Reached only by a score below zero, as the last row asks for 0; it gets the lowest rank as
    // well.
    return Strings::get(kRanks[std::size(kRanks) - 1].title);
}

// Each label stands on its lower edge, so a label's place is the previous one's y less its own
// height. The height is known only once the text is set, which is why labels are made at y 0 and
// moved afterwards.
void RecordScene::showRecord(engine::Node* content) {
    auto* title = addSectionTitle(content, "title_data.png", 170);

    auto* rank = addInkLabel(content, rankTitle(dataManager_->getAchivementNum()), 40, {0, 0}, {30, 0}, kTagRecordStat);
    rank->setPositionY(title->getPositionY() - rank->getContentSize().height);

    auto* dm = dataManager_;
    // The order matters beyond the layout: the loop below keeps the value labels of rows 0 and 1
    // as the total and the maximum.
    const std::pair<const char*, std::string> rows[] = {
        {"record.stat.total", Strings::format("unit.virtue", {{"n", DataManager::numberFormat(dm->getTotalPoint())}})},
        {"record.stat.max", Strings::format("unit.virtue", {{"n", DataManager::numberFormat(dm->getMaxPoint())}})},
        {"record.stat.taps", Strings::format("unit.taps", {{"n", DataManager::numberFormat(dm->getTotalTaped())}})},
        {"record.stat.ascensions",
         Strings::format("unit.times", {{"n", DataManager::numberFormat(dm->getTotalAscension())}})},
        {"record.stat.guards", Strings::format("unit.times", {{"n", DataManager::numberFormat(dm->getTotalGuard())}})},
        {"record.stat.since", DataManager::getFormatDate(dm->getStartGameDate())},
    };
    engine::Node* previous = rank;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        auto* caption = addInkLabel(content, Strings::get(rows[i].first), 24, {0, 0}, {previous->getPositionX(), 0},
                                    kTagRecordStat);
        caption->setPositionY(previous->getPositionY() - caption->getContentSize().height);
        // Anchored at its right edge, so numbers of different lengths end in one column, 30 points
        // from the screen's side.
        auto* value = addInkLabel(content, rows[i].second, 24, {1, 0},
                                  {visibleSize_.width - 30, caption->getPositionY()}, kTagRecordStat);
        if (i == 0) totalPointLabel_ = value;
        if (i == 1) maxPointLabel_ = value;
        previous = caption;
    }
}

// The tag comes from the achievement's own plist entry, and the statistic is read when its window
// opens. It is returned as plain digits without separators, because the caller both parses it and
// formats it. An unknown tag gives an empty text.
std::string RecordScene::getAchivementData(int tag) const {
    auto* dm = dataManager_;
    switch (tag) {
        case achievement::kBestStreak: return std::to_string(dm->getMaxTaped());
        case achievement::kTotalTaps: return std::to_string(dm->getTotalTaped());
        // The number of upgrades, which is what the grave achievement counts (its first level
        // comes with the second upgrade), not the number of the grave.
        case achievement::kGraveLevel: return std::to_string(dm->getMainLv());
        case achievement::kAreasOpen: return std::to_string(dm->getAreaUnlockNum().size());
        case achievement::kFullAreas: return std::to_string(dm->getAreaNumOverNum(100));
        case achievement::kTopLevelAreas: return std::to_string(dm->getAreaLvOverNum());
        case achievement::kCollections: return std::to_string(dm->getTotalBonus());
        case achievement::kFevers: return std::to_string(dm->getTotalFever());
        case achievement::kRobbersDriven: return std::to_string(dm->getTotalGuard());
        case achievement::kBestCollection: return std::to_string(dm->getTapMaxPoint());
        case achievement::kVirtueHeld: return std::to_string(dm->getCurrentPoint());
        case achievement::kCounterStop: return std::to_string(dm->getMaxPointFlg());
        // The same figure that picks the rank title in showRecord().
        case achievement::kEveryAchievement: return std::to_string(dm->getAchivementNum());
        default: return "";
    }
}

// The factory is passed without a move, so it is still there for the next replay. No end callback
// is given: when the layer removes itself the page beneath simply shows again.
void RecordScene::showScenario(int episode) { ScenarioLayer::play(this, episode, chrome_.storyHeader); }

// The achievement windows and the reward window share these tags; showFlowerGetWindow() relies on
// kTagWindowClose to find the close button and change what it does. Callers check valid() before
// using the result.
PageWindow RecordScene::openWindow(engine::Size frameSize, engine::Vec2 centre) {
    return PageWindow::open(this, frameSize, centre, {kTagWindow, kTagWindowFrame, kTagWindowClose});
}
