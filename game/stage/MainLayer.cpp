/*
 * Builds the stage around the grave: background, side buttons, offerings, walking souls and the
 * reward movie button. init reads the grave's record first, because the name plate and the height
 * of the offerings depend on it. Children are told apart by tag, and the methods that add fever
 * fruits, flower, incense, candle or a soul return early when theirs is already there. Souls keep
 * moving through actions whose last step starts the next walk. The layer is the reward movie's
 * delegate from construction to destruction, and a movie is offered only while a delegate is
 * registered.
 */
#include "game/stage/MainLayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/stage/SoulWalk.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"
#include "game/ui/MenuButton.h"
#include "game/ui/NamePlate.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {

int intAt(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asInt(); }

// The key under which the delegate is registered, looked up and detached; all three must use the
// same id.
const std::string& movieAppId() { return NativeLauncher::getServiceSettings().movieRewardAppId; }
}  // namespace

// The registration holds a plain pointer to this layer, which is why the destructor has to take it
// back.
MainLayer::MainLayer() { Adfurikun::ADFMovieReward::setDelegate(movieAppId().c_str(), this); }

MainLayer::~MainLayer() {
    // A new stage registers itself before the old one goes: only detach our own registration.
    const auto& appId = movieAppId();
    if (Adfurikun::ADFMovieReward::getDelegate(appId.c_str()) == this)
        Adfurikun::ADFMovieReward::detachDelegate(appId.c_str());
    // The screen was left before the reward window came: the reward is kept, and the away
    // points need no longer wait for a window that will not come.
    if (rewardWindowDue_ && dataManager_) dataManager_->setAdMovieItemFlg(0);
}

// A prepared movie is not enough: without a registered delegate there would be nobody to receive
// its result.
bool MainLayer::isMovieRewardReady() {
    const auto& appId = movieAppId();
    return Adfurikun::ADFMovieReward::getDelegate(appId.c_str()) != nullptr &&
           Adfurikun::ADFMovieReward::isPrepared(appId.c_str());
}

// Gives the reason why no movie can be played now, or an empty string when one can. The lasting
// reason comes first, then the waiting time, then a movie still being prepared. Without a host the
// first test is skipped.
std::string MainLayer::movieRewardWait() {
    auto* host = NativeLauncher::getHost();
    if (host && !host->canEverPlayMovieReward()) return Strings::get("movie.bubble.none");
    const auto left = DataManager::getInstance()->getAdMovieTime() - engine::Clock::now();
    // Divides by 60 and adds one, so the text never says 0: 59 left gives 1, 60 gives 2 and 125
    // gives 3.
    if (left > 0) return Strings::format("movie.bubble.wait", {{"n", std::to_string(left / 60 + 1)}});
    if (!isMovieRewardReady()) return Strings::get("movie.bubble.preparing");
    return {};
}

