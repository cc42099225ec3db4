/*
 * Runs a robber's visit from its walk to its cut-in. After create, the robber is to be placed
 * before anim starts the walk, which takes its height from the current position. The visit then
 * ends in one of two ways: a touch leads through onTouchEnded to a reward, or exitMobChara takes a
 * loss. Both set the time of the next robber, bring back the main music and end in showCutIn,
 * whose callback carries on the tutorial or may show an ad.
 */
#include "game/play/MobCharaSprite.h"

#include <string>
#include <utility>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/ui/CutIn.h"
#include "game/state/DataManager.h"
#include "game/state/Timers.h"
#include "game/text/Strings.h"

namespace {
constexpr const char* kSheet = "images/game_ojama.plist";
constexpr const char* kTexture = "images/game_ojama.png";
}  // namespace

// Loading the sheet here makes its frames available by name before create looks up the first one.
// The destructor unloads it again.
MobCharaSprite::MobCharaSprite() {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kSheet, kTexture);
}

MobCharaSprite::~MobCharaSprite() { engine::Director::instance().spriteFrames().unloadSheet(kSheet); }

std::shared_ptr<MobCharaSprite> MobCharaSprite::create(engine::Node* layer, Owner owner) {
    auto robber = std::make_shared<MobCharaSprite>();
    auto frame = engine::Director::instance().spriteFrames().getSpriteFrameByName("onigiri01.png");
    if (!frame || !robber->init()) return nullptr;
    robber->setSpriteFrame(frame);
    robber->owner_ = std::move(owner);
    auto listener = engine::EventListenerTouch::create();
    listener->setSwallowTouches(true);
    // The callbacks hold plain pointers, so `layer` must outlive the listener. A shared pointer to
    // the robber, kept in its own listener, could keep it alive for good.
    auto* self = robber.get();
    listener->onTouchBegan = [self, layer](engine::Touch* touch) { return self->onTouchBegan(touch, layer); };
    listener->onTouchEnded = [self](engine::Touch* touch) { self->onTouchEnded(touch); };
    robber->addTouchListener(listener);
    return robber;
}

void MobCharaSprite::anim() {
    auto walk = engine::Animation::fromFrameNames({"onigiri01.png", "onigiri02.png"}, 0.05f, 200);
    const auto origin = engine::Director::instance().getVisibleOrigin();
    // The walk starts from a whole-number x with a random offset below 200, so robbers do not all
    // tread the same path.
    const float x0 = static_cast<float>(
        static_cast<int>(origin.x + getContentSize().width * 0.5f + static_cast<float>(engine::Random::below(200))));
    const float y = getPositionY();
    using namespace engine::act;
    // Each leg walks to its target in 5 s and keeps its 20 s animation running in place.
    auto leg = [&walk](engine::Vec2 target) { return spawn({animate(walk), moveTo(5.0f, target)}); };
    // The path is a W, 200 wide and 100 deep, walked left and then right. With four legs of 20 s,
    // one round takes 80 s.
    runAction(repeatForever(sequence({
        leg({x0 + 100, y - 100}),
        leg({x0, y}),
        flipX(true),
        leg({x0 + 100, y - 100}),
        leg({x0 + 200, y}),
        flipX(false),
    })));
}

bool MobCharaSprite::onTouchBegan(engine::Touch* touch, engine::Node* layer) {
    const auto at = touch->getLocation();
    const float layerY = layer ? layer->getPositionY() : 0.0f;
    // The bounding box is in the stage's coordinates, so the stage's vertical offset is taken off
    // the touch: with the stage at y 200, a touch at 500 is tested as 300. Returning false leaves
    // the touch to others.
    if (!getBoundingBox().containsPoint({at.x, at.y - layerY})) return false;
    return true;
}

void MobCharaSprite::onTouchEnded(engine::Touch*) {
    // The robber stays on the stage while it fades for a second, so later touches must not pay
    // again.
    if (touchCount++ != 0) return;
    stopAllActions();
    auto* audio = AudioManager::getInstance();
    audio->playSound("se/onigiri_kill.mp3");
    auto* dm = DataManager::getInstance();
    const DataManager::Time now = engine::Clock::now();
    // The reward is the income rate times the whole minutes left of the stay, so a quick touch
    // pays more: 150 s left count as 2, and 50 s or an overrun stay as 1. The stay's end must be
    // read before it is overwritten below. During the tutorial the reward is a flat 500.
    DataManager::Time minutes = (dm->getStayImpedimentTime() - now) / 60;
    if (minutes < 1) minutes = 1;
    const double reward = !dm->isTutorialDone() ? 500.0 : dm->getAreaTotalPoint() * static_cast<double>(minutes);
    const auto amount = static_cast<unsigned long long>(reward);
    dm->addCurrentPoint(amount);
    dm->addTotalGuard();
    audio->playBgm("bgm/main.mp3");
    dm->setImpedimentTime(now + timers::kRobberAbsence);
    dm->setStayImpedimentTime(now);
    // Saved once the reward, the count and both times are set, so that they are stored together.
    dm->save();
    using namespace engine::act;
    // removeSelf comes last because the steps before it still use this sprite.
    runAction(sequence({
        call([this] { setSpriteFrame("onigiri03.png"); }),
        fadeOut(1.0f),
        call([this, amount] { showCutIn(amount, true); }),
        removeSelf(),
    }));
}

void MobCharaSprite::exitMobChara() {
    AudioManager::getInstance()->playBgm("bgm/main.mp3");
    auto* dm = DataManager::getInstance();
    dm->setImpedimentTime(engine::Clock::now() + timers::kRobberAbsence);
    // The loss is 30 % of one second's income, rounded down: a rate of 205 costs 61.
    const auto loss = static_cast<unsigned long long>(dm->getAreaTotalPoint() * 30 / 100);
    dm->usePoint(loss);
    showCutIn(loss, false);
}

void MobCharaSprite::showCutIn(unsigned long long amount, bool driven) {
    auto* layer = owner_.cutInLayer;
    // Without a layer nothing is shown, and the callback with the tutorial step does not run
    // either.
    if (!layer) return;
    auto* dm = DataManager::getInstance();
    const std::string number = dm->numberFormat(amount);
    std::string picture, text;
    if (driven) {
        picture = "popup02.png";
        text = Strings::format(!dm->isTutorialDone() ? "cutin.gain.first" : "cutin.gain", {{"n", number}});
    } else {
        picture = "popup03.png";
        text = Strings::format("cutin.loss", {{"n", number}});
    }
    const CutInTags tags{Config::kTagCutIn, Config::kTagCutInPicture, Config::kTagCutInText};
    // The callback copies showTutorial instead of capturing the robber, which is removed right
    // after a driven-off cut-in opens and may be gone by then.
    showCutInPicture(layer, picture, text, tags, [showTutorial = owner_.showTutorial](engine::Node* dimmer) {
        auto* data = DataManager::getInstance();
        if (!data->isTutorialDone() && showTutorial) showTutorial();
        dimmer->removeFromParent();
        // The tutorial state is read again, as showTutorial may just have run. An ad comes for one
        // of three random values, and not during a fever.
        if (data->isTutorialDone() && data->isFeverNow() == 0 && engine::Random::below(3) == 1) {
            data->setAdInstNum(0);
            NativeLauncher::showAdMobInter();
        }
    });
}
