/*
 * Turns taps into souls on the stage and souls into points. Presses on the wooden fish and the
 * play loop's automatic taps both enter through tapCollectCallback, which raises charaCount. An
 * automatic tap outside a fever then only sends in a wandering soul; other taps go on to collect,
 * which pays out and resets the count when it is a multiple of 20. A wandering soul passes through
 * wanderIn, wander and charaAutoRemove as a chain of action callbacks and finally takes itself off
 * the count. charaCount is read from DataManager at init and stored again by goToScene. showBtn
 * relies on the size and managers that init fetches.
 */
#include "game/play/FooterLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/Screens.h"
#include "game/stage/MainLayer.h"
#include "game/stage/SoulWalk.h"
#include "game/state/DataManager.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
constexpr float kWanderWalk = 2.4f;  // the walking animation of a wandering soul

// The curve every soul and flame rises along: 120 up, swaying to one random side.
engine::ActionPtr risePath(float duration) {
    // With side 1 the control points lie at x 90 and then -90, with side -1 the other way round;
    // both curves end straight above the start.
    const float side = (engine::Random::below(2) == 1) ? -1.0f : 1.0f;
    return engine::act::bezierBy(duration, {90 * side, 30}, {-90 * side, 60}, {0, 120});
}

// The "+N" a soul carries as it rises, hidden until the soul starts up; fades with it.
engine::Label* addRiseLabel(engine::Sprite* soul, const char* text) {
    auto label = engine::Label::createWithTTF(text, style::kFont, style::kSizeSmall);
    label->setPosition(soul->getContentSize().width * 0.5f, 0);
    label->setVisible(false);
    // The soul owns the label from here on, so the raw pointer returned below is good only while
    // the label stays its child.
    soul->addChild(label, kTagSoulLabel, kTagSoulLabel);
    // Without this the soul's fadeOut would leave the label fully visible.
    soul->setCascadeOpacityEnabled(true);
    return label.get();
}

std::shared_ptr<engine::Animation> wanderWalk(int area) {
    // Two pictures at 0.1 s shown 12 times make 2 x 0.1 x 12 = 2.4 s, which is kWanderWalk; change
    // them together or the steps and the movement part. Area 3 uses tamashi03_2.png and
    // tamashi03_3.png.
    return engine::Animation::fromFrameNames(
        {engine::format("tamashi%02d_2.png", area), engine::format("tamashi%02d_3.png", area)}, 0.1f, 12);
}

// Where the flame, the streak counter and the captions sit: above the wooden fish.
struct Anchor {
    float x = 0, y = 0, height = 0;
};
Anchor anchorOf(const engine::Node* sender) {
    // Automatic taps come without a sender; they get zeros here, and collect returns before it
    // would place anything with them.
    if (!sender) return {};
    return {sender->getPositionX(), sender->getPositionY(), sender->getContentSize().height};
}
}  // namespace

std::shared_ptr<FooterLayer> FooterLayer::create(Owner owner) {
    auto footer = std::make_shared<FooterLayer>();
    // The callbacks are in place before init runs, and a failed init yields nullptr instead of a
    // half-built footer.
    footer->owner_ = std::move(owner);
    return footer->init() ? footer : nullptr;
}

FooterLayer::~FooterLayer() = default;

bool FooterLayer::init() {
    if (!engine::Layer::init()) return false;
    initForVariables();
    setContentSize({visibleSize_.width, 440});
    return true;
}

void FooterLayer::initForVariables() {
    visibleSize_ = engine::Director::instance().getVisibleSize();
    dataManager_ = DataManager::getInstance();
    audioManager_ = AudioManager::getInstance();
    nowTapNum = 0;
    // Carries on the count of souls left from the last visit, so progress towards the next twenty
    // survives a change of screen.
    charaCount = dataManager_->getCharaNum();
}

