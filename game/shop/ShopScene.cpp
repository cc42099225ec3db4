/*
 * Builds the shop page and keeps it running. init() reads the item, grave and area catalogues,
 * then adds the header, the footer and one scroll page whose content layer receives the three
 * sections. From then on update() looks at the fever about once a second, and the back key closes
 * a running story or leaves for the play scene. The remaining helpers build the parts that the
 * section code puts in its windows: price head, done seal, section title and the refusal shown on
 * a price.
 */
#include "game/shop/ShopScene.h"
#include "game/records/ScenarioLayer.h"

#include <cstdio>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/AutoSave.h"
#include "game/app/NativeLauncher.h"
#include "game/play/FooterLayer.h"
#include "game/play/HeaderLayer.h"
#include "game/shop/ShopCatalogue.h"
#include "game/state/DataManager.h"
#include "game/ui/ScrollPage.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr const char* kShopSheet = "images/shop.plist";
constexpr const char* kShopTexture = "images/shop.png";
constexpr float kPageExtraHeight = 1880;                  // the three sections below the screen's own height
constexpr engine::Color4B kFeverOrange{180, 80, 0, 255};  // a fever's countdown, dark enough for paper
// Zero-based index into items_, so the third entry of item.plist; update() takes the name to put
// back on the label from it.
constexpr int kFeverItem = 2;
}  // namespace

std::shared_ptr<engine::Scene> ShopScene::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

std::shared_ptr<ShopScene> ShopScene::create() { return engine::make<ShopScene>(); }

// The sheet is loaded in the constructor, so its frames are registered before init() creates
// sprites by frame name; the destructor unloads it under the same plist path.
ShopScene::ShopScene() {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kShopSheet, kShopTexture);
}

ShopScene::~ShopScene() { engine::Director::instance().spriteFrames().unloadSheet(kShopSheet); }

// initForVariables() has to come first: the show methods use the sizes, the managers and the
// catalogues it fills.
bool ShopScene::init() {
    if (!initWithColor(engine::Color4B(255, 245, 230, 255))) return false;
    initForVariables();
    showHeader();
    showFooterBtn();
    showScrollView();
    if (dataManager_->isFeverNow() > 0) feverSheets_ = std::make_unique<FeverSheets>();
    scheduleUpdate();
    addChild(AutoSave::create());
    // After the ending, the review is asked on the next visit, not over the ending's last line.
    if (dataManager_->getReviewDueFlg()) {
        // Cleared before the review flag is looked at, so a due question is used up by this visit
        // whether or not the window is shown. buyGrave() sets it when the last grave is bought.
        dataManager_->setReviewDueFlg(false);
        if (dataManager_->getReviewFlg() == 0)
            runAction(
                engine::act::sequence({engine::act::delay(1.0f), engine::act::call([this] { showReviewWindow(); })}));
    }
    return true;
}

void ShopScene::initForVariables() {
    NativeLauncher::sendScreen("ShopScene");
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    dataManager_ = DataManager::getInstance();
    audioManager_ = AudioManager::getInstance();
    elapsed_ = 0;
    auto& files = engine::FileUtils::instance();
    items_ = files.getValueVectorFromFile("item.plist");
    graves_ = files.getValueVectorFromFile("grave.plist");
    areas_ = files.getValueVectorFromFile("area.plist");

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    addKeyboardListener(keys);
}

void ShopScene::showHeader() {
    auto header = HeaderLayer::create();
    if (!header) return;
    // The header's height is taken off so that it hangs from the top edge: with a visible height
    // of 960 and a header of 120 it sits 840 above the origin.
    header->setPosition(origin_.x, origin_.y + visibleSize_.height - header->getContentSize().height);
    addChild(header, kTagHeader, kTagHeader);
}

void ShopScene::showFooterBtn() {
    auto footer = FooterLayer::create();
    if (!footer) return;
    footer->showBtn(kTagExercises);
    footer->setPosition(origin_);
    addChild(footer, kTagFooter, kTagFooter);
}

void ShopScene::showScrollView() {
    const ScrollPage page = addScrollPage(this, kPageExtraHeight, kTagExercises, kTagShopScroll);
    // Set before the sections are built, because they register their buttons with cells_.
    cells_.setPage(page.view);
    showItem(page.content);
    showGrave(page.content);
    showComposite(page.content);
}

// Looked up by tag on each call; the two tags must stay the ones showScrollView() hands to
// addScrollPage(). Before the page exists the result is nullptr, so callers check it.
engine::Node* ShopScene::getContent() const {
    auto* page = getChildByTag<engine::ScrollView>(kTagShopScroll);
    return page ? page->getInnerContainer()->getChildByTag(kTagExercises) : nullptr;
}

void ShopScene::onKeyReleased(engine::KeyCode keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // A grave's story under way ends first, its music with it; the next back key leaves.
    if (auto* story = getChildByTag<ScenarioLayer>(kTagScenario)) {
        story->endScenario();
        return;
    }
    FooterLayer::replaceSelectScene(kTagGame, 0);
}

