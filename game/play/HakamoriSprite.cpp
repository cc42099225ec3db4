/*
 * Runs the keeper, who walks to random spots while a bonus is due and no fever is on, and who
 * gives items when tapped. update() times the walks, and each finished walk ends in stopWalking(),
 * which puts up a bubble. That bubble is also the switch for touches: onTouchBegan() refuses them
 * until it exists. onTouchEnded() then gives the items, plays the smile and passes the flower to
 * the owner's callback.
 */
#include "game/play/HakamoriSprite.h"

#include <cmath>
#include <utility>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/state/DataManager.h"
#include "game/state/Timers.h"

using namespace Config;

// Returns null if the first frame is not found or init() fails, so callers must check. The layer
// is kept as a plain pointer by the touch callback and has to outlive the keeper's listener.
std::shared_ptr<HakamoriSprite> HakamoriSprite::create(engine::Node* layer, Owner owner) {
    auto keeper = std::make_shared<HakamoriSprite>();
    auto frame = engine::Director::instance().spriteFrames().getSpriteFrameByName("hakamori_walk03.png");
    if (!frame || !keeper->init()) return nullptr;
    keeper->setSpriteFrame(frame);
    auto listener = engine::EventListenerTouch::create();
    listener->setSwallowTouches(true);
    auto* self = keeper.get();
    listener->onTouchBegan = [self, layer](engine::Touch* touch) { return self->onTouchBegan(touch, layer); };
    listener->onTouchEnded = [self](engine::Touch* touch) { self->onTouchEnded(touch); };
    keeper->addTouchListener(listener);
    keeper->owner_ = std::move(owner);
    // Starting at 5 brings the first check after about 10 seconds instead of 15.
    keeper->walkTimer = 5.0f;
    keeper->startAscension = static_cast<unsigned long long>(DataManager::getInstance()->getTotalAscension());
    keeper->setVisible(false);
    keeper->scheduleUpdate();
    return keeper;
}

HakamoriSprite::~HakamoriSprite() = default;

// A robber beside the keeper wins over the ascension count. With a count of 7 at creation, the
// praying picture comes from 10 on.
std::string HakamoriSprite::charaFilePath() const {
    if (getParent() && getParent()->getChildByTag(kTagMobChara)) return "hakamori_angry.png";
    if (static_cast<unsigned long long>(DataManager::getInstance()->getTotalAscension()) > startAscension + 2)
        return "hakamori_pray.png";
    return "hakamori_walk03.png";
}

void HakamoriSprite::update(float dt) {
    walkTimer += dt;
    if (walkTimer < 15) return;
    auto* dm = DataManager::getInstance();
    if (dm->isHakamoriBonus() && dm->isFeverNow() == 0) {
        setVisible(true);
        // A walk still running is left alone; the tag is how it is recognised.
        if (!getActionByTag(kTagHakamoriWalk)) {
            // x is drawn before y: argument order is left to the compiler.
            const auto targetX = static_cast<float>(engine::Random::below(530));
            const auto targetY = static_cast<float>(engine::Random::below(250));
            const engine::Vec2 target(targetX, targetY);
            // The picture is mirrored when the target lies to the right.
            setFlippedX(getPositionX() < target.x);
            auto walk = engine::Animation::fromFrameNames({"hakamori_walk01.png", "hakamori_walk02.png"}, 0.2f, 25);
            using namespace engine::act;
            runAction(tagged(sequence({
                                 spawn({animate(walk), moveTo(10.0f, target)}),
                                 call([this] { stopWalking(); }),
                             }),
                             kTagHakamoriWalk));
        }
    }
    // Keeps only the fraction, so 15.02 becomes 0.02 and the next check is about 15 seconds off,
    // whether or not a walk began.
    walkTimer -= std::floor(walkTimer);
}

void HakamoriSprite::stopWalking() {
    setSpriteFrame(charaFilePath());
    // One bubble at a time: a later stop shows the same bubble again.
    if (auto* bubble = getChildByTag<engine::Sprite>(kTagHakamoriBubble)) {
        bubble->setSpriteFrame("fd_silence.png");
    } else {
        auto silence = engine::Sprite::create("fd_silence.png");
        silence->setPosition(0, getContentSize().height);
        addChild(silence, kTagHakamoriBubble, kTagHakamoriBubble);
    }
    // A keeper lower on the screen is drawn in front: y 50 gives order 99950, y 200 gives 99800.
    if (auto* parent = getParent()) parent->reorderChild(this, static_cast<int>(100000 - getPositionY()));
}

bool HakamoriSprite::onTouchBegan(engine::Touch* touch, engine::Node* layer) {
    const auto at = touch->getLocation();
    const float layerY = layer ? layer->getPositionY() : 0.0f;
    // The box is in the parent's coordinates, so the layer's height is taken off first: a touch at
    // y 500 with the layer at 300 is tested at 200.
    return getBoundingBox().containsPoint({at.x, at.y - layerY}) && DataManager::getInstance()->isHakamoriBonus() &&
           getChildByTag(kTagHakamoriBubble) != nullptr;
}

void HakamoriSprite::onTouchEnded(engine::Touch*) {
    // Only the first tap pays; a second one during the smile ends here.
    if (touchCount++ != 0) return;
    // Also ends a walk in progress, so its stopWalking() cannot replace the smile.
    stopAllActions();
    auto* audio = AudioManager::getInstance();
    audio->playSound("se/wanwan.mp3");
    auto* dm = DataManager::getInstance();
    // The stored time lies ahead of now by the pause; it is not the moment of the tap.
    dm->setLastHakamoriBonusTime(engine::Clock::now() + timers::kKeeperBonusPause);
    // A flower, and incense with an even kind or a candle with an odd one.
    const int flower = item::kFlowerFirst + engine::Random::below(item::kFlowerKinds);
    // Both items are added before the smile starts, so the window that follows only announces the
    // flower.
    dm->addItem(flower);
    dm->addItem(flower % 2 == 0 ? item::kGuard : item::kGuardTime);
    auto smile = engine::Animation::fromFrameNames({"hakamori_smile01.png", "hakamori_smile02.png"}, 0.2f, 3);
    using namespace engine::act;
    runAction(sequence({
        call([this] {
            if (auto* bubble = getChildByTag<engine::Sprite>(kTagHakamoriBubble))
                bubble->setSpriteFrame("fd_heart.png");
        }),
        animate(smile),
        delay(1.0f),
        call([this, audio, flower] {
            // Runs after the smile and the one-second delay; the callback is optional, and the
            // keeper is hidden either way.
            audio->stopSound();
            if (owner_.showBonusWindow) owner_.showBonusWindow(flower);
            setVisible(false);
        }),
    }));
}