void FooterLayer::showBtn(Config::kTag current) {
    auto background = engine::Sprite::create("footer.png");
    background->setAnchorPoint({0.5f, 0.0f});
    background->setPosition(visibleSize_.width * 0.5f, -5);
    addChild(background, kTagFooterBack, kTagFooterBack);

    std::shared_ptr<engine::MenuItem> middle;
    if (current == kTagGame) {
        middle = engine::MenuItemImage::create("b_mokugyo01.png", "b_mokugyo02.png",
                                               [this](engine::MenuItem* item) { tapCollectCallback(item, false); });
        // A borrowed pointer: the menu added below owns the button. It stays nullptr on other
        // screens.
        fish_ = middle.get();
    } else {
        middle = engine::MenuItemImage::create("b_haka.png", "b_haka.png",
                                               [this](engine::MenuItem* item) { goToScene(item, kTagGame); });
    }
    middle->setAnchorPoint({0.5f, 0.0f});
    middle->setPosition(visibleSize_.width * 0.5f, 40);

    const bool tutorialDone = dataManager_->isTutorialDone();
    auto sideButton = [&](const char* normal, const char* on, int tag) {
        std::shared_ptr<engine::MenuItem> item;
        // The button of the current screen, and both side buttons until the tutorial is done, use
        // the "on" picture for both states, get no callback and are disabled.
        if (current == tag || !tutorialDone) {
            item = engine::MenuItemImage::create(on, on);
            item->setEnabled(false);
        } else {
            item = engine::MenuItemImage::create(normal, on,
                                                 [this, tag](engine::MenuItem* button) { goToScene(button, tag); });
        }
        return item;
    };
    const auto middleSize = middle->getContentSize();
    auto left = sideButton("b_exercises.png", "b_exercises_on.png", kTagExercises);
    left->setAnchorPoint({1.0f, 0.0f});
    // The right edge of this button reaches 10 units under or over the middle button's left edge;
    // the one on the right mirrors it.
    left->setPosition(middle->getPositionX() - middleSize.width * 0.5f + 10,
                      background->getPositionY() + background->getContentSize().height - 20);
    auto right = sideButton("b_sutra.png", "b_sutra_on.png", kTagSutra);
    right->setAnchorPoint({0.0f, 0.0f});
    right->setPosition(middle->getPositionX() + middleSize.width * 0.5f - 10, left->getPositionY());

    auto menu = engine::Menu::create({left, middle, right});
    menu->setPosition(0, 0);
    addChild(menu, kTagFooterMenu, kTagFooterMenu);
}

void FooterLayer::replaceSelectScene(int tag, float duration) {
    if (auto scene = Screens::createForTag(tag))
        engine::Director::instance().replaceSceneWithFade(scene, duration, engine::Color3B{200, 200, 200});
}

void FooterLayer::goToScene(engine::MenuItem* button, int tag) {
    // Disabled first, so that a second press during the change of screen cannot count and save
    // twice.
    button->setEnabled(false);
    audioManager_->playSound("se/click.mp3");
    dataManager_->setAdMovieItemFlg(0);
    // Each change of screen through this button counts one; GameScene::init wants more than 7
    // before it plans an interstitial, and showing that sets the number back to 0.
    dataManager_->setAdInstNum(dataManager_->getAdInstNum() + 1);
    // Must come before the next screen is created, because its footer reads the number in
    // initForVariables. On the way to the play screen the stored number is left as it is.
    if (tag != kTagGame) dataManager_->setCharaNum(charaCount);
    dataManager_->save();
    if (auto scene = Screens::createForTag(tag)) engine::Director::instance().replaceScene(scene);
}

MainLayer* FooterLayer::mainLayer() const { return owner_.stage ? owner_.stage() : nullptr; }