// Frame times add up until a second has passed. Starting again from 0 drops the remainder (frames
// of 0.4 s give a check every 1.2 s), which does no harm to the countdown, since the number shown
// is read from the data manager and not counted here.
void ShopScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ < 1) return;
    const int rest = dataManager_->isFeverNow();
    if (rest > 0) {
        auto* content = getContent();
        auto* label = content ? content->getChildByName<engine::Label>("fruits") : nullptr;
        if (label) {
            label->setString(Strings::format("shop.fever.left", {{"n", std::to_string(rest)}}));
            label->setTextColor(kFeverOrange);
            // At the last number the label is given its own timer to turn back into the item's
            // name one second later, because the branch for a finished fever does not touch the
            // label. The name is copied into the callback, and the size test keeps a short
            // catalogue from being read past its end.
            if (rest < 2 && static_cast<std::size_t>(kFeverItem) < items_.size()) {
                const std::string name = engine::valueAt(items_[kFeverItem].asValueMap(), "name").asString();
                label->runAction(engine::act::sequence({
                    engine::act::delay(1.0f),
                    engine::act::call([label, name] {
                        label->setString(name);
                        label->setTextColor(style::kInk);
                    }),
                }));
            }
        }
    } else {
        // Reached on every check without a fever; the call returns at once when no fever area is
        // set.
        endFeverIfOver();
    }
    elapsed_ = 0;
}

// A fever that ran out while the shop was open: the play scene is not there to tidy up.
void ShopScene::endFeverIfOver() {
    if (dataManager_->getFeverArea() == 0) return;
    dataManager_->setFeverArea(0);
    dataManager_->setFeverCutIn(0);
    feverSheets_.reset();
}

PageWindow ShopScene::openWindow(engine::Size frameSize, engine::Vec2 centre) {
    return PageWindow::open(this, frameSize, centre, {kTagWindow, kTagWindowFrame, kTagWindowClose});
}

ShopScene::PriceHead ShopScene::addPriceHead(PageWindow& window, const engine::ValueMap& entry, float pictureRise,
                                             bool coinUnderRuleMiddle) {
    // Everything hangs from the piece above it. With window.top() at 700, a picture 200 high and a
    // rise of 40, the picture's top edge is at 700 + 100 - 40 = 760 and the title's at 760 - 200 -
    // 10 = 550. A title 50 high puts the rule at 515, 15 up into the title's box, and the coin at
    // 495.
    PriceHead head;
    head.picture = window.addPicture(shop::text(entry, "image"), {0.5f, 1.0f}, {window.centre().x, 0},
                                     kTagWindowPicture);
    // The height is known only once the picture exists, so it is created at y 0 and moved here.
    head.picture->setPositionY(window.top() + head.picture->getContentSize().height * 0.5f - pictureRise);
    const auto at = head.picture->getPosition();
    auto* title = window.addText(shop::text(entry, "name"), style::kSizeBody, {0.5f, 1.0f},
                                 {at.x, at.y - head.picture->getContentSize().height - 10}, 0, kTagWindowLabel);
    head.rule = window.addPicture("line.png", {0.5f, 1.0f},
                                  {at.x, title->getPositionY() - title->getContentSize().height + 15},
                                  kTagWindowPicture);
    // Width and left edge go back to the caller, which aligns and wraps its own text to the rule.
    head.ruleWidth = head.rule->getContentSize().width;
    head.left = head.rule->getPositionX() - head.ruleWidth * 0.5f;
    const float coinDrop = (coinUnderRuleMiddle ? head.rule->getContentSize().height * 0.5f : 0.0f) + 20;
    auto* coin = window.addPicture("emoji.png", {0, 1}, {head.left, head.rule->getPositionY() - coinDrop},
                                   kTagWindowPicture);
    head.price = window.addText(
        Strings::format("unit.virtue", {{"n", DataManager::numberFormat(shop::text(entry, "price"))}}),
        style::kSizeBody, {0, 1}, {coin->getPositionX() + coin->getContentSize().width + 5, coin->getPositionY()}, 0,
        kTagWindowLabel);
    return head;
}

void ShopScene::addDoneSeal(PageWindow& window, float scale, float from) {
    auto seal = engine::Sprite::create("sumi.png");
    seal->setOpacity(127);
    seal->setPosition(window.centre());
    seal->setScale(from > 0 ? from : scale);
    if (from > 0) seal->runAction(engine::act::scaleTo(0.8f, scale));
    window.layer()->addChild(seal, kTagWindowSeal, kTagWindowSeal);
}

engine::Node* ShopScene::addSectionTitle(engine::Node* content, const char* frame, float fromTop) {
    auto title = engine::Sprite::create(frame);
    // Anchored at its bottom edge, so `fromTop` reaches down to the title's foot: content 3000
    // high and 435 give y 2565.
    title->setAnchorPoint({0.5f, 0.0f});
    title->setPosition(content->getContentSize().width * 0.5f, content->getContentSize().height - fromTop);
    content->addChild(title, kTagShopTitle, kTagShopTitle);
    return title.get();
}

// Without a label only the sound is played. The jump has no offset, so the price ends where it
// began, and the ink colour returns after the half second.
void ShopScene::showNotEnoughPoints(engine::Label* priceLabel) {
    audioManager_->playSound("se/click2.mp3");
    if (!priceLabel) return;
    priceLabel->setTextColor(style::kWarning);
    priceLabel->runAction(engine::act::sequence({
        engine::act::jumpBy(0.5f, {0, 0}, 10, 2),
        engine::act::call([priceLabel] { priceLabel->setTextColor(style::kInk); }),
    }));
}
