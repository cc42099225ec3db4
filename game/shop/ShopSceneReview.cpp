// The review prompt: after some grave purchases the keeper asks the player to rate the game
// in the store. Once the player has gone there, it is not asked again.
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/shop/ShopScene.h"
#include "game/state/DataManager.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/text/Strings.h"

using namespace Config;

void ShopScene::showReviewWindow() {
    const engine::Size frameSize{530, 600};
    const float frameTop = visibleSize_.height - 150;
    PageWindow window = openWindow(frameSize, {visibleSize_.width * 0.5f, frameTop - frameSize.height * 0.5f});
    if (!window.valid()) return;

    auto* bubble = window.addPicture("fukidashi01.png", {0.5f, 0.5f}, {window.centre().x, 0}, kTagWindowMarker);
    const float bubbleHeight = bubble->getContentSize().height;
    bubble->setPositionY(window.top() - bubbleHeight * 0.5f - 50);
    // Left-aligned, wrapped at 400 and centred in the balloon; its height is the text's own, and
    // a closing mark that hangs past the last character stays clear of the balloon's outline.
    window.addText(Strings::get("review.thanks"), 22, {0.5f, 0.5f}, bubble->getPosition(), 400, kTagWindowLabel);

    auto* picture = window.addPicture("popup_review.png", {0.5f, 1.0f},
                                      {bubble->getPositionX(), bubble->getPositionY() - bubbleHeight * 0.5f + 80},
                                      kTagWindowPicture);
    auto* request = window.addText(Strings::get("review.request"), 26, {0.5f, 0.5f},
                                   {bubble->getPositionX(),
                                    picture->getPositionY() - picture->getContentSize().height - 20},
                                   460, kTagWindowLabel);
    request->setAlignment(engine::TextHAlignment::Center);

    auto* layer = window.layer();
    auto cancel = makeMenuButton("b_cansel.png", [layer](engine::MenuItem*) { layer->closeWindow("se/click.mp3"); });
    cancel->setAnchorPoint({1.0f, 1.0f});
    cancel->setPosition(request->getPositionX() - 10, request->getPositionY() - request->getContentSize().height);
    auto review = makeMenuButton("mini_button.png", [this](engine::MenuItem*) {
        dataManager_->setReviewFlg(1);
        dataManager_->save();
        audioManager_->playSound("se/save.mp3");
        NativeLauncher::showReview(NativeLauncher::getServiceSettings().storePackageId.c_str());
    });
    review->setAnchorPoint({0.0f, 1.0f});
    review->setPosition(request->getPositionX() + 10, cancel->getPositionY());
    review->setName("review");
    cancel->setName("cancel");
    auto menu = engine::Menu::create({cancel, review});
    menu->setPosition(0, 0);
    layer->addChild(menu, kTagWindowPicture, kTagWindowPicture);

    window.addCloseButton();
}