// The order matters: the record comes before whatever reads it, the background before the layer's
// size, and the size and grave sprite before the buttons and offerings placed from them.
bool MainLayer::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    audioManager_ = AudioManager::getInstance();
    dataManager_ = DataManager::getInstance();
    movieItemId = 0;
    shutterFlg = true;

    const auto graves = engine::FileUtils::instance().getValueVectorFromFile("grave_main.plist");
    const int grave = dataManager_->getMainGrave();
    if (grave >= 0 && static_cast<std::size_t>(grave) < graves.size())
        graveRecord = graves[static_cast<std::size_t>(grave)].asValueMap();
    else if (!graves.empty()) graveRecord = graves.front().asValueMap();  // an unknown grave shows the first one
    const std::string backImage = engine::valueAt(graveRecord, "back_image").asString();

    std::shared_ptr<engine::Sprite> background;
    if (dataManager_->isFeverNow() != 0) {
        holdFeverSheets();
        background = engine::Sprite::create("scene_fever.jpg");
        addFeverShine(background.get(), {getContentSize().width * 0.5f, getContentSize().height * 0.5f + 30});
    } else {
        background = engine::Sprite::create(backImage);
    }
    // Named after the grave's own picture even while the fever picture is shown, so the name still
    // tells which background belongs to this grave.
    background->setName(backImage);
    // The stage is as tall as its background, which may differ from the screen. The side buttons,
    // the movie button and the offerings are placed from this size.
    setContentSize({visibleSize_.width, background->getContentSize().height});
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background, kTagStageBack, kTagStageBack);

    auto graveSprite = engine::Sprite::create(engine::valueAt(graveRecord, "image").asString());
    graveSprite->setAnchorPoint({0, 0});
    graveSprite->setPosition(0, 0);
    addChild(graveSprite, kTagGrave, kTagGrave);

    setSettingName(audioManager_->getFormName());
    showSetting();
    showScreenShot();
    showFlower();
    showSotoba();

    auto picture = engine::Sprite::create("movie_ad.png");
    const auto pictureSize = picture->getContentSize();
    const engine::Vec2 moviePos(getContentSize().width - pictureSize.width * 0.5f - 30, pictureSize.height * 0.5f + 30);
    picture->setPosition(moviePos);
    addChild(picture, kTagMovieAdPicture, kTagMovieAdPicture);
    // Until the tutorial is over only the plain picture stands here. Afterwards a menu with the
    // same picture lies over it at the same position and takes the taps.
    if (dataManager_->isTutorialDone()) {
        auto button = engine::MenuItemImage::create("movie_ad.png", "movie_ad.png",
                                                    [this](engine::MenuItem* item) { movieAdCallback(item); });
        button->setTag(kTagMovieAdButton);
        auto menu = makeItemSizedMenu(button, moviePos);
        addChild(menu, kTagMovieAdMenu, kTagMovieAdMenu);
    }
    return true;
}

// The shine is a child of the background, so it goes when the background is removed.
void MainLayer::addFeverShine(engine::Sprite* background, engine::Vec2 at) {
    auto shine = engine::Sprite::create("shine.png");
    shine->setPosition(at);
    shine->setBlendMode(engine::BlendMode::Screen);  // lightens the background as a screen blend
    // Half grey dims the shine, so the screen blend lightens the background less than the full
    // picture would.
    shine->setColor({127, 127, 127});
    // Half a turn in 3 seconds, repeated without end: one full turn takes 6 seconds.
    shine->runAction(engine::act::repeatForever(engine::act::rotateBy(3.0f, 180)));
    background->addChild(shine, kTagFeverShine, kTagFeverShine);
}

void MainLayer::setSettingName(const std::string& name) { addNamePlate(this, name, graveRecord, 0); }

// Makes a one-button menu flush with the stage's right edge, offset below its top. On a stage 1000
// high, a button 80 high with offset 130 is centred at 830. An inactive button is greyed and
// disabled, and its callback is dropped, so it cannot be brought to life later by enabling it.
std::shared_ptr<engine::Menu> MainLayer::makeStageButton(const std::string& frame, float offset, bool active,
                                                         engine::MenuItem::Callback callback) {
    std::shared_ptr<engine::MenuItem> item;
    if (active) {
        item = makeMenuButton(frame, std::move(callback));
    } else {
        auto shut = engine::MenuItemSprite::create(engine::Sprite::create(frame), nullptr);
        shut->setEnabled(false);
        showAsDisabled(*shut, true);
        item = shut;
    }
    const auto size = item->getContentSize();
    return makeItemSizedMenu(item, {getContentSize().width - size.width * 0.5f,
                                    getContentSize().height - size.height * 0.5f - offset});
}

// The one side button that works during the tutorial as well; share and flowers wait for its end.
void MainLayer::showSetting() {
    auto menu = makeStageButton("b_setting.png", 130, true, [this](engine::MenuItem*) {
        audioManager_->playSound("se/click.mp3");
        showSettingWindow();
    });
    addChild(menu, kTagSettingMenu, kTagSettingMenu);
}

