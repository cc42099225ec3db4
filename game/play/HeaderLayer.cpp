#include "game/play/HeaderLayer.h"

#include <cmath>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdManager.h"
#include "game/housead/LumoAdSlots.h"
#include "game/state/DataManager.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
constexpr const char* kDigits = "images/number01.png";
constexpr engine::Color3B kGold{235, 189, 77};

std::shared_ptr<engine::LabelAtlas> makeNumberLabel(const std::string& text) {
    return engine::LabelAtlas::create(text, kDigits, 18, 28, ',');
}
}  // namespace

std::shared_ptr<HeaderLayer> HeaderLayer::create() { return engine::make<HeaderLayer>(); }

std::shared_ptr<HeaderLayer> HeaderLayer::createShowingOnly() {
    auto header = create();
    if (header) header->creditsIncome_ = false;
    return header;
}

HeaderLayer::~HeaderLayer() = default;

bool HeaderLayer::init() {
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::instance().getVisibleSize();
    dataManager_ = DataManager::getInstance();
    setContentSize({visibleSize_.width, 100});
    auto background = engine::Sprite::create("header.png");
    background->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(background, kTagHeaderBack, kTagHeaderBack);
    showHouseAdIcon();
    scheduleUpdate();
    return true;
}

void HeaderLayer::showHouseAdIcon() {
    auto* ads = LumoAdManager::getInstance();
    if (!ads->checkLumoAdIcon()) return;
    const auto icon = ads->getLumoAdIcon();
    const std::string appId = icon.urlSchemes;
    const std::string link = "market://details?id=" + appId;
    auto button = engine::MenuItemSprite::create(engine::Sprite::create(icon.imagePath),
                                                 engine::Sprite::create(icon.imagePath),
                                                 [appId, link](engine::MenuItem*) {
                                                     NativeLauncher::sendScreen(("HeaderLayer" + appId).c_str());
                                                     NativeLauncher::openAdUrl(link.c_str());
                                                 });
    button->setAnchorPoint({0.0f, 0.5f});
    LumoAdSlots::fit(*button, LumoAdSlots::ICON);
    button->setPosition(getPositionX() + 15, getPositionY() + getContentSize().height * 0.5f);
    auto menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu, kTagHouseAdIcon, kTagHouseAdIcon);
}

void HeaderLayer::update(float dt) {
    auto* audio = AudioManager::getInstance();
    if (dataManager_->isFeverNow() != 0)
        audio->playBgm("bgm/fever.mp3");
    else if (audio->getNowPlayBgm() == "bgm/fever.mp3")
        audio->playBgm("bgm/main.mp3");
    if (creditsIncome_) addPoint(dt);
    showPoint();
}

void HeaderLayer::addPoint(float dt) {
    pointRemainder += dataManager_->getAreaTotalPoint() * static_cast<double>(dt);
    if (pointRemainder >= 1.0) {
        const double whole = std::floor(pointRemainder);
        dataManager_->addCurrentPoint(static_cast<unsigned long long>(whole));
        pointRemainder -= whole;
    }
}

void HeaderLayer::showPoint() {
    const bool fever = dataManager_->isFeverNow() != 0;
    const auto point = static_cast<unsigned long long>(dataManager_->getCurrentPoint());
    auto* pointLabel = getChildByTag<engine::LabelAtlas>(kTagPointLabel);
    if (!pointLabel || !pointShown_ || point != shownPoint_) {
        const std::string text = dataManager_->numberFormat(point) + ";<";
        if (!pointLabel) {
            auto label = makeNumberLabel(text);
            label->setAnchorPoint({1.0f, 0.5f});
            label->setPosition(getContentSize().width - 15,
                               getContentSize().height - 20 - label->getContentSize().height * 0.5f);
            label->setColor(style::kPaper.rgb());
            pointLabel = label.get();
            addChild(label, kTagPointLabel, kTagPointLabel);
        } else {
            pointLabel->setString(text);
        }
        shownPoint_ = point;
        pointShown_ = true;
    }

    const double rate = dataManager_->getAreaTotalPoint();
    auto* rateLabel = getChildByTag<engine::LabelAtlas>(kTagRateLabel);
    const bool rateChanged = rate != shownRate_;
    if (!rateLabel) {
        auto label = makeNumberLabel(dataManager_->numberFormat(rate) + "/:");
        label->setScale(0.8f);
        label->setAnchorPoint({1.0f, 0.5f});
        const float pointHeight = pointLabel->getContentSize().height;
        label->setPosition(pointLabel->getPositionX(), pointLabel->getPositionY() -
                                                           label->getContentSize().height * 0.5f -
                                                           pointHeight * 0.5f - 15);
        label->setColor(fever ? kGold : style::kPaper.rgb());
        rateLabel = label.get();
        addChild(label, kTagRateLabel, kTagRateLabel);
        shownRate_ = rate;
    }
    if (fever) {
        // The rate pulses in gold for as long as the fever lasts.
        if (rateLabel->getNumberOfRunningActions() == 0) {
            rateLabel->setColor(kGold);
            rateLabel->runAction(engine::act::sequence({
                engine::act::scaleTo(0.3f, 0.8f, 0.7f),
                engine::act::scaleTo(0.3f, 0.8f, 0.8f),
            }));
        }
    } else if (rateLabel->getColor() != style::kPaper.rgb()) {
        rateLabel->setColor(style::kPaper.rgb());
    }
    if (rateChanged) {
        rateLabel->setString(dataManager_->numberFormat(rate) + "/:");
        shownRate_ = rate;
    }
}
