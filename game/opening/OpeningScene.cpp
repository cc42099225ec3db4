#include "game/opening/OpeningScene.h"

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/scene/Label.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/play/GameScene.h"

std::shared_ptr<engine::Scene> OpeningScene::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = engine::make<OpeningScene>()) scene->addChild(layer);
    return scene;
}

bool OpeningScene::init() {
    if (!Layer::init()) return false;
    NativeLauncher::sendScreen("OpeningScene");
    auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();

    auto line = engine::Label::createWithTTF("…听得到么…\n\n轻触画面继续", "fonts/GenEiAntiqueN-Medium.otf", 32,
                                             {0, 0}, engine::TextHAlignment::Center);
    line->setTextColor({150, 120, 100, 255});
    line->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(line, kTagLine, kTagLine);

    auto touch = engine::EventListenerTouch::create();
    touch->onTouchBegan = [](engine::Touch*) { return true; };
    touch->onTouchEnded = [this](engine::Touch*) { finish(); };
    addTouchListener(touch);
    return true;
}

void OpeningScene::finish() {
    if (finished_) return;
    finished_ = true;
    AudioManager::getInstance()->setFormName(DEFAULT_NAME);
    AudioManager::getInstance()->playBgm("bgm/main.mp3");
    engine::Director::instance().replaceSceneWithFade(GameScene::createScene(), 3.0f, {200, 200, 200});
}