void MainLayer::showScreenShot() {
    const bool active = dataManager_->isTutorialDone();
    auto menu = makeStageButton("b_share.png", 210, active, [this](engine::MenuItem* item) { shareCallback(item); });
    addChild(menu, kTagShareMenu, kTagShareMenu);
}

void MainLayer::showFlower() {
    const bool active = dataManager_->isTutorialDone();
    auto menu = makeStageButton("b_flower.png", 290, active, [this](engine::MenuItem*) {
        audioManager_->playSound("se/click.mp3");
        showFlowerWindow();
    });
    addChild(menu, kTagFlowerMenu, kTagFlowerMenu);
}

// Opens the side buttons for 1 and shuts them for any other value. The menu's state and the
// button's look are set separately: with 1 during the tutorial the share and flower menus are
// enabled, yet their buttons were built disabled and stay grey.
void MainLayer::enableBtn(int enable) {
    const bool tutorialDone = dataManager_->isTutorialDone();
    for (int tag : {kTagShareMenu, kTagSettingMenu, kTagFlowerMenu}) {
        auto* menu = getChildByTag<engine::Menu>(tag);
        if (!menu) continue;
        menu->setEnabled(enable == 1);
        // Share and flowers stay shut until the tutorial is over; a shut button looks it.
        const bool shut = enable != 1 || (tag != kTagSettingMenu && !tutorialDone);
        // Each of these menus holds a single button as its first child; an empty menu or another
        // kind of item is left as it looks.
        if (auto* item = menu->getChildren().empty()
                             ? nullptr
                             : dynamic_cast<engine::MenuItemSprite*>(menu->getChildren()[0].get()))
            showAsDisabled(*item, shut);
    }
}

namespace {
// Offerings stand on the ledge in front of the grave, on its centre line.
std::shared_ptr<engine::Sprite> makeOffering(engine::Node* stage, const std::string& frame, float y) {
    // Falls back to the middle of the stage when there is no grave. The grave is anchored at its
    // left edge, so half its width is added to reach its centre.
    float x = stage->getContentSize().width * 0.5f;
    if (auto* grave = stage->getChildByTag(kTagGrave)) x = grave->getPositionX() + grave->getContentSize().width * 0.5f;
    auto sprite = engine::Sprite::create(frame);
    // Anchored at the foot, so y is the height the offering stands on, whatever the picture's
    // size.
    sprite->setAnchorPoint({0.5f, 0.0f});
    sprite->setPosition(x, y);
    return sprite;
}

// The incense and candle flicker between two frames, 2 s each, for ever.
void flicker(engine::Sprite* sprite, const std::string& first, const std::string& second) {
    auto animation = engine::Animation::fromFrameNames({first, second}, 2.0f);
    // Two frames of 2 seconds make a round of 4, and five rounds last 20 seconds before the outer
    // action starts them over.
    sprite->runAction(engine::act::repeatForever(engine::act::repeat(engine::act::animate(animation), 5)));
}
}  // namespace

// The offerings take their height from the record's item_y with fixed shifts. For an item_y of 300
// this one stands at 370, flower, incense and candle at 300, and the fever fruits at 200.
void MainLayer::showSotoba() {
    if (dataManager_->isSotobaNow() == 0) return;
    auto sotoba = makeOffering(this, "sotoba.png", static_cast<float>(intAt(graveRecord, "item_y") + 70));
    addChild(sotoba, kTagSotoba, kTagSotoba);
}

// Calling this again while the sheets are held does nothing, so they are not loaded twice;
// releaseFeverSheets may likewise be called when none are held.
void MainLayer::holdFeverSheets() {
    if (!feverSheets_) feverSheets_ = std::make_unique<FeverSheets>();
}

void MainLayer::releaseFeverSheets() { feverSheets_.reset(); }

