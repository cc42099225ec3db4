/*
 * Builds the share window and runs its buttons. The picture sheet is loaded first, then the shared
 * picture is composed from the capture; if that fails the sheet is released and no window results.
 * Otherwise the sheet stays loaded until closeWindow, which every button goes through, lets it go.
 * Facebook and Twitter put up the waiting overlay and open a dialog, while LINE grants the reward
 * at once. The message and the picture's path are fixed when the window is built.
 */
#include "game/stage/ScreenShotWindow.h"

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/RenderTarget.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/stage/ShareMessage.h"
#include "game/stage/SharePicture.h"
#include "game/state/DataManager.h"
#include "game/ui/WindowParts.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr float kPreviewWidth = 200;

void releasePictureSheet() { engine::Director::instance().spriteFrames().unloadSheet(kPictureSheet); }

// Closes the window over `seconds` and releases its sheet once it is gone. A share button
// closes it quickly (0.1 s), before its dialog opens; the close button as every window (0.2 s).
void closeWindow(SmallLayer* window, float seconds) {
    window->setOpacity(0);
    window->stopAllActions();
    // By the time the sheet is released the window has shrunk to nothing. removeSelf stands last,
    // since it takes away the node that runs the sequence.
    window->runAction(engine::act::sequence({
        engine::act::scaleTo(seconds, 0.0f),
        engine::act::call(releasePictureSheet),
        engine::act::removeSelf(),
    }));
}

// Nothing is given when isSnsItem says no. The time and its flag are set before addItem, whose
// save then carries them along with the fruit.
void grantShareReward() {
    auto* data = DataManager::getInstance();
    if (!data->isSnsItem()) return;
    data->setSnsItemTime();
    data->setSnsItemTimeFlg(true);
    data->addItem(item::kFeverFruit);  // saves
}
}  // namespace

std::shared_ptr<SmallLayer> makeScreenShotWindow(const std::string& capturePath,
                                                 const std::function<void()>& showLoading) {
    auto& director = engine::Director::instance();
    director.spriteFrames().addSpriteFramesWithFile(kPictureSheet, kPictureTexture);
    auto dimmer = SmallLayer::createWindow();
    // Composing is skipped without a dimmer, so one null test covers both failures.
    auto composed = dimmer ? composeSharePicture(capturePath) : nullptr;
    if (!composed) {
        releasePictureSheet();
        return nullptr;
    }
    auto* window = dimmer.get();
    // The same path MainLayer::shareCallback has the capture written to.
    const std::string picturePath = engine::FileUtils::instance().getWritablePath() + kSharePictureFile;
    const std::string message = makeShareMessage(AudioManager::getInstance()->getFormName(),
                                                 DataManager::getInstance()->getAreaTotalPoint(),
                                                 NativeLauncher::getServiceSettings().webPageUrl);

    auto* frame = windowparts::addFrame(dimmer.get(), 570, 600);
    const auto box = windowparts::frameBox(*frame);

    auto title = windowparts::inkLabel(Strings::get("share.title"), 34, 0);
    title->setAnchorPoint({0.5f, 0});
    title->setPosition(box.x, box.top() - title->getContentSize().height - 50);
    dimmer->addChild(title, kTagWindowLabel, kTagWindowLabel);

    auto rule = engine::Sprite::create("line.png");
    rule->setAnchorPoint({0.5f, 1});
    rule->setPosition(title->getPositionX(), title->getPositionY() + 15);
    dimmer->addChild(rule, kTagWindowPicture, kTagWindowPicture);
    const auto ruleSize = rule->getContentSize();

    auto note = windowparts::inkLabel(Strings::get("share.note"), style::kSizeBody, 0);
    note->setTextColor(style::kNote);
    note->setAnchorPoint({0.5f, 0});
    note->setPosition(rule->getPositionX(),
                      rule->getPositionY() - ruleSize.height - note->getContentSize().height - 10);
    dimmer->addChild(note, kTagWindowLabel, kTagWindowLabel);

    // The composed picture itself, upright, at a fixed width.
    composed->setAnchorPoint({0, 1});
    // The height follows the width: a picture 800 wide is scaled by 200 / 800 = 0.25.
    composed->setScale(kPreviewWidth / composed->getContentSize().width);
    // Its left edge lines up with the rule's: a rule 500 wide centred at 285 puts it at 285 - 250
    // = 35.
    composed->setPosition(rule->getPositionX() - ruleSize.width * 0.5f, note->getPositionY() - 10);
    dimmer->addChild(composed, kTagWindowPicture, kTagWindowPicture);

    // The overlay goes up before the dialog opens, so that it is already there when the dialog
    // reports back. The bare window pointer holds because the button sits inside that window, and
    // showLoading is tested because calling an empty std::function throws.
    auto facebook = makeMenuButton("b_share02.png", [window, showLoading, message, picturePath](engine::MenuItem*) {
        if (showLoading) showLoading();
        closeWindow(window, 0.1f);
        NativeLauncher::openFacebookDialogWithItem(message.c_str(), picturePath.c_str());
    });
    // Anchored at the top right, the three buttons form a column that ends at the rule's right end
    // and starts level with the picture's top.
    facebook->setAnchorPoint({1, 1});
    facebook->setPosition(rule->getPositionX() + ruleSize.width * 0.5f, composed->getPositionY());
    auto twitter = makeMenuButton("b_share01.png", [window, showLoading, message, picturePath](engine::MenuItem*) {
        if (showLoading) showLoading();
        closeWindow(window, 0.1f);
        NativeLauncher::openTweetDialogWithItem(message.c_str(), picturePath.c_str());
    });
    twitter->setAnchorPoint({1, 1});
    twitter->setPosition(facebook->getPositionX(), facebook->getPositionY() - facebook->getContentSize().height - 30);
    auto line = makeMenuButton("b_share03.png", [window, message, picturePath](engine::MenuItem*) {
        closeWindow(window, 0.1f);
        // LINE reports nothing back, so its reward comes at once.
        grantShareReward();
        NativeLauncher::openLineDialog(message.c_str(), picturePath.c_str());
    });
    line->setAnchorPoint({1, 1});
    line->setPosition(twitter->getPositionX(), twitter->getPositionY() - twitter->getContentSize().height - 30);
    auto shareMenu = engine::Menu::create({facebook, twitter, line});
    shareMenu->setPosition(0, 0);
    dimmer->addChild(shareMenu, kTagWindowPicture, kTagWindowPicture);

    auto close = makeMenuButton("return.png", [window](engine::MenuItem*) {
        AudioManager::getInstance()->playSound("se/click2.mp3");
        closeWindow(window, 0.2f);
    });
    close->setPosition(box.right() - 20, box.top() - 20);
    windowparts::addMenu(window, {close}, kTagWindowClose);
    return dimmer;
}
