// The first-play tutorial: the keeper talks the player through buying the first follower,
// tapping the wooden fish, driving off a robber and finding the shop. The tutorial state of
// DataManager is the step counter; each showTutorial() runs the current step and moves on.
#include <string>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/ui/TalkBox.h"
#include "game/records/LabelRPG.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
// The footer calls the next step after the first round of taps and again after the second.
constexpr int kFirstRoundTaps = tutorial::kFirstRoundTaps;
constexpr int kSecondRoundTaps = tutorial::kSecondRoundTaps;

// Place the arrow first, then call this: the jump lands on the position read here, so an arrow
// moved afterwards would be pulled back. Old actions are stopped because the new hop repeats for
// ever and would otherwise run beside them.
void bounce(engine::Node* arrow) {
    arrow->stopAllActions();
    arrow->runAction(engine::act::repeatForever(engine::act::jumpTo(1.0f, arrow->getPosition(), 10, 1)));
}

// A null parent or a missing menu makes this a no-op, so a step need not check for the area panel
// first.
void enableMenu(engine::Node* parent, int tag, bool enabled) {
    if (auto* menu = parent ? parent->getChildByTag<engine::Menu>(tag) : nullptr) menu->setEnabled(enabled);
}
}  // namespace

// Needs the layer from createTutorialLayer() and does nothing without it. It removes no older box;
// the caller does that first, since onTutorialTouch() finds the box by a tag they would share.
void GameScene::createTalkSprite(std::string faceFrame, std::string speakerName, std::string text) {
    auto* layer = getChildByTag(kTagTutorial);
    if (!layer) return;
    // Every new line ignores touches until its marker has faded in, so a quick second tap
    // cannot skip a line the player has not seen.
    tutorialTouched = false;
    auto box = engine::Layer::create();
    layer->addChild(box, kTagTalkBox, kTagTalkBox);
    // Higher up while the wooden fish or the shop button must stay in sight below it.
    const int state = dataManager_->getTutorialState();
    const float y = state == 8 || state == 9 || state == 17 ? 360.0f : visibleSize_.height * 0.25f;
    addTalkBox(box.get(), {visibleSize_.width * 0.5f, y}, {faceFrame, speakerName, text},
               {kTagTalkBase, kTagTalkParts, kTagTalkText}, 1.0f, [this] { tutorialTouched = true; });
}

void GameScene::createTutorialLayer() {
    // An interrupted tutorial starts again from its first line.
    dataManager_->setTutorialState(0);
    auto layer = engine::Layer::create();
    layer->setPosition(origin_);
    addChild(layer, kTagTutorial, kTagTutorial);

    auto listener = engine::EventListenerTouch::create();
    // While the flag is false the layer does not claim the touch, leaving it to what the player is
    // meant to press, such as the robber in step 16.
    listener->onTouchBegan = [this](engine::Touch*) { return tutorialTouched; };
    listener->onTouchEnded = [this](engine::Touch*) { onTutorialTouch(); };
    layer->addTouchListener(listener);
}

void GameScene::onTutorialTouch() {
    // One touch either finishes the line being typed or moves on by exactly one step.
    auto* layer = getChildByTag(kTagTutorial);
    auto* box = layer ? layer->getChildByTag(kTagTalkBox) : nullptr;
    auto* text = box ? box->getChildByTag<LabelRPG>(kTagTalkText) : nullptr;
    // Completing the text leaves the counter alone, so it takes a second touch to go on.
    if (text && text->isTyping()) {
        text->stopSchedule();
        text->showAllText();
        return;
    }
    const int state = dataManager_->getTutorialState();
    // Traced: after step 1 the counter is 2, so the touch stores 2, runs step 2 and leaves the
    // counter at 3. The stored value stays one behind, and the next touch passes the test again.
    if (tutorialTextStep < state) {
        tutorialTextStep = state;
        showTutorial();
    }
}

void GameScene::showTutorialGift(engine::Node* layer) {
    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({570, 530});
    frame->setPosition(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f);
    layer->addChild(frame, kTagWindowFrame, kTagWindowFrame);
    const auto framePos = frame->getPosition();

    auto title = engine::Sprite::create("title_present.png");
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(framePos.x, framePos.y + frame->getContentSize().height * 0.5f - 50);
    layer->addChild(title, kTagWindowPicture, kTagWindowPicture);

    auto picture = engine::Sprite::create("fruits_get.png");
    picture->setAnchorPoint({0.5f, 1.0f});
    picture->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height + 50);
    layer->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto label = engine::Label::createWithTTF(Strings::get("tutorial.gift"), style::kFont, style::kSizeBody, {490, 0},
                                              engine::TextHAlignment::Center);
    label->setTextColor(style::kInk);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(picture->getPositionX(), picture->getPositionY() - picture->getContentSize().height);
    layer->addChild(label, kTagWindowLabel, kTagWindowLabel);
}

