#include "game/play/RestoredSaveWindow.h"

#include <ctime>

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/play/Config.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"

namespace {

std::string localTimeText(long long at) {
    const std::time_t t = static_cast<std::time_t>(at);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M", &parts);
    return text;
}

}  // namespace

void showRestoredSaveWindow(engine::Node* screen, long long savedAt) {
    auto dimmer = SmallLayer::createWindow();
    if (!dimmer) return;
    screen->addChild(dimmer, kTagRestoredSaveWindow, kTagRestoredSaveWindow);
    auto* window = dimmer.get();
    const auto visible = engine::Director::instance().getVisibleSize();

    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({visible.width - 40, 380});
    frame->setPosition(visible.width * 0.5f, visible.height * 0.5f);
    dimmer->addChild(frame, Config::kTagWindowFrame, Config::kTagWindowFrame);
    const auto top = frame->getPositionY() + frame->getContentSize().height * 0.5f;
    const float textWidth = frame->getContentSize().width - 80;

    auto title = engine::Label::createWithTTF("存档已从备份恢复", style::kFont, style::kSizeTitle, {textWidth, 0},
                                              engine::TextHAlignment::Center);
    title->setTextColor(style::kInk);
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(frame->getPositionX(), top - 60);
    dimmer->addChild(title, Config::kTagWindowLabel, Config::kTagWindowLabel);

    auto note = engine::Label::createWithTTF(
        "原存档无法读取，已保留在存档文件夹中。\n进度恢复到 " + localTimeText(savedAt) + " 的备份。", style::kFont, style::kSizeNote,
        {textWidth, 0}, engine::TextHAlignment::Center);
    note->setTextColor(style::kInk);
    note->setAnchorPoint({0.5f, 1.0f});
    note->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height - 30);
    dimmer->addChild(note, Config::kTagWindowLabel, Config::kTagWindowLabel);

    auto ok = makeMenuButton("b_ok.png", [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
    ok->setAnchorPoint({0.5f, 1.0f});
    ok->setPosition(note->getPositionX(), note->getPositionY() - note->getContentSize().height - 30);
    ok->setTag(Config::kTagWindowOk);  // reachable as 100264/100229/100229
    auto menu = engine::Menu::create({ok});
    menu->setPosition(0, 0);
    dimmer->addChild(menu, Config::kTagWindowOk, Config::kTagWindowOk);
}