void MainLayer::showFever() {
    // The fruits serve as the mark that the fever is already shown. The sparkle cannot, as it
    // removes itself when it finishes.
    if (getChildByTag(kTagFeverFruits)) return;
    auto sparkle = engine::ParticleSystem::create("fever_texture.plist");
    sparkle->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    sparkle->resetSystem();
    sparkle->setAutoRemoveOnFinish(true);
    addChild(sparkle, kTagFeverParticle, kTagFeverParticle);
    auto fruits = makeOffering(this, "fruits.png", static_cast<float>(intAt(graveRecord, "item_y") - 100));
    addChild(fruits, kTagFeverFruits, kTagFeverFruits);
}

void MainLayer::showMainFlower() {
    if (getChildByTag(kTagMainFlower)) return;
    // The fever number counts from 0 and the pictures from 1: number 4 shows "flower05.png".
    auto flower = makeOffering(this, engine::format("flower%02d.png", dataManager_->getFeverNumber() + 1),
                               static_cast<float>(intAt(graveRecord, "item_y")));
    addChild(flower, kTagMainFlower, kTagMainFlower);
}

void MainLayer::showItem() {
    if (getChildByTag(kTagGuardItem)) return;
    auto incense = makeOffering(this, "senkou01.png", static_cast<float>(intAt(graveRecord, "item_y")));
    flicker(incense.get(), "senkou01.png", "senkou02.png");
    addChild(incense, kTagGuardItem, kTagGuardItem);
}

void MainLayer::showTimeItem() {
    if (getChildByTag(kTagGuardTimeItem)) return;
    auto candle = makeOffering(this, "rousoku01.png", static_cast<float>(intAt(graveRecord, "item_y")));
    flicker(candle.get(), "rousoku01.png", "rousoku02.png");
    addChild(candle, kTagGuardTimeItem, kTagGuardTimeItem);
}

// Brings in one soul under the given tag, which acts as its place on the stage: a taken tag or one
// above kTagSoulLast is refused. The kind selects the soul's pictures; it is the fever's area if
// one is set, otherwise a random pick among the unlocked areas.
void MainLayer::charaMove(int tag) {
    if (getChildByTag(tag) || tag > kTagSoulLast) return;
    int kind = 0;
    if (dataManager_->isFeverNow() != 0 && dataManager_->getFeverArea() != 0) {
        kind = dataManager_->getFeverArea();
    } else {
        auto areas = dataManager_->getAreaUnlockNum();
        if (areas.empty()) return;  // no area unlocked yet: no soul to call
        kind = engine::Random::pick(areas);
    }

    // During a fever souls come in three times as fast.
    const float walkTime = dataManager_->isFeverNow() != 0 ? 0.4f : 1.2f;
    auto animation = engine::Animation::fromFrameNames(
        {engine::format("tamashi%02d_2.png", kind), engine::format("tamashi%02d_3.png", kind)}, 0.1f);
    // One round of the two frames takes 0.2 seconds, so the rounds fill the walking time: 1.2
    // seconds gives 6 and 0.4 gives 2. Rounding keeps a product slightly below a whole number from
    // losing a round.
    auto walk = engine::act::repeat(engine::act::animate(animation),
                                    static_cast<unsigned>(std::lround(walkTime * 10 * 0.5f)));

    auto [soul, target] = soulwalk::enter(*this, kind);
    addChild(soul, tag, tag);
    auto* walker = soul.get();
    using namespace engine::act;
    // The walk is cloned for each sequence, because the same action is handed on to repeat_anim
    // and used again for later strolls.
    soul->runAction(sequence({
        spawn({walk->clone(), moveTo(walkTime, target)}),
        call([this, walker, kind, walk] {
            // The lower a soul stands, the further in front it is drawn: y 300 gives 99700 and y
            // 500 gives 99500. This is done on arrival, when its height is final.
            reorderChild(walker, static_cast<int>(100000 - walker->getPositionY()));
            repeat_anim(walker, kind, walk);
        }),
    }));
}

