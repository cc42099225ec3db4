// The records page's story list, and the window of a pending achievement reward.
#include <cmath>
#include <cstdio>

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrame.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/records/RecordScene.h"
#include "game/records/ScenarioLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/MenuButton.h"
#include "game/ui/PageWindow.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {

constexpr int kAreaEpisodes = 9;  // episodes 0-8 belong to the areas, the rest to the graves
constexpr float kTapSlop = 5;
constexpr engine::Color4B kUnseenColour = style::kInk;  // the question marks alone say it is unseen
constexpr const char* kFlowerSheet = "images/game_flower.plist";
constexpr const char* kFlowerTexture = "images/game_flower.png";
constexpr int kFirstFlower = 10;  // reward kinds from here on are flowers

// The one date form of every screen: 2016/05/03.
std::string dateText(int date) { return DataManager::getFormatDate(date); }

}  // namespace

void RecordScene::showStory(engine::Node* content) {
    auto* title = addSectionTitle(content, "title_story.png", 900);

    for (int i = 0; i < ScenarioLayer::kEpisodes; ++i) {
        const int date = dataManager_->getStory(i);
        const bool seen = date != 0;
        auto label = engine::Label::createWithTTF(
            Strings::get(seen ? ScenarioLayer::SCENARIO_TITLE[i] : "story.unseen"), style::kFont, 30);
        label->setTextColor(seen ? style::kInk : kUnseenColour);
        auto item = engine::MenuItemLabel::create(label, [this, i](engine::MenuItem*) {
            // A finger that scrolled the page and came up on a title opens nothing.
            if (std::abs(touchStartY_ - pageY()) >= kTapSlop) return;
            audioManager_->playSound("se/click.mp3");
            showScenario(i);
        });
        item->setEnabled(seen);
        item->setAnchorPoint({0, 0});
        const float h = item->getContentSize().height;
        const float gap = i < kAreaEpisodes ? 10 : 25;
        const float fi = static_cast<float>(i);
        item->setPosition(30, title->getPositionY() - gap - h - fi * h - 5 * fi);
        auto menu = engine::Menu::create({item});
        menu->setPosition(0, 0);
        content->addChild(menu, kTagRecordStory, kTagRecordStory);

        auto dateLabel = engine::Label::createWithTTF(seen ? dateText(date) : "----/--/--", style::kFont, 30);
        dateLabel->setTextColor(style::kInk);
        dateLabel->setAnchorPoint({1, 0});
        dateLabel->setPosition(visibleSize_.width - 30, item->getPositionY());
        content->addChild(dateLabel, kTagRecordStoryDate, kTagRecordStoryDate);

        if (i == kAreaEpisodes - 1) {
            auto rule = engine::Sprite::create("border01.jpg");
            rule->setPosition(visibleSize_.width / 2, item->getPositionY() - 5);
            content->addChild(rule, kTagRecordStoryRule, kTagRecordStoryRule);
        }
    }
}

void RecordScene::showFlowerGetWindow() {
    // The oldest reward waiting; a reward from before the list was kept has no achievement.
    const auto& pending = dataManager_->getPendingRewards();
    const int kind = pending.empty() ? dataManager_->getLastGetFlower() : pending.front().item;
    std::string achieved;
    if (!pending.empty()) {
        const auto ladder = engine::FileUtils::instance().getValueVectorFromFile("achivement.plist");
        const auto index = static_cast<std::size_t>(pending.front().achievement);
        const engine::ValueMap entry = index < ladder.size() ? ladder[index].asValueMap() : engine::ValueMap{};
        // The goal of the level reached; the single achievements keep theirs under "0".
        const int level = pending.front().level;
        const std::string goalKey = std::to_string(entry.count(std::to_string(level - 1)) ? level - 1 : 0);
        achieved = Strings::format(
            "record.reward.achieved",
            {{"name", engine::valueAt(entry, "name").asString()},
             {"goal", engine::valueAt(engine::valueAt(entry, goalKey).asValueMap(), "value").asString()}});
    }
    // Only a flower's picture is in the flower sheet; the items' are always loaded.
    const bool flower = kind >= kFirstFlower;
    if (flower) engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kFlowerSheet, kFlowerTexture);
    auto window = openWindow({570, achieved.empty() ? 610.0f : 690.0f},
                             {visibleSize_.width / 2, visibleSize_.height / 2});
    if (!window.valid()) return;

    auto* title = window.addPicture("title_success.png", {0.5f, 1}, {window.centre().x, window.top() - 50},
                                    kTagWindowPicture);
    float below = title->getPositionY() - title->getContentSize().height + 50;
    if (!achieved.empty()) {
        // No width: each of its two lines stays whole and centred.
        auto* name = window.addText(achieved, 28, {0.5f, 1}, {title->getPositionX(), below - 14}, 0, kTagWindowLabel);
        if (name) {
            name->setTextColor(style::kHeading);
            name->setAlignment(engine::TextHAlignment::Center);
            below = name->getPositionY() - name->getContentSize().height + 30;
        }
    }
    std::string picture;
    std::string text;
    if (kind < kFirstFlower) {
        const auto items = engine::FileUtils::instance().getValueVectorFromFile("item.plist");
        const auto index = static_cast<std::size_t>(kind);
        const engine::ValueMap entry = index < items.size() ? items[index].asValueMap() : engine::ValueMap{};
        picture = engine::valueAt(entry, "bonus_image").asString();
        text = engine::valueAt(entry, "descript").asString();
    } else {
        char name[32];
        std::snprintf(name, sizeof name, "flower%02d_get.png", kind - 9);
        picture = name;
        text = Strings::get("flower.note");
    }
    auto* shown = window.addPicture(picture, {0.5f, 1}, {title->getPositionX(), below}, kTagWindowPicture);
    auto* words = window.addText(text, 26, {0.5f, 1},
                                 {shown->getPositionX(), shown->getPositionY() - shown->getContentSize().height}, 500,
                                 kTagWindowLabel);

    // The reward is cleared, and the flower pictures let go, only once the window closes.
    auto* dm = dataManager_;
    auto closeAndClear = [this, window, dm, flower](const std::string& sound) {
        window.close(sound);
        if (flower) engine::Director::instance().spriteFrames().unloadSheet(kFlowerSheet);
        if (dm->getPendingRewards().empty()) dm->setLastGetFlower(-1);  // a single reward from before the list was kept
        else dm->takePendingReward();
        dm->save();
        // The next reward's window once this one has gone.
        if (!dm->getPendingRewards().empty())
            runAction(engine::act::sequence(
                {engine::act::delay(0.3f), engine::act::call([this] { showFlowerGetWindow(); })}));
    };
    auto ok = makeMenuButton("b_ok.png", [closeAndClear](engine::MenuItem*) { closeAndClear("se/save.mp3"); });
    ok->setAnchorPoint({0.5f, 1});
    ok->setPosition(words->getPositionX(), words->getPositionY() - words->getContentSize().height - 10);
    ok->setTag(kTagWindowOk);
    auto menu = engine::Menu::create({ok});
    menu->setPosition(0, 0);
    window.layer()->addChild(menu, kTagWindowOk, kTagWindowOk);

    window.addCloseButton();
    if (auto* closeMenu = window.layer()->getChildByTag(kTagWindowClose))
        if (auto* close = closeMenu->getChildByTag<engine::MenuItem>(kTagWindowClose))
            close->setCallback([closeAndClear](engine::MenuItem*) { closeAndClear("se/click2.mp3"); });
}
