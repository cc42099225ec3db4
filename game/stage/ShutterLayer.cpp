/*
 * Runs a timed tapping contest as a chain in which one step starts the next. init darkens the
 * screen and calls showDoor, whose speech bubble ends its action by calling showLabel; that builds
 * the tap controls and starts update. From then on update advances elapsed and onFishTapped
 * advances tapCount, and whichever reaches its limit first calls shutterEnd. The ending animation
 * calls dimmerGone, then showCutIn settles the points and removes the layer. The event's nodes
 * hang under dimmer_, so the plain pointers to them hold only while it stands.
 */
#include "game/stage/ShutterLayer.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/action/Action.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/state/DataManager.h"
#include "game/ui/CutIn.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr const char* kSheet = "images/game_shutter";
constexpr std::uint8_t kDarkAlpha = 180;
}  // namespace

std::shared_ptr<ShutterLayer> ShutterLayer::create() { return engine::make<ShutterLayer>(); }

// The sheet is loaded here so that its frames exist before init asks for them by name. The
// destructor releases it, which keeps the pair balanced even when init returns false.
ShutterLayer::ShutterLayer() { windowparts::loadSheet(kSheet); }

ShutterLayer::~ShutterLayer() { windowparts::releaseSheet(kSheet); }

bool ShutterLayer::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    audioManager_ = AudioManager::getInstance();
    dataManager_ = DataManager::getInstance();
    tapCount = 0;
    elapsed = 0;
    soulKind = 0;

    auto dimmer = SmallLayer::createWindow(0.4f, kDarkAlpha);
    if (!dimmer) return false;
    dimmer_ = dimmer.get();
    addChild(dimmer, kTagWindow, kTagWindow);
    audioManager_->playBgm("bgm/impediment.mp3");
    showDoor();
    return true;
}

void ShutterLayer::showDoor() {
    auto areas = dataManager_->getAreaUnlockNum();
    // With no area unlocked the event falls back to kind 1. The kind chooses the pictures and
    // later multiplies the stake: kind 3 loads "tm03_dark.png" and "talk03_1.png" or
    // "talk03_2.png", and showCutIn counts the income three times over.
    soulKind = areas.empty() ? 1 : engine::Random::pick(areas);
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;

    auto circle = engine::Sprite::create("circle_dark.png");
    const auto circleSize = circle->getContentSize();
    circle->setScale(0.9f);
    circle->setPosition(w * 0.5f, h - circleSize.height * 0.5f - 90);
    dimmer_->addChild(circle, kTagShutterCircle, kTagShutterCircle);
    const auto circlePos = circle->getPosition();

    auto soul = engine::Sprite::create(engine::format("tm%02d_dark.png", soulKind));
    soul->setScale(0.9f);
    soul->setPosition(circlePos);
    dimmer_->addChild(soul, kTagShutterTroubled, kTagShutterTroubled);

    auto bubble = engine::Sprite::create("talk.png");
    bubble->setAnchorPoint({0, 0});
    bubble->setPosition(soul->getPositionX() + soul->getContentSize().width * 0.5f - 40, soul->getPositionY());
    bubble->setOpacity(0);
    dimmer_->addChild(bubble, kTagShutterTalk, kTagShutterTalk);

    const int variant = engine::Random::below(2) + 1;
    auto words = engine::Sprite::create(engine::format("talk%02d_%d.png", soulKind, variant));
    const auto bubbleSize = bubble->getContentSize();
    // The words are a child of the bubble, so this position is measured inside it, and they go
    // when the bubble removes itself.
    words->setPosition(bubbleSize.width * 0.5f, bubbleSize.height * 0.5f);
    words->setVisible(false);
    bubble->addChild(words, kTagShutterTalk, kTagShutterTalk);

    auto mutter = engine::Sprite::create("talk_dark.png");
    const engine::Vec2 mutterAt(circlePos.x - circleSize.width * 0.5f + 50,
                                circlePos.y - circleSize.height * 0.5f + 10);
    mutter->setPosition(mutterAt);
    mutter->setVisible(false);
    dimmer_->addChild(mutter, kTagShutterDarkTalk, kTagShutterDarkTalk);

    auto flash = engine::Sprite::create("line_flash_dark.png");
    flash->setAnchorPoint({0.5f, 1.0f});
    flash->setPosition(w * 0.5f, h);
    flash->setVisible(false);
    dimmer_->addChild(flash, kTagShutterTalk, kTagShutterTalk);

    using namespace engine::act;
    auto* said = words.get();
    // This sequence drives the event: after 1 s of fading in and 3 s of speech it calls showLabel.
    // Without that call the controls are never built and the countdown never starts.
    bubble->runAction(sequence({
        fadeIn(1.0f),
        call([said] { said->setVisible(true); }),
        delay(3.0f),
        call([this] { showLabel(); }),
        removeSelf(),
    }));
    // Timed to leave with the bubble: 2.4 + 0.8 + 0.8 = 4 s.
    mutter->runAction(sequence({
        delay(2.4f),
        show(),
        moveTo(0.8f, {mutterAt.x + 6, mutterAt.y - 3}),
        moveTo(0.8f, {mutterAt.x - 6, mutterAt.y + 3}),
        removeSelf(),
    }));
    // Ten pulses of 0.16 s follow the 2.6 s wait, so the lines are gone after 4.2 s, just after
    // the controls appear.
    flash->runAction(sequence({
        fadeIn(2.6f),  // still hidden: the lines burst in when it ends
        show(),
        repeat(sequence({scaleTo(0.08f, 1.1f, 1.0f), scaleTo(0.08f, 0.9f, 1.0f)}), 10),
        removeSelf(),
    }));
}