namespace {
// The words of the tutorial's steps, in step order: who speaks (the keeper, unless the player
// nods), with which face, and the key of the line in the strings table.
struct TutorialLine {
    int state;
    const char* face;
    const char* key;
    bool player = false;
};
constexpr TutorialLine kTutorialLines[] = {
    {0, "hakamori_face1.png", "tutorial.start"},
    {1, "hakamori_face1.png", "tutorial.need.followers"},
    {2, "hakamori_face1.png", "tutorial.first.follower"},
    {5, "hakamori_face1.png", "tutorial.follower.came"},
    {6, "hakamori_face1.png", "tutorial.followers.work"},
    {7, "hakamori_face1.png", "tutorial.while.closed"},
    {8, "hakamori_face1.png", "tutorial.fish"},
    {9, "hakamori_face1.png", "tutorial.fish.first.taps"},
    {11, "hakamori_face1.png", "tutorial.fish.more.taps"},
    {13, "hakamori_face4.png", "tutorial.ascended"},
    {14, "hakamori_face4.png", "tutorial.ascension.virtue"},
    {15, "hakamori_face5.png", "tutorial.robber"},
    {17, "hakamori_face1.png", "tutorial.shop"},
    {18, "hakamori_face2.png", "tutorial.grave"},
    {19, "hamstar1.png", "tutorial.nod", true},
};

const TutorialLine* tutorialLine(int state) {
    for (const auto& line : kTutorialLines)
        if (line.state == state) return &line;
    return nullptr;
}
}  // namespace

GameScene::TutorialParts GameScene::tutorialParts() {
    TutorialParts parts;
    parts.layer = getChildByTag(kTagTutorial);
    parts.areaLayer = getChildByTag(kTagAreaLayer);
    parts.footerMenu = footer_ ? footer_->getChildByTag<engine::Menu>(kTagFooterMenu) : nullptr;
    parts.spotlight = parts.layer->getChildByTag<engine::ClippingNode>(kTagSpotlight);
    parts.stencil = parts.spotlight ? parts.spotlight->getStencil() : nullptr;
    parts.arrow = parts.layer->getChildByTag(kTagArrow);
    parts.stage = mainLayer_ ? mainLayer_->getPosition() : engine::Vec2();
    parts.bar = footer_ ? footer_->getPosition() : engine::Vec2();
    parts.barWidth = footer_ ? footer_->getContentSize().width : visibleSize_.width;
    return parts;
}

void GameScene::showTutorial() {
    if (!getChildByTag(kTagTutorial)) createTutorialLayer();
    auto* dm = dataManager_;
    const int state = dm->getTutorialState();
    if (state > 21) {
        dm->addTutorialState();
        return;
    }
    auto* layer = getChildByTag(kTagTutorial);
    // The line of the step before goes; the step sets its stage, then its line (if any) comes.
    layer->removeChildByTag(kTagTalkBox);
    const TutorialParts parts = tutorialParts();
    if (state <= 7) stageFollowerSteps(state, parts);
    else if (state <= 14) stageFishSteps(state, parts);
    else stageLastSteps(state, parts);

    if (const auto* line = tutorialLine(state)) {
        std::string text = Strings::get(line->key);
        if (state == 9) text = Strings::fill(text, {{"n", std::to_string(kFirstRoundTaps)}});
        if (state == 11) text = Strings::fill(text, {{"n", std::to_string(kSecondRoundTaps)}});
        createTalkSprite(line->face, line->player ? audioManager_->getFormName() : Strings::get("talk.keeper"), text);
    }
    dm->addTutorialState();
}

