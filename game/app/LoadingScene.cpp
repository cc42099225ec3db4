#include "game/app/LoadingScene.h"

#include <algorithm>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/core/Director.h"
#include "engine/platform/Memory.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/app/Screens.h"
#include "game/housead/LumoAdManager.h"
#include "game/housead/LumoAdSlots.h"
#include "game/state/DataManager.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

namespace {

// NativeLauncher::snsCallBack() unloads this same sheet by its path, so the two names must stay
// equal.
constexpr const char* kLoadingSheet = "images/loading.plist";
constexpr const char* kLoadingPicture = "images/loading.png";
// One sheet per grave and per area, numbered from 1.
constexpr int kGraveSheets = 10;
constexpr int kAreaSheets = 10;

}  // namespace

std::shared_ptr<engine::Scene> LoadingScene::createScene() {
    auto scene = engine::Scene::create();
    // A layer that cannot be made leaves the scene empty; the caller still gets a scene.
    if (auto layer = engine::make<LoadingScene>()) scene->addChild(layer);
    return scene;
}

LoadingScene::LoadingScene() {
    // The sheet is registered in the constructor so that it is in place when init() asks for the
    // wheel's frames by name.
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kLoadingSheet, kLoadingPicture);
}

LoadingScene::~LoadingScene() { engine::Director::instance().spriteFrames().unloadSheet(kLoadingSheet); }

bool LoadingScene::init() {
    if (!Layer::init()) return false;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();

    // On the visible part's centre like the rest: a screen of another shape crops the sides
    // (the page's first frames), and the splash must not slide off with them.
    auto splash = engine::Sprite::create("main640_1136.png");
    splash->setPosition(origin_ + engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    addChild(splash, kTagSplash, kTagSplash);
    scheduleOnce([this](float dt) { showSplash(dt); }, 1.5f, "showSplash");

    auto background = engine::Sprite::create("loading.jpg");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(origin_ + engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2));
    addChild(background, kTagBackground, kTagBackground);

    // The wheel and the bar are placed by the background's position value, as the art expects.
    auto wheel = engine::Sprite::create("mani01.png");
    wheel->setAnchorPoint({0.5f, 0});
    wheel->setPosition(background->getPositionX(), background->getPositionY() - wheel->getContentSize().height / 3);
    background->addChild(wheel);
    auto turning = engine::Animation::fromFrameNames({"mani01.png", "mani02.png"}, 0.2f);
    wheel->runAction(engine::act::repeatForever(engine::act::repeat(engine::act::animate(turning), 5)));

    auto frame = engine::Sprite::create("gauge01.png");
    frame->setAnchorPoint({0.5f, 1});
    frame->setPosition(wheel->getPosition());
    addChild(frame, kTagBarFrame, kTagBarFrame);

    auto bar = engine::ProgressBar::create(engine::Sprite::create("gauge02.png"));
    bar->setType(engine::ProgressBar::Type::Bar);
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition(frame->getPosition());
    addChild(bar, kTagBar, kTagBar);

    auto caption = engine::Label::createWithTTF(Strings::get("loading.caption"), style::kFont, style::kSizeBody);
    caption->setTextColor(style::kInk);
    caption->setAnchorPoint({0.5f, 1});
    caption->setPosition(frame->getPositionX(), frame->getPositionY() - frame->getContentSize().height - 30);
    addChild(caption, kTagCaption, kTagCaption);

    runAction(engine::act::sequence({engine::act::delay(0.05f), engine::act::call([this] { loadGame(); })}));
    scheduleUpdate();
    scheduleOnce([this](float dt) { showLumoAd(dt); }, 1.0f, "showLumoAd");
    NativeLauncher::sendScreen("LoadingScene");
    return true;
}

void LoadingScene::showSplash(float) {
    if (auto* splash = getChildByTag(kTagSplash)) {
        splash->runAction(engine::act::sequence({engine::act::fadeOut(0.5f), engine::act::removeSelf()}));
    }
}