// One pause and one stroll, after which the last step calls this method again. That call comes
// from a finished action and not from within this one, so the endless loop does not deepen the
// stack.
void MainLayer::repeat_anim(engine::Sprite* soul, int kind, const engine::ActionPtr& walk) {
    soul->setSpriteFrame(engine::format("tamashi%02d_1.png", kind));
    const auto [dx, dy] = soulwalk::stroll(*soul);
    // The added 1.5 keeps a pause even when the draw is 0, and the random part stops the souls
    // from setting off in step.
    const float wait = static_cast<float>(engine::Random::below(7)) + 1.5f;
    using namespace engine::act;
    soul->runAction(sequence({
        delay(wait),
        flipX(dx > 0),
        spawn({walk->clone(), moveBy(1.6f, {dx, dy})}),
        call([this, soul, kind, walk] {
            // The stroll may have changed the soul's height, so its drawing order is worked out
            // afresh.
            reorderChild(soul, static_cast<int>(100000 - soul->getPositionY()));
            repeat_anim(soul, kind, walk);
        }),
    }));
}

// Opens the movie window when the waiting time is over and a movie is ready. Otherwise the button
// plays a short hand animation, with a bubble that gives the reason.
void MainLayer::movieAdCallback(engine::MenuItem*) {
    const auto now = engine::Clock::now();
    if (dataManager_->getAdMovieTime() < now && isMovieRewardReady()) {
        showMoveAdWindow();
        return;
    }
    audioManager_->playSound("se/move.mp3");
    auto* menu = getChildByTag<engine::Menu>(kTagMovieAdMenu);
    // A tap during the animation is ignored, or a second bubble would appear. The whole sequence
    // takes about 1.9 seconds.
    if (!menu || menu->getNumberOfRunningActions() != 0) return;
    auto* button = menu->getChildByTag<engine::MenuItemImage>(kTagMovieAdButton);
    if (!button) return;
    using namespace engine::act;
    menu->runAction(sequence({
        call([menu, button] {
            // The menu stays shut until the last step of the sequence opens it again.
            menu->setEnabled(false);
            button->setNormalSpriteFrame("movie_hand_off01.png");
        }),
        delay(0.2f),
        call([this, menu, button] {
            button->setNormalSpriteFrame("movie_hand_off02.png");
            auto bubble = engine::Sprite::create("fd_movie.png");
            const auto bubbleSize = bubble->getContentSize();
            bubble->setPosition(menu->getPositionX() + 7, menu->getPositionY() + bubbleSize.height * 0.5f + 12);
            // Below zero the waiting time is over, so only the movie itself is missing; otherwise
            // the rest is given in the same rounding as in movieRewardWait.
            const auto left = dataManager_->getAdMovieTime() - engine::Clock::now();
            const auto* host = NativeLauncher::getHost();
            const std::string text = host && !host->canEverPlayMovieReward() ? Strings::get("movie.bubble.none")
                                     : left < 0
                                         ? Strings::get("movie.bubble.preparing")
                                         : Strings::format("movie.bubble.wait", {{"n", std::to_string(left / 60 + 1)}});
            // The bubble says what the line above the button says.
            if (auto* wait = getChildByTag(kTagMovieAdWait)) wait->setVisible(false);
            auto label = engine::Label::createWithTTF(text, style::kFont, style::kSizeSmall);
            label->setTextColor(style::kInk);
            label->setAnchorPoint({0.5f, 0.5f});
            // Measured from the bubble's own corner, so half its size is its centre.
            label->setPosition(bubbleSize.width * 0.5f, bubbleSize.height * 0.5f);
            bubble->addChild(label);
            addChild(bubble, kTagMovieAdBubble, kTagMovieAdBubble);
        }),
        delay(1.5f),
        call([this, button] {
            // Undoes the bubble step: the bubble goes and the line it covered for comes back, if
            // the stage has one.
            removeChildByTag(kTagMovieAdBubble);
            if (auto* wait = getChildByTag(kTagMovieAdWait)) wait->setVisible(true);
            button->setNormalSpriteFrame("movie_hand_off01.png");
        }),
        delay(0.2f),
        call([menu, button] {
            button->setNormalSpriteFrame("movie_ad.png");
            menu->setEnabled(true);
        }),
    }));
}