// Steps 0-7: the area panel's tab, area 0's "+", the first follower.
void GameScene::stageFollowerSteps(int state, const TutorialParts& p) {
    switch (state) {
        case 0:
            enableMenu(p.areaLayer, kTagAreaMenu, false);
            if (p.footerMenu) p.footerMenu->setEnabled(false);
            break;
        case 3: {
            // A dark cover with a hole over the area panel's tab.
            tutorialTouched = false;
            auto hole = engine::Sprite::create("black.png");
            hole->setPosition(p.stage.x + 90, p.stage.y + 45 - origin_.y);
            auto clip = engine::ClippingNode::create(hole);
            clip->setInverted(true);
            clip->setAlphaThreshold(0);
            hole->setTag(kTagStencil);
            auto cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), visibleSize_.width,
                                                    visibleSize_.height);
            clip->addChild(cover);
            p.layer->addChild(clip, kTagSpotlight, kTagSpotlight);

            auto pointer = engine::Sprite::create("arrow.png");
            pointer->setRotation(0);
            const auto size = pointer->getContentSize();
            pointer->setPosition(p.bar.x + size.width * 0.5f + 30, p.stage.y + size.height * 0.5f + 60 - origin_.y);
            p.layer->addChild(pointer, kTagArrow, kTagArrow);
            bounce(pointer.get());
            enableMenu(p.areaLayer, kTagAreaMenu, true);
            break;
        }
        case 4:
            // The panel is opening: point at area 0's "+".
            if (p.arrow) {
                p.arrow->setPosition(p.bar.x + p.barWidth * 0.5f - p.arrow->getContentSize().width * 0.5f + 36,
                                     p.stage.y + 334 - origin_.y);
                bounce(p.arrow);
            }
            if (p.stencil) p.stencil->setPosition(p.bar.x + p.barWidth * 0.5f - 26, p.stage.y + 250 - origin_.y);
            enableMenu(p.areaLayer, kTagAreaMenu, false);
            break;
        case 5: {
            areaOpenCloseCallback(nullptr);
            auto follower = engine::Sprite::create("stand01.png");
            follower->setPosition(visibleSize_.width * 0.5f,
                                  p.stage.y + 100 + follower->getContentSize().height * 0.5f);
            p.layer->addChild(follower, kTagTutorialFollower, kTagTutorialFollower);
            if (p.arrow) {
                p.arrow->stopAllActions();
                p.arrow->setVisible(false);
            }
            if (p.stencil) p.stencil->setVisible(false);
            if (p.spotlight) p.spotlight->setPosition(0, 0);
            break;
        }
        default: break;
    }
}

// Steps 8-14: the wooden fish, struck first 5 and then 15 times, and the ascension it brings.
void GameScene::stageFishSteps(int state, const TutorialParts& p) {
    switch (state) {
        case 8:
            p.layer->removeChildByTag(kTagTutorialFollower);
            // The hole moves onto the wooden fish.
            if (p.stencil) {
                p.stencil->setPosition(p.bar.x + p.barWidth * 0.5f, 150);
                p.stencil->setVisible(true);
            }
            break;
        case 10:
            tutorialTouched = false;
            if (p.arrow && p.stencil) {
                p.arrow->setAnchorPoint({0.5f, 0.5f});
                p.arrow->setPosition(p.stencil->getPositionX(), p.stencil->getPositionY() + 140);
                p.arrow->setVisible(true);
                bounce(p.arrow);
            }
            if (p.footerMenu) p.footerMenu->setEnabled(true);
            if (p.spotlight) p.spotlight->setVisible(false);
            break;
        case 11:
            if (p.footerMenu) p.footerMenu->setEnabled(false);
            if (p.arrow) p.arrow->setVisible(false);
            if (p.stencil) p.stencil->setVisible(false);
            // Only the part below the stage goes dark.
            if (p.spotlight) {
                p.spotlight->setPosition(0, p.stage.y - visibleSize_.height);
                p.spotlight->setVisible(true);
            }
            break;
        case 12:
            tutorialTouched = false;
            if (p.spotlight) p.spotlight->setVisible(false);
            if (p.arrow) p.arrow->setVisible(true);
            if (p.footerMenu) p.footerMenu->setEnabled(true);
            break;
        case 13:
            if (p.footerMenu) p.footerMenu->setEnabled(false);
            if (p.arrow) p.arrow->setVisible(false);
            if (p.spotlight) p.spotlight->setVisible(true);
            break;
        default: break;
    }
}

// Steps 15-21: the robber, the shop button, the gift, and normal play.
void GameScene::stageLastSteps(int state, const TutorialParts& p) {
    auto* dm = dataManager_;
    switch (state) {
        case 16:
            tutorialTouched = false;
            showMobChara(true);
            break;
        case 17:
            newNotice(kTagExercises);
            // The hole moves onto the shop button, which opens after the tutorial.
            if (p.spotlight) p.spotlight->setPosition(0, 0);
            if (p.stencil) {
                p.stencil->setPosition(p.bar.x + p.barWidth / 5, 150);
                p.stencil->setVisible(true);
            }
            if (p.arrow && p.stencil) {
                p.arrow->stopAllActions();
                p.arrow->setPosition(p.stencil->getPositionX(), p.stencil->getPositionY() + 80);
                p.arrow->setVisible(true);
            }
            break;
        case 18:
            if (auto* badge = getChildByTag(kTagNewExercises)) badge->stopAllActions();
            p.layer->removeChildByTag(kTagSpotlight);
            p.layer->removeChildByTag(kTagArrow);
            break;
        case 20:
            showTutorialGift(p.layer);
            if (dm->getStartGameDate() == 0) dm->setStartGameDate(DataManager::today());
            dm->setOpFlg(1);
            break;
        case 21: {
            dm->setNowSceneTag(kTagGame);
            dm->save();
            auto& director = engine::Director::instance();
            director.spriteFrames().unloadSheet("images/tutorial.plist");
            NativeLauncher::sendScreen("TutorialEnd");
            director.replaceScene(GameScene::createScene());
            break;
        }
        default: break;
    }
}
