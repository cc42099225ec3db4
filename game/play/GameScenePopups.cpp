// The play screen's short messages: the daily login bonus, the house-ad popup, the cut-ins
// for points earned while away and for the fever's area, and the "new" badges.
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdManager.h"
#include "game/ui/CutIn.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;


// Builds the window from the top down: each part is placed from the position and height of the
// part above it, so changing one height moves everything below. The item is only shown here;
// nothing in this method adds it to the player's stock.
void GameScene::showLoginBonusWindow(int item) {
    auto* window = windowparts::open(this);
    if (!window) return;
    auto* frame = windowparts::addFrame(window, 550, 630);
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    auto title = engine::Sprite::create("title_bonus.png");
    title->setAnchorPoint({0.5f, 1.0f});
    // The frame's position is its centre, so half its height (315 of 630) reaches the top edge,
    // and the title hangs 50 below that.
    title->setPosition(framePos.x, framePos.y + frameSize.height * 0.5f - 50);
    window->addChild(title, kTagWindowPicture, kTagWindowPicture);

    // Every item number from 10 up (the flowers) shares entry 2's texts.
    const auto items = engine::FileUtils::instance().getValueVectorFromFile("item.plist");
    // Items 0 to 9 use their own entry, so 7 reads entry 7 while 12 reads entry 2. A negative
    // number also goes to 2; it must be caught before the cast, which would turn it into a huge
    // index.
    const std::size_t index = item < 10 && item >= 0 ? static_cast<std::size_t>(item) : 2;
    const engine::ValueMap empty;
    // A list too short for the index, or one with no entries, gives the empty map instead of a
    // read past the end.
    const auto& entry = index < items.size() ? items[index].asValueMap() : empty;

    std::string image = engine::valueAt(entry, "bonus_image").asString();
    char number[16];
    // Flower pictures are numbered from 01: item 10 gives "01" and item 12 gives "03". For items
    // below 10 the result is zero or negative, which matters only if their image name contains
    // {n}.
    std::snprintf(number, sizeof number, "%02d", item - 9);
    strReplace(image, "{n}", number);
    auto picture = engine::Sprite::create(image);
    picture->setAnchorPoint({0.5f, 1.0f});
    // The picture's top edge lies 50 above the title's bottom edge, so the two overlap.
    picture->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height + 50);
    window->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto text = windowparts::inkLabel(
        Strings::format("bonus.login", {{"item", engine::valueAt(entry, "name").asString()}}), 30, 490);
    text->setPosition(picture->getPositionX(), picture->getPositionY() - picture->getContentSize().height);
    window->addChild(text, kTagWindowLabel, kTagWindowLabel);

    // The 9 is only filled into the text; this method enforces no limit.
    auto note = windowparts::inkLabel(Strings::format("bonus.login.limit", {{"n", std::to_string(9)}}), 20, 470);
    note->setPosition(text->getPositionX(), text->getPositionY() - text->getContentSize().height);
    window->addChild(note, kTagWindowLabel, kTagWindowLabel);

    auto ok = makeMenuButton("b_ok.png", [window](engine::MenuItem*) { window->closeWindow("se/save.mp3"); });
    ok->setAnchorPoint({0.5f, 1.0f});
    ok->setPosition(note->getPositionX(), note->getPositionY() - note->getContentSize().height - 20);
    windowparts::addMenu(window, {ok}, kTagWindowOk);

    windowparts::addCloseButton(window, frame, [window] { window->closeWindow("se/click2.mp3"); });
}

