#include "game/stage/ItemRewardWindow.h"

#include "engine/base/Check.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "game/app/AudioManager.h"
#include "game/play/Config.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"
#include "game/ui/Style.h"

using namespace Config;

std::shared_ptr<SmallLayer> makeItemRewardWindow(int item, bool duringFever, std::function<void()> offer) {
    auto dimmer = SmallLayer::createWindow();
    if (!dimmer) return nullptr;
    auto* window = dimmer.get();
    const auto visible = engine::Director::instance().getVisibleSize();

    const auto items = engine::FileUtils::instance().getValueVectorFromFile("item.plist");
    const engine::ValueMap none;
    // item.plist must hold the entry; without it the window shows its frame and buttons only.
    const bool known = ENGINE_CHECK(item >= 0 && static_cast<std::size_t>(item) < items.size(),
                                    "reward item missing from item.plist");
    const auto& entry = known ? items[static_cast<std::size_t>(item)].asValueMap() : none;

    auto frame = makeWindowFrame(570, 630);
    frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    dimmer->addChild(frame, kTagWindowFrame, kTagWindowFrame);
    const auto box = frameBox(*frame);

    auto title = engine::Sprite::create("title_" + engine::valueAt(entry, "tag_name").asString() + ".png");
    const auto titleSize = title->getContentSize();
    title->setPosition(box.x, box.top() - titleSize.height * 0.5f - 40);
    dimmer->addChild(title, kTagWindowPicture, kTagWindowPicture);

    auto picture = engine::Sprite::create(engine::valueAt(entry, "bonus_image").asString());
    const auto pictureSize = picture->getContentSize();
    picture->setPosition(title->getPositionX(),
                         title->getPositionY() - titleSize.height * 0.5f - pictureSize.height * 0.5f + 20);
    dimmer->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto text = makeWindowLabel(engine::valueAt(entry, "descript").asString(), 26, style::kInk, 500);
    text->setAnchorPoint({0.5f, 1});
    text->setPosition(picture->getPositionX(), picture->getPositionY() - pictureSize.height * 0.5f);
    dimmer->addChild(text, kTagWindowLabel, kTagWindowLabel);
    const float buttonsY = text->getPositionY() - text->getContentSize().height - 10;

    auto close = [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); };
    std::vector<std::shared_ptr<engine::MenuItem>> buttons;
    if (duringFever) {
        auto ok = makeMenuButton("b_ok.png", close);
        ok->setAnchorPoint({0.5f, 1});
        ok->setPosition(text->getPositionX(), buttonsY);
        buttons.push_back(ok);
    } else {
        auto cancel = makeMenuButton("b_cansel.png", close);
        cancel->setAnchorPoint({1, 1});
        cancel->setPosition(text->getPositionX() - 10, buttonsY);
        auto use = makeMenuButton("b_offer03.png", [window, offer](engine::MenuItem*) {
            AudioManager::getInstance()->playSound("se/save.mp3");
            if (offer) offer();
            window->removeFromParent();
        });
        use->setAnchorPoint({0, 1});
        use->setPosition(text->getPositionX() + 10, buttonsY);
        buttons.push_back(cancel);
        buttons.push_back(use);
    }
    auto menu = engine::Menu::create(buttons);
    menu->setPosition(0, 0);
    dimmer->addChild(menu, kTagWindowPicture, kTagWindowPicture);

    auto closeButton = makeMenuButton("return.png", close);
    closeButton->setPosition(box.right() - 20, box.top() - 20);
    addInOwnMenu(window, closeButton, kTagWindowClose);
    return dimmer;
}