// The prefix has to end with the dot: "images/other." gives images/other.plist and
// images/other.png.
void LoadingScene::loadSheet(const std::string& prefix) {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(prefix + "plist", prefix + "png");
}

void LoadingScene::loadGame() {
    auto* audio = AudioManager::getInstance();
    auto* data = DataManager::getInstance();
    // The save first: whether the opening's music is wanted depends on it.
    data->load();
    audio->preloadBgm(data->getOpFlg());
    audio->preloadSe();
    LumoAdManager::getInstance()->applySwitches();  // a catalogue may have come before the save was read
    data->setAdMovieItemFlg(0);
    audio->playBgm("bgm/main.mp3");
    data->addSleepPoint();

    loadSheet("images/other.");
    loadSheet("images/other1.");
    char prefix[32];
    // The owned graves and the next one (sheet numbers start at 1 for grave 0), up to the last.
    for (int i = 1; i <= std::min(data->getMainLv() + 2, kGraveSheets); ++i) {
        std::snprintf(prefix, sizeof prefix, "images/grave%02d.", i);
        loadSheet(prefix);
    }
    // The unlocked areas and the next one, up to the last.
    for (int a = 1; a <= std::min(data->getUnlockArea() + 2, kAreaSheets); ++a) {
        char name[16];
        std::snprintf(name, sizeof name, "area%02d", a);
        loadSheet(std::string("images/") + name + ".");
        loadSheet(std::string("images/shop_") + name + ".");
    }
    // A fever running at start: its sheets are held until the play screen takes them over.
    if (data->isFeverNow() > 0) feverSheets_ = std::make_unique<FeverSheets>();
    // The decoded pictures are on the renderer now: their buffers' pages go back.
    engine::releaseFreeHeap();
}

void LoadingScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ >= 1.0f) {
        // Whole seconds are dropped and the fraction is kept. After a long frame, 0.9 + 2.5 = 3.4
        // leaves 0.4 and gives one bar step, not three, so a stall while loading does not make the
        // bar jump.
        elapsed_ -= static_cast<float>(static_cast<int>(elapsed_));
        updateBar();
    }
}

// Five calls take the bar from 0 to 100 in steps of 20, and the sixth finds it full and hands
// over. The next step starts from the percentage shown at that moment, so the 0.3 s animation must
// stay shorter than the second between steps.
void LoadingScene::updateBar() {
    auto* bar = getChildByTag<engine::ProgressBar>(kTagBar);
    if (!bar) return;
    float percent = bar->getPercentage();
    if (percent >= 100) {
        startGame();
    } else {
        bar->runAction(engine::act::progressFromTo(0.3f, percent, percent + 20));
    }
}

void LoadingScene::startGame() {
    unscheduleUpdate();  // hand over once
    auto& director = engine::Director::instance();
    // The flag comes from the save, which loadGame() read long before the bar could fill.
    const bool openingSeen = DataManager::getInstance()->getOpFlg() != 0;
    if (auto next = Screens::create(openingSeen ? ScreenId::Play : ScreenId::Opening)) director.replaceScene(next);
}

void LoadingScene::showLumoAd(float) {
    auto* houseAds = LumoAdManager::getInstance();
    if (!houseAds->checkLumoAdBanner()) return;
    LumoAdBanner banner = houseAds->getLumoAdBanner();
    if (banner.imagePaths.empty()) return;
    std::string link = "market://details?id=" + banner.urlSchemes;
    auto item = engine::MenuItemSprite::create(engine::Sprite::create(banner.imagePaths.front()),
                                               engine::Sprite::create(banner.imagePaths.front()),
                                               [link](engine::MenuItem*) { NativeLauncher::openAdUrl(link.c_str()); });
    item->setAnchorPoint({0.5f, 1});
    LumoAdSlots::fit(*item, LumoAdSlots::BANNER);
    item->setPosition(visibleSize_.width * 0.5f + origin_.x, visibleSize_.height + origin_.y);
    auto menu = engine::Menu::create({item});
    menu->setPosition(0, 0);
    addChild(menu, kTagBanner, kTagBanner);
}