// Puts the controls on a layer of their own, so that shutterEnd can drop them all by one tag. The
// countdown begins with scheduleUpdate at the end, so the time spent on the soul's speech isn't
// counted.
void ShutterLayer::showLabel() {
    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    auto taps = engine::Layer::create();
    taps->setPosition(0, 0);
    dimmer_->addChild(taps, kTagShutterTapLayer, kTagShutterTapLayer);

    // ':' is the glyph after '9': it reads "10" until the countdown starts.
    auto countdown = engine::LabelAtlas::create(":", "images/number_dark.png", 63, 64, '0');
    countdown->setAnchorPoint({0.5f, 0.0f});
    countdown->setPosition(w * 0.5f, h - countdown->getContentSize().height - 50);
    taps->addChild(countdown, kTagShutterCountdown, kTagShutterCountdown);
    const auto at = countdown->getPosition();
    const float halfWidth = countdown->getContentSize().width * 0.5f;

    auto left = engine::Sprite::create("nokori.png");
    left->setAnchorPoint({1.0f, 0.0f});
    // The two captions are anchored on their inner edges, so they touch the countdown on either
    // side whatever their own widths.
    left->setPosition(at.x - halfWidth, at.y);
    taps->addChild(left, kTagShutterCaption, kTagShutterCaption);
    auto seconds = engine::Sprite::create("byou.png");
    seconds->setAnchorPoint({0.0f, 0.0f});
    seconds->setPosition(at.x + halfWidth, at.y);
    taps->addChild(seconds, kTagShutterCaption, kTagShutterCaption);
    auto instruction = engine::Sprite::create("syouka.png");
    instruction->setScale(0.8f);
    instruction->setAnchorPoint({0.5f, 1.0f});
    instruction->setPosition(at.x, h - 450);
    taps->addChild(instruction, kTagShutterCaption, kTagShutterCaption);

    // The fish is shown 1.2 times its size with its picture centred on the screen: the tenth of
    // its width taken off its x is what the larger picture reaches out on the right.
    auto fish = engine::MenuItemImage::create("b_mokugyo01.png", "b_mokugyo02.png",
                                              [this](engine::MenuItem*) { onFishTapped(); });
    const float fishWidth = fish->getContentSize().width;
    const engine::Vec2 fishAt(w * 0.5f - fishWidth / 10, 40);
    fish->setScale(1.2f);
    fish->setAnchorPoint({0.5f, 0.0f});
    fish->setPosition(w * 0.5f, fishAt.y);
    auto menu = engine::Menu::create({fish});
    menu->setPosition(0, 0);
    fishMenu_ = menu.get();
    taps->addChild(menu, kTagFooterMenu, kTagFooterMenu);

    auto ato = engine::Sprite::create("number_ato.png");
    ato->setAnchorPoint({0.0f, 0.0f});
    // Placed from the shifted x, not from the middle where the fish is anchored: with a screen 640
    // wide and a fish 200 wide, fishAt.x is 300 and the caption starts at 400.
    ato->setPosition(fishAt.x + 100, fishAt.y + 180);
    taps->addChild(ato, kTagShutterCaption, kTagShutterCaption);
    // This strip starts at '.', so '0' is its third glyph, after '.' and '/'.
    auto remaining = engine::LabelAtlas::create(std::to_string(kTapsNeeded - tapCount), "images/number02.png", 27, 35,
                                                '.');
    remaining->setColor({235, 189, 77});
    remaining->setAnchorPoint({0.0f, 0.0f});
    remaining->setPosition(ato->getPositionX() + ato->getContentSize().width, ato->getPositionY());
    tapsLeft_ = remaining.get();
    taps->addChild(remaining, kTagShutterTapsLeft, kTagShutterTapsLeft);

    // A child of the dimmer, not of the tap layer, because it has to outlive the controls for the
    // ascent in shutterEnd. It stays hidden until showEffect shows it.
    auto freed = engine::Sprite::create("tm00_dark.png");
    freed->setVisible(false);
    freed->setPosition(w * 0.5f, h - freed->getContentSize().height * 0.5f - 100);
    dimmer_->addChild(freed, kTagShutterSoul, kTagShutterSoul);

    scheduleUpdate();
}

