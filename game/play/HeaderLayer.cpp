/*
 * Shows the player's points and income rate as two atlas labels on a header bar and, unless told
 * not to, turns the income into points. init builds the fixed parts and schedules update, which
 * picks the music, credits the elapsed time and then refreshes the labels, so a frame already
 * shows the income it has just paid. The labels are made by the first showPoint, not by init, and
 * are found again by tag. The values last shown are remembered, so a text is rebuilt only after a
 * change.
 */
#include "game/play/HeaderLayer.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/DisplaySettings.h"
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

// The room inside the header's number frame, right of its ornament.
constexpr float kNumberRoom = 290;

// The atlas has glyphs only for digits and its own marks: 万 and 亿 sit on '=' and '>' (万亿 on both).
std::string atlasText(std::string text) {
    // The search goes on just behind the glyph it put in, and the second pass works on the result
    // of the first: "3万亿" becomes "3=亿" and then "3=>". The length replaced is that of the unit in
    // bytes, as one such character takes several.
    for (const auto& [unit, glyph] : {std::pair{"万", "="}, std::pair{"亿", ">"}}) {
        for (auto at = text.find(unit); at != std::string::npos; at = text.find(unit, at + 1))
            text.replace(at, std::char_traits<char>::length(unit), glyph);
    }
    return text;
}

std::string pointText(unsigned long long point) {
    return atlasText(displaysettings::shortNumbers() ? DataManager::numberFormatShort(point)
                                                     : DataManager::numberFormat(point)) +
           ";<";
}

std::string rateText(double rate) {
    // Below 10000 the rate is formatted as a double. From 10000 on, with short numbers switched
    // on, the cast drops the fraction first: 12345.6 is passed on as 12345.
    const bool shorten = displaysettings::shortNumbers() && rate >= 10000;
    return atlasText(shorten ? DataManager::numberFormatShort(static_cast<unsigned long long>(rate))
                             : DataManager::numberFormat(rate)) +
           "/:";
}

// However long the number, it stays inside the frame: a wider one is drawn smaller.
void fitIntoFrame(engine::Node& label, float scale) {
    // The content size leaves out the label's own scale, so a repeated call starts from the full
    // width and does not shrink the label further. At scale 1 a width of 580 gives 0.5, while
    // exactly 290 still keeps 1.
    const float width = label.getContentSize().width * scale;
    label.setScale(width > kNumberRoom ? scale * kNumberRoom / width : scale);
}
}  // namespace

std::shared_ptr<HeaderLayer> HeaderLayer::create() { return engine::make<HeaderLayer>(); }

std::shared_ptr<HeaderLayer> HeaderLayer::createShowingOnly() {
    auto header = create();
    // Only update reads this flag; calling addPoint directly on such a header would still credit
    // points.
    if (header) header->creditsIncome_ = false;
    return header;
}

HeaderLayer::~HeaderLayer() = default;

bool HeaderLayer::init() {
    if (!engine::Layer::init()) return false;
    visibleSize_ = engine::Director::instance().getVisibleSize();
    dataManager_ = DataManager::getInstance();
    // The size has to be set before the background and the ad icon are added, because both are
    // placed by it.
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
    // The callback keeps its own copies of both strings, since it runs on a later tap, when the
    // locals here are gone. One picture serves for both button states.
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
    // A story plays its own music, whatever a fever wants.
    if (!storyIsPlaying()) {
        // The main theme comes back only when the fever track is the one playing, so after a fever
        // a different track is left alone.
        if (dataManager_->isFeverNow() != 0) audio->playBgm("bgm/fever.mp3");
        else if (audio->getNowPlayBgm() == "bgm/fever.mp3") audio->playBgm("bgm/main.mp3");
    }
    if (creditsIncome_) addPoint(dt);
    showPoint();
}

bool HeaderLayer::storyIsPlaying() const {
    // The story sits on the screen's layer (the running scene's first child) under its tag.
    auto* scene = engine::Director::instance().getRunningScene();
    if (!scene) return false;
    // The children of every layer are searched, one level down, so the story is found whichever
    // child of the scene carries it.
    for (const auto& layer : scene->getChildren())
        if (layer->getChildByTag(Config::kTagScenario)) return true;
    return false;
}

void HeaderLayer::addPoint(float dt) {
    // Income is a rate per second, so a frame often earns less than one point. At a rate of 2.5, a
    // frame of 0.5 s adds 1.25: one point is credited and 0.25 waits for the next frame. The
    // remainder belongs to this header and starts at 0 in a new one.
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
    const bool shortened = displaysettings::shortNumbers();
    // A switch of the number style must redraw the text too, even when the amount is the same.
    // pointShown_ is needed because shownPoint_ starts at 0, which is also a real amount.
    if (!pointLabel || !pointShown_ || point != shownPoint_ || shortened != shownShort_) {
        const std::string text = pointText(point);
        if (!pointLabel) {
            auto label = makeNumberLabel(text);
            // Anchored at its right edge, the number grows to the left and its last glyph stays in
            // place.
            label->setAnchorPoint({1.0f, 0.5f});
            label->setPosition(getContentSize().width - 15,
                               getContentSize().height - 20 - label->getContentSize().height * 0.5f);
            label->setColor(style::kPaper.rgb());
            pointLabel = label.get();
            addChild(label, kTagPointLabel, kTagPointLabel);
        } else {
            pointLabel->setString(text);
        }
        fitIntoFrame(*pointLabel, 1.0f);
        shownPoint_ = point;
        pointShown_ = true;
    }

    const double rate = dataManager_->getAreaTotalPoint();
    auto* rateLabel = getChildByTag<engine::LabelAtlas>(kTagRateLabel);
    // This has to be worked out before shownShort_ is overwritten on the next line, or a change of
    // style would never reach the rate. shownRate_ starts at -1, so the first pass counts as a
    // change.
    const bool rateChanged = rate != shownRate_ || shortened != shownShort_;
    shownShort_ = shortened;
    if (!rateLabel) {
        auto label = makeNumberLabel(rateText(rate));
        label->setScale(0.8f);
        label->setAnchorPoint({1.0f, 0.5f});
        const float pointHeight = pointLabel->getContentSize().height;
        // Right-aligned with the points and 15 below them, measured with the unscaled heights: two
        // labels 28 high put the centres 14 + 14 + 15 = 43 apart.
        label->setPosition(pointLabel->getPositionX(), pointLabel->getPositionY() -
                                                           label->getContentSize().height * 0.5f - pointHeight * 0.5f -
                                                           15);
        label->setColor(fever ? kGold : style::kPaper.rgb());
        rateLabel = label.get();
        addChild(label, kTagRateLabel, kTagRateLabel);
        shownRate_ = rate;
    }
    if (fever) {
        // The rate pulses in gold for as long as the fever lasts.
        if (rateLabel->getNumberOfRunningActions() == 0) {
            // One pulse lasts 0.6 s. The next starts only once no action is running, so pulses
            // follow one another without piling up.
            rateLabel->setColor(kGold);
            rateLabel->runAction(engine::act::sequence({
                engine::act::scaleTo(0.3f, 0.8f, 0.7f),
                engine::act::scaleTo(0.3f, 0.8f, 0.8f),
            }));
        }
    } else if (rateLabel->getColor() != style::kPaper.rgb()) {
        // Only the colour needs resetting: a pulse still under way when the fever ends runs out by
        // itself and finishes at 0.8, the label's normal scale.
        rateLabel->setColor(style::kPaper.rgb());
    }
    if (rateChanged) {
        rateLabel->setString(rateText(rate));
        shownRate_ = rate;
    }
}