// Counts the tap first, since the soul's tag and the payout test both derive from the new count. A
// player's tap also extends the streak; an automatic tap in a fever brings three souls and no
// streak.
void FooterLayer::tapCollectCallback(engine::Node* sender, bool isAuto) {
    ++charaCount;
    auto* stage = mainLayer();
    if (!stage) return;
    const bool fever = dataManager_->isFeverNow() != 0;

    if (isAuto && !fever) {
        wanderIn(stage);
        return;
    }
    if (isAuto) {
        // With a count of 5 the three souls ask for tags 52, 72 and 92, one in each block of
        // twenty.
        for (int i = 0; i < 3; ++i) stage->charaMove(freeSoulTag(stage, charaCount + 47 + 20 * i));
    } else {
        // A tap without a sender still needs a place for its flame and captions, so the fish
        // stands in.
        if (!sender) sender = fish_;
        stage->charaMove(freeSoulTag(stage, charaCount + 47));
        ++nowTapNum;
        const auto at = anchorOf(sender);
        const auto text = std::to_string(nowTapNum);
        // The counter is created hidden on the first tap of a streak and shown from the second, so
        // a single tap displays no number.
        if (auto* counter = getChildByTag<engine::LabelAtlas>(kTagStreakLabel)) {
            counter->setVisible(true);
            if (auto* caption = getChildByTag(kTagStreakCaption)) caption->setVisible(true);
            counter->setString(text);
            // Cancels the countdown that collect started on the previous tap; otherwise the streak
            // would end one second after that tap although the player goes on.
            counter->stopAllActions();
        } else {
            auto label = engine::LabelAtlas::create(text, "images/number02.png", 27, 35, '.');
            label->setAnchorPoint({1.0f, 0.0f});
            label->setPosition(at.x + 90, at.y + at.height);
            label->setVisible(false);
            addChild(label, kTagStreakLabel, kTagStreakLabel);
            auto caption = engine::Sprite::create("number_tap.png");
            caption->setAnchorPoint({0.0f, 0.0f});
            caption->setPosition(label->getPosition());
            caption->setVisible(false);
            addChild(caption, kTagStreakCaption, kTagStreakCaption);
        }
    }
    collect(stage, sender, isAuto, fever);
}

