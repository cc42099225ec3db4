// The first-play tutorial: the keeper talks the player through buying the first follower,
// tapping the wooden fish, driving off a robber and finding the shop. The tutorial state of
// DataManager is the step counter; each showTutorial() runs the current step and moves on.
#include <cstdio>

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
#include "game/ui/Style.h"

using namespace Config;

namespace {
constexpr const char* kKeeper = "守墓人";
// Only fills in the line spoken in step 11; showTutorial() itself counts no taps.
constexpr int kSecondRoundTaps = 15;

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

// Built from the top down with top-centre anchors, so a taller picture pushes the label lower. The
// frame is 530 high, which puts the title's top edge 265 - 50 = 215 above the centre. The window
// has no button; the touch listener of the tutorial layer moves on from it.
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

    // A width of 490 leaves 40 on each side of the 570 wide frame.
    auto label = engine::Label::createWithTTF("结束教程奖励赠予供品！", style::kFont, style::kSizeBody, {490, 0},
                                              engine::TextHAlignment::Center);
    label->setTextColor(style::kInk);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(picture->getPositionX(), picture->getPositionY() - picture->getContentSize().height);
    layer->addChild(label, kTagWindowLabel, kTagWindowLabel);
}

// Steps move on in two ways. After a spoken line tutorialTouched turns true and a touch leads back
// here. Steps 3, 4, 10, 12 and 16 show no line and keep it false, so another caller has to run the
// next step once the player has done what was asked. The spotlight and the arrow are made in step
// 3, then moved, hidden and shown by later steps, and removed in step 18.
void GameScene::showTutorial() {
    // Creating the layer sets the counter to 0, so this comes before the state is read; otherwise
    // an interrupted tutorial would run its old step on an empty layer.
    if (!getChildByTag(kTagTutorial)) createTutorialLayer();
    auto* layer = getChildByTag(kTagTutorial);
    auto* dm = dataManager_;
    const int state = dm->getTutorialState();
    if (state > 21) {
        dm->addTutorialState();
        return;
    }

    auto* areaLayer = getChildByTag(kTagAreaLayer);
    auto* footerMenu = footer_ ? footer_->getChildByTag<engine::Menu>(kTagFooterMenu) : nullptr;
    // The spotlight and the arrow are null before step 3 and after step 18, hence the checks in
    // the steps that use them.
    auto* spotlight = layer->getChildByTag<engine::ClippingNode>(kTagSpotlight);
    auto* stencil = spotlight ? spotlight->getStencil() : nullptr;
    auto* arrow = layer->getChildByTag(kTagArrow);
    const engine::Vec2 stage = mainLayer_ ? mainLayer_->getPosition() : engine::Vec2();
    const engine::Vec2 bar = footer_ ? footer_->getPosition() : engine::Vec2();
    const float barWidth = footer_ ? footer_->getContentSize().width : visibleSize_.width;
    auto removeTalk = [layer] { layer->removeChildByTag(kTagTalkBox); };
    auto talk = [&](const char* face, const std::string& text) {
        removeTalk();
        createTalkSprite(face, kKeeper, text);
    };

    switch (state) {
    case 0:
        enableMenu(areaLayer, kTagAreaMenu, false);
        if (footerMenu) footerMenu->setEnabled(false);
        talk("hakamori_face1.png", "那就马上\n开始积德吧。");
        break;
    case 1:
        talk("hakamori_face1.png", "要积德需要信者。\n因为你没有信者");
        break;
    case 2:
        talk("hakamori_face1.png", "就使用生前积下的\n仅有的德来增加信者吧。");
        break;
    case 3: {
        // A dark cover with a hole over the area panel's tab.
        tutorialTouched = false;
        removeTalk();
        auto hole = engine::Sprite::create("black.png");
        // The layer sits at origin_, so origin_.y is taken off the stage's y. Moving this sprite
        // later moves the opening while the cover stays put.
        hole->setPosition(stage.x + 90, stage.y + 45 - origin_.y);
        auto clip = engine::ClippingNode::create(hole);
        // Inverted, the clip draws the cover outside the stencil's shape instead of inside it.
        clip->setInverted(true);
        clip->setAlphaThreshold(0);
        hole->setTag(kTagStencil);
        auto cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 200), visibleSize_.width, visibleSize_.height);
        clip->addChild(cover);
        layer->addChild(clip, kTagSpotlight, kTagSpotlight);

        auto pointer = engine::Sprite::create("arrow.png");
        pointer->setRotation(0);
        const auto size = pointer->getContentSize();
        pointer->setPosition(bar.x + size.width * 0.5f + 30, stage.y + size.height * 0.5f + 60 - origin_.y);
        layer->addChild(pointer, kTagArrow, kTagArrow);
        bounce(pointer.get());
        // Step 0 locked this menu; it opens for this one step and step 4 locks it again.
        enableMenu(areaLayer, kTagAreaMenu, true);
        break;
    }
    case 4:
        // The panel is opening: point at area 0's "+".
        if (arrow) {
            // The arrow is set before bounce() reads its position, and ends up 84 above the hole:
            // 334 against 250 over the stage.
            arrow->setPosition(bar.x + barWidth * 0.5f - arrow->getContentSize().width * 0.5f + 36,
                               stage.y + 334 - origin_.y);
            bounce(arrow);
        }
        if (stencil) stencil->setPosition(bar.x + barWidth * 0.5f - 26, stage.y + 250 - origin_.y);
        enableMenu(areaLayer, kTagAreaMenu, false);
        break;
    case 5: {
        areaOpenCloseCallback(nullptr);
        auto follower = engine::Sprite::create("stand01.png");
        follower->setPosition(visibleSize_.width * 0.5f, stage.y + 100 + follower->getContentSize().height * 0.5f);
        layer->addChild(follower, kTagTutorialFollower, kTagTutorialFollower);
        if (arrow) {
            arrow->stopAllActions();
            arrow->setVisible(false);
        }
        // With the stencil hidden the cover has no opening, so it is dark throughout until step 8
        // shows the hole again.
        if (stencil) stencil->setVisible(false);
        if (spotlight) spotlight->setPosition(0, 0);
        talk("hakamori_face1.png", "使用德的力量增加了信者。\n信者用信仰的视线看着你。");
        break;
    }
    case 6:
        talk("hakamori_face1.png", "信者会为了你劳动，\n自动为你积德。\n多增加一些吧。");
        break;
    case 7:
        talk("hakamori_face1.png", "在关闭游戏时\n也会慢慢的积德。");
        break;
    case 8:
        removeTalk();
        layer->removeChildByTag(kTagTutorialFollower);
        // The hole moves onto the wooden fish.
        if (stencil) {
            stencil->setPosition(bar.x + barWidth * 0.5f, 150);
            stencil->setVisible(true);
        }
        talk("hakamori_face1.png", "这是在秘密墓地中传承的\n「木鱼」道具。");
        break;
    case 9:
        talk("hakamori_face1.png", "因为信者还很幼稚\n会有各种各样的烦恼。\n请试着敲5次木鱼。");
        break;
    case 10:
        tutorialTouched = false;
        removeTalk();
        // The stencil still serves as the anchor although the spotlight is hidden below: it has
        // stood at y 150 since step 8, so the arrow hops from 290.
        if (arrow && stencil) {
            arrow->setAnchorPoint({0.5f, 0.5f});
            arrow->setPosition(stencil->getPositionX(), stencil->getPositionY() + 140);
            arrow->setVisible(true);
            bounce(arrow);
        }
        // Locked since step 0, the footer menu works in steps 10 and 12, when taps are wanted, and
        // is locked again in 11 and 13.
        if (footerMenu) footerMenu->setEnabled(true);
        if (spotlight) spotlight->setVisible(false);
        break;
    case 11: {
        if (footerMenu) footerMenu->setEnabled(false);
        if (arrow) arrow->setVisible(false);
        if (stencil) stencil->setVisible(false);
        // Only the part below the stage goes dark.
        if (spotlight) {
            // The cover is as high as the view, so this shift puts its top edge at stage.y: with a
            // view 960 high and the stage at 300, it moves to -660 and ends at 300.
            spotlight->setPosition(0, stage.y - visibleSize_.height);
            spotlight->setVisible(true);
        }
        // In UTF-8 this line takes 73 bytes plus the terminator; a text beyond 127 bytes would be
        // cut off, perhaps inside a character.
        char text[128];
        std::snprintf(text, sizeof text, "信者们聚集来了呢。\n接下来为了扫清烦恼\n再敲%d次吧。", kSecondRoundTaps);
        talk("hakamori_face1.png", text);
        break;
    }
    case 12:
        tutorialTouched = false;
        removeTalk();
        if (spotlight) spotlight->setVisible(false);
        // Step 11 hid the arrow without stopping it, so it is still hopping at the same place.
        if (arrow) arrow->setVisible(true);
        if (footerMenu) footerMenu->setEnabled(true);
        break;
    case 13:
        if (footerMenu) footerMenu->setEnabled(false);
        if (arrow) arrow->setVisible(false);
        // Still shifted down and without a hole since step 11, so the stage stays bright through
        // the robber's visit in step 16.
        if (spotlight) spotlight->setVisible(true);
        talk("hakamori_face4.png", "信者们的烦恼都\n被木鱼的声音升华了。\n干得不错！");
        break;
    case 14:
        talk("hakamori_face4.png", "升华之后再会积德。\n以后也要加油升华烦恼！");
        break;
    case 15:
        talk("hakamori_face5.png", "啊，盗墓者出现了！\n坟墓被盗后德会下降，\n尽快击退吧。");
        break;
    case 16:
        // The robber has to get the touches now. When the cut-in after his defeat closes,
        // MobCharaSprite calls its owner's showTutorial, which leads on to step 17.
        tutorialTouched = false;
        showMobChara(true);
        removeTalk();
        break;
    case 17:
        newNotice(kTagExercises);
        // The hole moves onto the shop button, which opens after the tutorial.
        if (spotlight) spotlight->setPosition(0, 0);
        if (stencil) {
            stencil->setPosition(bar.x + barWidth / 5, 150);
            stencil->setVisible(true);
        }
        if (arrow && stencil) {
            // Without a call to bounce() the arrow stands still this time, at 150 + 80 = 230.
            arrow->stopAllActions();
            arrow->setPosition(stencil->getPositionX(), stencil->getPositionY() + 80);
            arrow->setVisible(true);
        }
        talk("hakamori_face1.png", "「勤行」开放了。\n能够使用德净化信者\n或者升级坟墓了。");
        break;
    case 18:
        if (auto* badge = getChildByTag(kTagNewExercises)) badge->stopAllActions();
        layer->removeChildByTag(kTagSpotlight);
        layer->removeChildByTag(kTagArrow);
        talk("hakamori_face2.png", "坟墓是你灵魂的形状。\n多多积德，收集信仰\n让坟墓变得更大吧。");
        break;
    case 19:
        removeTalk();
        // Not spoken through talk(), which would name the keeper as the speaker.
        createTalkSprite("hamstar1.png", audioManager_->getFormName(), "（点头）");
        break;
    case 20:
        // No new line follows, so tutorialTouched stays true from step 19 and the next touch leads
        // to step 21.
        removeTalk();
        showTutorialGift(layer);
        // An earlier start date is kept when the tutorial is played again.
        if (dm->getStartGameDate() == 0) dm->setStartGameDate(DataManager::today());
        dm->setOpFlg(1);
        break;
    case 21: {
        // Set before save() so that it is stored along with the rest.
        dm->setNowSceneTag(kTagGame);
        dm->save();
        auto& director = engine::Director::instance();
        director.spriteFrames().unloadSheet("images/tutorial.plist");
        NativeLauncher::sendScreen("TutorialEnd");
        director.replaceScene(GameScene::createScene());
        break;
    }
    default:
        break;
    }
    // Step 21 has already replaced the scene when it gets here; the local dm lets the counter go
    // on to 22 without reading a member.
    dm->addTutorialState();
}