// While paused, elapsed keeps its value and the countdown goes on from there. On the frame that
// reaches the limit updateTime changes nothing, so the last number stays up.
void ShutterLayer::update(float dt) {
    if (paused_) return;
    elapsed += dt;
    updateTime();
    if (elapsed >= kCountdownSeconds) {
        elapsed = 0;
        shutterEnd();
    }
}

void ShutterLayer::updateTime() {
    if (elapsed >= kCountdownSeconds || !dimmer_) return;
    auto* taps = dimmer_->getChildByTag(kTagShutterTapLayer);
    auto* countdown = taps ? taps->getChildByTag<engine::LabelAtlas>(kTagShutterCountdown) : nullptr;
    // The cast drops the fraction: with 10 seconds, the first frame already turns the display to
    // 9, and it reads 0 through the whole last second.
    if (countdown) countdown->setString(std::to_string(static_cast<int>(kCountdownSeconds - elapsed)));
}

// The count on screen is updated before the limit is tested, so the thirtieth tap shows 0 and then
// ends the event at once, without waiting for the countdown.
void ShutterLayer::onFishTapped() {
    if (ended_ || paused_) return;
    tapCount += 1;
    if (tapsLeft_) tapsLeft_->setString(std::to_string(kTapsNeeded - tapCount));
    audioManager_->playSound("se/collect.mp3");
    showEffect();
    if (tapCount >= kTapsNeeded) shutterEnd();
}

void ShutterLayer::showEffect() {
    // Odd taps only: 1, 3, 5 up to 29, which makes 15 effects in a full run of 30.
    if (tapCount % 2 == 0 || !dimmer_) return;
    const float h = visibleSize_.height;
    auto worry = engine::Sprite::create(engine::format("bonnou%02d.png", engine::Random::below(5) + 1));
    worry->setAnchorPoint({0, 0});
    const auto x = static_cast<float>(engine::Random::below(490) + 50);  // x before y: a fixed order of draws
    // Falls between h - 650 and h - 351: on a screen 1136 high, from 486 to 785.
    const auto y = (h - 650) + static_cast<float>(engine::Random::below(300));
    worry->setPosition(x, y);
    dimmer_->addChild(worry, kTagShutterWorry, kTagShutterWorry);
    worry->runAction(engine::act::sequence({engine::act::delay(0.3f), engine::act::fadeOut(0.1f)}));

    if (auto* freed = dimmer_->getChildByTag(kTagShutterSoul)) {
        // The first tap is odd, so it is the one that brings the soul into view.
        freed->setVisible(true);
        const auto at = freed->getPosition();
        freed->runAction(engine::act::sequence({
            engine::act::moveTo(0.08f, {at.x, at.y + 25}),
            engine::act::moveTo(0.08f, at),
        }));
    }
}