// Runs in two parts: the payout at a multiple of 20, then the effects and tutorial checks that
// belong to a player's tap only. An automatic tap leaves before the second part on either branch,
// so flame is set whenever it is used.
void FooterLayer::collect(MainLayer* stage, engine::Node* sender, bool isAuto, bool fever) {
    using namespace engine::act;
    const float riseTime = fever ? 0.4f : 0.8f;
    // Drawn once and cloned for each node below, so all souls and the flame of one collection sway
    // to the same side.
    auto rise = risePath(riseTime);
    const auto at = anchorOf(sender);
    std::string flame;

    if (charaCount % 20 != 0) {
        if (isAuto) return;
        audioManager_->playSound("se/collect.mp3");
        flame = "fire.png";
    } else {
        dataManager_->addTotalBonus();
        // Widened: 60 souls at the richest fever tap would overflow an int.
        const long long product = static_cast<long long>(charaCount) * dataManager_->getTapPoint();
        // A product of zero or less pays nothing; cast straight to unsigned, a negative one would
        // become a huge sum. 20 souls at 3 points each pay 60.
        const unsigned long long points = product > 0 ? static_cast<unsigned long long>(product) : 0;
        dataManager_->climbAchivement(achievement::kBestCollection, points);
        dataManager_->setTotalAscension(dataManager_->getTotalAscension() + charaCount);
        dataManager_->addCurrentPoint(points);

        if (!isAuto) {
            audioManager_->playSound("se/collect_up.mp3");
            auto caption = engine::Sprite::create("number_toku.png");
            caption->setAnchorPoint({1.0f, 0.0f});
            caption->setPosition(at.x + 100, at.y + at.height + 45);
            addChild(caption, kTagCollectCaption, kTagCollectCaption);
            caption->runAction(sequence({moveBy(0.6f, {0, 10}), removeSelf()}));
            flame = "fire_sp.png";
            if (dataManager_->getTapMaxPoint() < points) dataManager_->setTapMaxPoint(points);
        }
        dataManager_->saveSoon();  // a burst of collections is written once
        // Reset only after points and the ascension total have been taken from it; the next tap
        // starts again at 1.
        charaCount = 0;

        char text[32];
        std::snprintf(text, sizeof text, "+%d", dataManager_->getTapPoint());
        for (int tag = kTagSoulFirst; tag <= kTagSoulLast; ++tag) {
            auto* soul = stage->getChildByTag<engine::Sprite>(tag);
            if (!soul) continue;
            // Also cancels the walk of a wandering soul, so its pending charaAutoRemove cannot pay
            // for it a second time or lower the fresh count.
            soul->stopAllActions();
            // A soul that is already rising on its own carries a label; it goes before the new one
            // is added under the same tag.
            soul->removeChildByTag(kTagSoulLabel);
            auto* shown = addRiseLabel(soul, text);
            soul->runAction(sequence({
                call([soul, shown, fever] {
                    if (fever) {
                        shown->setTextColor(style::kGold);
                        // The soul's name serves as a frame name here, so whoever creates a soul
                        // must name it after a loaded frame.
                        soul->setSpriteFrame(soul->getName());
                    } else {
                        soul->setSpriteFrame("soul00.png");
                    }
                    shown->setVisible(true);
                }),
                rise->clone(),
                fadeOut(0.2f),
                removeSelf(),
            }));
        }

        if (fever) {
            dataManager_->setFeverCutIn(dataManager_->getFeverCutIn() + 1);
            // The fifth collection of a fever draws the area, and only if none is drawn yet.
            // GameScene::update starts its automatic fever taps once the area is set and puts both
            // values back to 0 afterwards.
            if (dataManager_->getFeverCutIn() > 4 && dataManager_->getFeverArea() < 1) {
                // Drawn among the open areas; with none open yet (a fever in the tutorial) it is area 1.
                const int openAreas = std::max(dataManager_->getUnlockArea() + 1, 1);
                // With getUnlockArea() at 2, openAreas is 3 and the draw gives 1, 2 or 3; 0 is
                // kept to mean that no area is drawn.
                dataManager_->setFeverArea(engine::Random::below(openAreas) + 1);
                if (owner_.showFeverCutIn) owner_.showFeverCutIn();
            }
        }
        if (isAuto) return;
    }

    // The rest of a tap by the player.
    dataManager_->addCurrentTaped(nowTapNum);
    const int mainLv = dataManager_->getMainLv();
    // The bound keeps the level asked for at 9 or below. Equality, not "at least", ties the badge
    // to the moment the total stands exactly on the required number.
    if (mainLv < 9 && static_cast<unsigned long long>(dataManager_->getMainUnlockTapNum(mainLv + 1)) ==
                          static_cast<unsigned long long>(dataManager_->getTotalTaped())) {
        if (owner_.newNotice) owner_.newNotice(kTagExercises);
    }

    auto fire = engine::Sprite::create(flame);
    fire->setAnchorPoint({0.5f, 0.0f});
    // Scatters the flame from 50 units left to 49 right of the fish's centre.
    fire->setPosition(at.x + static_cast<float>(engine::Random::below(100)) - 50, at.y + at.height);
    addChild(fire, kTagTapFire, kTagTapFire);
    // The fade starts at 0.8 s whatever the rise takes, so in a fever the flame hangs at the top
    // for 0.4 s first.
    fire->runAction(sequence({spawn({rise->clone(), sequence({delay(0.8f), fadeOut(0.2f)})}), removeSelf()}));

    if (auto* counter = getChildByTag(kTagStreakLabel)) {
        // One second without another tap ends the streak: the number returns to 0 and both counter
        // and caption go, so the next tap builds them anew.
        counter->runAction(sequence({
            delay(1.0f),
            call([this] {
                nowTapNum = 0;
                removeChildByTag(kTagStreakCaption);
            }),
            removeSelf(),
        }));
    }

    const int step = dataManager_->getTutorialState();
    const auto taps = static_cast<unsigned long long>(dataManager_->getTotalTaped());
    using namespace tutorial;
    // The total covers both rounds, hence the sum for the second one. Testing the step as well
    // keeps the same total from calling the tutorial at another stage.
    const bool roundDone = (step == kStepFirstTaps && taps == kFirstRoundTaps) ||
                           (step == kStepSecondTaps && taps == kFirstRoundTaps + kSecondRoundTaps);
    if (owner_.showTutorial && roundDone) owner_.showTutorial();
}