// Shows the house ad once the tutorial is done and the ad manager has one to offer.
void GameScene::showPopUpWindow() {
    if (!dataManager_->isTutorialDone()) return;
    auto* ads = LumoAdManager::getInstance();
    if (!ads->checkLumoAdPopUp()) return;
    const auto popUp = ads->getPopUp();
    NativeLauncher::sendScreen("PopUpWindow");
    // Stored and saved before the window opens, so leaving the game while the ad is up does not
    // lose the version.
    dataManager_->setPopUpVersion(popUp.version);
    dataManager_->save();

    auto* window = windowparts::open(this);
    if (!window) return;
    // Hung from its top edge, so a long message grows the window downwards.
    auto* frame = windowparts::addFrame(window, visibleSize_.width - 40, 560);
    frame->setAnchorPoint({0.5f, 1.0f});
    frame->setPosition(visibleSize_.width * 0.5f, visibleSize_.height * 0.5f + frame->getContentSize().height * 0.5f);
    // Read after the anchor change: framePos is now the middle of the top edge, not the centre as
    // in the login window, so the offsets below are measured down from the top.
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    // The catalogue writes its line breaks as a backslash and an "n".
    std::string message = popUp.text;
    strReplace(message, "\\n", "\n");
    auto text = windowparts::inkLabel(message, 32, frameSize.width - 60);
    text->setPosition(framePos.x, framePos.y - 50);
    window->addChild(text, kTagWindowLabel, kTagWindowLabel);

    // A copy for the button's callback, which runs after this method has returned and popUp is
    // gone.
    const std::string appId = popUp.urlSchemes;
    auto details = makeMenuButton("b_detail.png", [this, appId](engine::MenuItem*) {
        NativeLauncher::sendScreen(("PopUp_" + appId).c_str());
        NativeLauncher::openAdUrl(("market://details?id=" + appId).c_str());
        removeChildByTag(kTagWindow);
    });
    // Half the button's own height is taken off as well, because it is placed by its centre; its
    // top edge ends up 20 below the text.
    details->setPosition(framePos.x, text->getPositionY() - text->getContentSize().height -
                                         details->getContentSize().height * 0.5f - 20);
    windowparts::addMenu(window, {details}, kTagWindowPicture);

    auto close = makeMenuButton("return.png", [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
    close->setPosition(framePos.x + frameSize.width * 0.5f - 20, framePos.y - 20);
    windowparts::addMenu(window, {close}, kTagWindowClose);
}

void GameScene::showCutIn(unsigned long long points) {
    showCutInPicture(this, "popup01.png", Strings::format("cutin.gain", {{"n", DataManager::numberFormat(points)}}),
                     {kTagCutIn, kTagCutInPicture, kTagCutInText},
                     [](engine::Node* dimmer) { dimmer->removeFromParent(); });
}

// Slides the picture for the current fever area across the stage from right to left, then removes
// it together with its dimmer.
void GameScene::showFeverCutIn() {
    mainLayer_->holdFeverSheets();  // the cut-ins are on the fever's sheets
    audioManager_->playSound("se/popup.mp3");
    auto dimmer = SmallLayer::create();
    if (!dimmer) return;
    dimmer->setPosition(origin_);
    // isAtRest() looks for this tag among the scene's children, so the screen does not count as at
    // rest until the dimmer is gone.
    addChild(dimmer, kTagCutIn, kTagCutIn);

    char name[32];
    // The area number is padded to two digits: area 3 loads cutin03.png.
    std::snprintf(name, sizeof name, "cutin%02d.png", dataManager_->getFeverArea());
    auto picture = engine::Sprite::create(name);
    const auto size = picture->getContentSize();
    const auto stagePos = mainLayer_->getPosition();
    const auto stageSize = mainLayer_->getContentSize();
    // Puts the picture's centre half its height below the stage's middle line, so its top edge
    // touches that line.
    const float y = stagePos.y + stageSize.height * 0.5f - size.height * 0.5f;
    picture->setPosition(visibleSize_.width + size.width * 0.5f, y);
    dimmer->addChild(picture, kTagCutInPicture, kTagCutInPicture);

    auto bubble = engine::Sprite::create("fd_cutin.png");
    const auto bubbleSize = bubble->getContentSize();
    // Measured inside the picture, whose child the bubble is, so it travels along with the slide.
    const engine::Vec2 at(bubbleSize.width * 0.5f + 130, bubbleSize.height * 0.5f);
    bubble->setPosition(at);
    picture->addChild(bubble);
    using namespace engine::act;
    // Both moves go to fixed points 3 either side of the start, so the endless sway cannot drift.
    bubble->runAction(repeatForever(sequence({moveTo(0.1f, {at.x + 3, at.y}), moveTo(0.1f, {at.x - 3, at.y})})));

    auto* audio = audioManager_;
    auto* holder = dimmer.get();
    // With a screen and stage 640 wide, the stage at x 0 and a picture 400 wide, x runs 840, 320,
    // -200: out of view, centred, out of view. The removal must stay last, about 2.4 seconds in,
    // as it takes the picture and bubble away too.
    picture->runAction(sequence({
        call([audio] { audio->playSound("se/popup.mp3"); }),
        moveTo(0.2f, {stagePos.x + stageSize.width * 0.5f, y}),
        delay(2.0f),
        moveTo(0.2f, {stagePos.x - size.width * 0.5f, y}),
        call([holder] { holder->removeFromParent(); }),
    }));
}

// Only the two tags tested here have a badge; other tags are ignored.
void GameScene::newNotice(Config::kTag tag) {
    int badgeTag = 0;
    float third = 0;
    if (tag == kTagExercises) {
        badgeTag = kTagNewExercises;
        third = 1.0f / 3.0f;
    } else if (tag == kTagSutra) {
        badgeTag = kTagNewSutra;
        third = 2.0f / 3.0f;
    } else {
        return;
    }
    // The badge's own tag marks it as present, so a repeated call adds no second one. Tutorial
    // step 18 finds the badge by the same tag to stop its blinking.
    if (getChildByTag(badgeTag) || !footer_) return;
    auto badge = engine::Sprite::create("new.png");
    // With the footer at x 0 and 600 wide, the badges stand at 200 and 400, plus the origin.
    badge->setPosition(footer_->getPositionX() + footer_->getContentSize().width * third + origin_.x,
                       origin_.y + 100 + 80);
    badge->setFlippedX(tag == kTagSutra);
    badge->runAction(engine::act::repeatForever(engine::act::blink(3.0f, 1)));
    addChild(badge, badgeTag, badgeTag);
}