// Reached from update when time runs out and from onFishTapped on the last tap. tapCount alone
// decides between the endings, and both lead to dimmerGone.
void ShutterLayer::shutterEnd() {
    // One event gives one result: once the countdown is over the fish counts no more.
    if (ended_) return;
    ended_ = true;
    if (fishMenu_) fishMenu_->setEnabled(false);
    unscheduleUpdate();
    audioManager_->playBgm("bgm/main.mp3");
    using namespace engine::act;
    auto* dimmer = dimmer_;

    if (!succeeded()) {
        // dimmerGone comes before removeSelf, so dimmer_ is cleared while the node still exists.
        dimmer->runAction(sequence({delay(0.5f), scaleTo(0.2f, 0.0f), call([this] { dimmerGone(); }), removeSelf()}));
        return;
    }

    const float w = visibleSize_.width;
    const float h = visibleSize_.height;
    auto* freed = dimmer->getChildByTag(kTagShutterSoul);
    // A hop from the last tap may still be running and would pull against the ascent below.
    if (freed) freed->stopAllActions();
    for (int tag : {kTagShutterTroubled, kTagShutterCircle, kTagShutterTapLayer}) dimmer->removeChildByTag(tag);
    // Both pointed into the tap layer that was just removed.
    fishMenu_ = nullptr;
    tapsLeft_ = nullptr;

    auto sky = engine::Sprite::create("sora.png");
    const float skyHeight = sky->getContentSize().height;
    sky->setAnchorPoint({0.5f, 1.0f});
    // The top edge starts one sky height above the screen, so the picture waits just out of sight;
    // moving down by that same height brings its top level with the screen's.
    sky->setPosition(w * 0.5f, h + skyHeight);
    dimmer->addChild(sky, kTagShutterSky, kTagShutterSky);
    audioManager_->playSound("se/shine.mp3");

    if (freed)
        freed->runAction(
            sequence({moveTo(1.0f, {freed->getPositionX(), h + freed->getContentSize().height * 0.5f}), removeSelf()}));
    sky->runAction(sequence({moveBy(1.0f, {0, -skyHeight}), call([dimmer] { dimmer->setOpacity(0); })}));
    // The 1.1 s wait outlasts the 1 s moves of the sky and the soul, so both have arrived before
    // the fade begins.
    dimmer->runAction(sequence({delay(1.1f), fadeOut(0.2f), call([this] { dimmerGone(); }), removeSelf()}));
}

void ShutterLayer::dimmerGone() {
    dimmer_ = nullptr;
    showCutIn();
}

void ShutterLayer::showCutIn() {
    // Has to be read before soulKind is cleared on the next line. The fraction is dropped: an area
    // total of 2.57 with kind 3 gives 77.1, so 77 points are added or taken.
    const auto amount = static_cast<unsigned long long>(dataManager_->getAreaTotalPoint() * 10.0 * soulKind);
    soulKind = 0;
    const bool success = succeeded();
    if (success) {
        dataManager_->addCurrentPoint(amount);
    } else {
        dataManager_->usePoint(amount);
    }
    const std::string text = Strings::format(success ? "cutin.gain" : "cutin.loss",
                                             {{"n", DataManager::numberFormat(amount)}});
    // The result stays on its dimmer until the whole layer goes.
    showCutInPicture(
        this, success ? "popup04.png" : "popup05.png", text, {kTagCutIn, kTagCutInPicture, kTagCutInText},
        [](engine::Node*) {}, false);

    // The callback uses its own copy, because removeFromParent can release the layer and its
    // members with it.
    auto* dm = dataManager_;
    runAction(engine::act::sequence({
        engine::act::delay(3.8f),
        engine::act::call([this, dm] {
            removeFromParent();
            // An interstitial, now and then, once the event is over.
            if (dm->isTutorialDone() && dm->isFeverNow() == 0 && engine::Random::below(3) == 1) {
                dm->setAdInstNum(0);
                NativeLauncher::showAdMobInter();
            }
        }),
    }));
}