int FooterLayer::freeSoulTag(const MainLayer* stage, int wanted) {
    // A soul that paid for itself lowers the count while it still rises under its tag, so the
    // tag the count names may be taken: the next free one (wrapping round) serves instead.
    const int span = kTagSoulLast - kTagSoulFirst + 1;
    // A tag outside the soul range is handed back unchecked, so callers must judge it themselves.
    if (wanted < kTagSoulFirst || wanted > kTagSoulLast) return wanted;
    for (int i = 0; i < span; ++i) {
        // If the last tag is wanted but taken, i = 1 gives span % span = 0 and the search
        // continues at the first tag.
        const int tag = kTagSoulFirst + (wanted - kTagSoulFirst + i) % span;
        if (!stage->getChildByTag(tag)) return tag;
    }
    return wanted;
}

void FooterLayer::wanderIn(MainLayer* stage) {
    const int tag = freeSoulTag(stage, charaCount + 47);
    // freeSoulTag returns the wanted tag even when every one is taken, so it is tested again here.
    // Counts from 61 up give 108 or more and bring no wanderer.
    if (stage->getChildByTag(tag) || tag >= 108) return;
    auto areas = dataManager_->getAreaUnlockNum();
    if (areas.empty()) return;
    const int area = engine::Random::pick(areas);

    auto [soul, target] = soulwalk::enter(*stage, area);
    stage->addChild(soul, tag, tag);
    // The action runs on the soul itself, so the raw pointer is valid whenever the callback fires.
    // The callback also holds this footer, which must therefore live as long as souls wander on
    // the stage.
    auto* walker = soul.get();
    using namespace engine::act;
    soul->runAction(sequence({
        spawn({animate(wanderWalk(area)), moveTo(kWanderWalk, target)}),
        call([this, walker, area] { wander(walker, area); }),
    }));
}

// Pauses, strolls by (dx, dy), pauses, walks back by -dx and then pays. Only x is undone: a stroll
// of (40, 10) ends 10 above its start. The flips turn the picture for a step to the right and back
// for one to the left.
void FooterLayer::wander(engine::Sprite* soul, int area) {
    soul->setSpriteFrame(engine::format("tamashi%02d_1.png", area));
    const auto [dx, dy] = soulwalk::stroll(*soul);
    using namespace engine::act;
    soul->runAction(sequence({
        delay(2.4f),
        flipX(dx > 0),
        spawn({animate(wanderWalk(area)), moveBy(1.8f, {dx, dy})}),
        delay(1.2f),
        flipX(dx < 0),
        spawn({animate(wanderWalk(area)), moveBy(2.2f, {-dx, 0})}),
        call([this, soul] { charaAutoRemove(soul); }),
    }));
}

void FooterLayer::charaAutoRemove(engine::Sprite* soul) {
    const int tap = dataManager_->getTapPoint();
    const auto points = tap > 0 ? static_cast<unsigned long long>(tap) : 0ULL;
    dataManager_->setTotalAscension(dataManager_->getTotalAscension() + 1);
    dataManager_->addCurrentPoint(points);
    // Undoes the count of the tap that brought this soul. With a count of 7 it drops to 6, and the
    // next tap names tag 54 again while a soul may still be rising there, which is why freeSoulTag
    // searches.
    charaCount -= 1;

    char text[32];
    std::snprintf(text, sizeof text, "+%llu", points);
    auto* shown = addRiseLabel(soul, text);
    using namespace engine::act;
    soul->runAction(sequence({
        call([soul, shown] {
            soul->setSpriteFrame("soul00.png");
            shown->setVisible(true);
        }),
        risePath(0.8f),
        fadeOut(0.2f),
        removeSelf(),
    }));
}
