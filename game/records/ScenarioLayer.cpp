/*
 * Plays one story episode as a queue of spoken lines over a backdrop, all on a stage that slides
 * in from above. play() is the way in: it adds the layer to the screen, has setScenario() fill the
 * queue and showScenario() show the first line, after which taps drive it on. An ordinary line
 * leaves the queue as soon as it is shown, a choice line only when its answers are revealed. Two
 * flags hold the taps back: advanceAllowed_ is false during a choice and the ending's flash, and
 * choicesPending_ is true until the answers can be picked. An emptied queue, the skip button and
 * the back key all finish in endScenario().
 */
#include "game/records/ScenarioLayer.h"

#include <cstdio>
#include <cstdlib>

#include "engine/action/Action.h"
#include "engine/base/Check.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/records/LabelRPG.h"
#include "game/ui/MenuButton.h"
#include "game/ui/NamePlate.h"
#include "game/ui/Style.h"
#include "game/ui/TalkBox.h"
#include "game/text/Strings.h"

using namespace Config;

// Indexed by episode number and holding keys of the strings table, not the titles themselves. The
// size is fixed by kEpisodes, so a list cut short would leave null pointers at its end.
const char* const ScenarioLayer::SCENARIO_TITLE[kEpisodes] = {
    "story.title.00", "story.title.01", "story.title.02", "story.title.03", "story.title.04", "story.title.05",
    "story.title.06", "story.title.07", "story.title.08", "story.title.09", "story.title.10", "story.title.11",
    "story.title.12", "story.title.13", "story.title.14", "story.title.15", "story.title.16", "story.title.17",
};

namespace {

constexpr int kEnding = 17;
constexpr int kFirstGraveEpisode = 9;  // episodes from here on belong to the graves
constexpr float kSlideIn = 0.5f;
constexpr float kBoxY = 360;
// Seconds for the fade to white, and again for the fade back.
constexpr float kFlash = 1.5f;
constexpr engine::Color4B kCover{40, 34, 46, 255};
constexpr int kTagScenarioCover = -1;  // drawn first, behind everything of the story
// The name under which revealChoices() finds the menu that showChoices() made.
constexpr const char* kChoiceMenu = "Btn";

// The ending's moments, by the number of lines left (the one about to show included).
constexpr std::size_t kEndingLightStarts = 28;
// These counts run from the end of the episode, so a line added to its plist after one of these
// moments shifts that moment, while a line added before it does not.
constexpr std::size_t kEndingFlash = 12;
constexpr std::size_t kEndingFlashClears = 11;
constexpr std::size_t kEndingMusicReturns = 8;

// The story's speech box: smaller type than the keeper's tutorial box, and a "hand" picture
// (a hand holding something up) sits lower in the box than a face.
TalkBoxStyle lineStyle(const std::string& chara) {
    TalkBoxStyle look;
    look.speakerSize = 26;
    look.textSize = 26;
    look.textDrop = 35;
    look.faceLift = chara.find("hand") != std::string::npos ? 15 : 30;
    look.lineSpacing = -6;
    return look;
}

// Choices are filled only when "select" is a list. An empty list of choices is what marks a line
// as ordinary in showLine().
ScenarioLayer::ScenarioData parseLine(const engine::ValueMap& entry) {
    ScenarioLayer::ScenarioData line;
    line.chara = engine::valueAt(entry, "chara").asString();
    line.name = engine::valueAt(entry, "name").asString();
    line.words = engine::valueAt(entry, "words").asString();
    const auto& select = engine::valueAt(entry, "select");
    if (select.getType() == engine::Value::Type::Vector) line.choices = select.asValueVector();
    return line;
}

}  // namespace

std::shared_ptr<ScenarioLayer> ScenarioLayer::create(HeaderFactory makeHeader, std::function<void()> onEnd) {
    auto layer = std::make_shared<ScenarioLayer>();
    layer->makeHeader_ = std::move(makeHeader);
    layer->onEnd_ = std::move(onEnd);
    if (!layer->init()) return nullptr;
    return layer;
}

// The screen owns the layer, so the returned pointer is good until the episode ends and the layer
// is removed. setScenario() must come before showScenario(), which would otherwise find an empty
// queue and end at once.
ScenarioLayer* ScenarioLayer::play(engine::Node* screen, int episode, HeaderFactory makeHeader,
                                   std::function<void()> onEnd) {
    auto layer = create(std::move(makeHeader), std::move(onEnd));
    if (!screen || !layer) return nullptr;
    screen->addChild(layer, kTagScenario, kTagScenario);
    layer->setScenario(episode);
    layer->showScenario();
    return layer.get();
}

bool ScenarioLayer::init() {
    if (!initWithColor(engine::Color4B(50, 50, 50, 127))) return false;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    windowSize_ = director.getWinSize();
    originX_ = director.getVisibleOrigin().x;
    originY_ = director.getVisibleOrigin().y;
    audioManager_ = AudioManager::getInstance();
    advanceAllowed_ = true;
    episode_ = 0;

    // Every touch stops here, so the screen behind stays still while the story plays. The
    // listener takes its place in the drawing order rather than ahead of it: the skip button
    // and the choices, drawn in front of this layer, must still get their taps.
    auto listener = engine::EventListenerTouch::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*) { onTap(); };
    addTouchListener(listener);

    // Starts one screen height up and slides down to its place. Backdrop, header, skip button and
    // speech boxes are children of the stage, so they move with it; something added to the layer
    // itself would not.
    auto stage = engine::Layer::create();
    stage->setPosition(0, visibleSize_.height);
    stage->runAction(engine::act::moveTo(kSlideIn, {0, 0}));
    stage_ = stage.get();
    addChild(stage);
    // The story covers the whole screen: nothing of the list or the footer shows beside or
    // beneath its speech box.
    auto cover = engine::LayerColor::create(kCover, visibleSize_.width, visibleSize_.height);
    cover->setPosition(originX_, originY_);
    stage_->addChild(cover, kTagScenarioCover, kTagScenarioCover);
    showSkipBtn();
    return true;
}

// An episode out of range leaves the queue empty, so the showScenario() that follows ends the
// story straight away.
void ScenarioLayer::setScenario(int episode) {
    episode_ = episode;
    audioManager_->playBgm(episode == kEnding ? "bgm/ed.mp3" : "bgm/story.mp3");
    lines_.clear();
    if (ENGINE_CHECK(episode >= 0 && episode < kEpisodes, "story episode out of range")) {
        char file[40];
        // Episode 3 reads "scenario/scenario03.plist"; the order of its entries is the order of
        // speaking.
        std::snprintf(file, sizeof file, "scenario/scenario%02d.plist", episode);
        for (const auto& entry : engine::FileUtils::instance().getValueVectorFromFile(file)) {
            // An entry that is not a map is passed over.
            if (entry.getType() == engine::Value::Type::Map) lines_.push_back(parseLine(entry.asValueMap()));
        }
        // An empty queue ends the episode on its first line: the player is back where they were.
        if (lines_.empty()) engine::logWarn("story episode %d: no lines in %s", episode, file);
        showMain(episode);
    }
    if (makeHeader_) {
        if (auto header = makeHeader_()) {
            header->setPosition(originX_, originY_ + visibleSize_.height - header->getContentSize().height);
            stage_->addChild(header, kTagHeader, kTagHeader);
        }
    }
}

void ScenarioLayer::showMain(int episode) {
    char frame[32];
    if (episode < kFirstGraveEpisode) {
        // The pictures' numbers run two ahead of the episodes: episode 0 shows "scene_base02.jpg"
        // and "stand02.png", episode 8 those numbered 10.
        std::snprintf(frame, sizeof frame, "scene_base%02d.jpg", episode + 2);
        auto back = engine::Sprite::create(frame);
        back->setAnchorPoint({0, 0});
        const float backHeight = back->getContentSize().height;
        // Hung from the top of the visible area, so a backdrop shorter than the screen leaves the
        // cover showing below it.
        back->setPosition(0, originY_ + visibleSize_.height - backHeight);
        stage_->addChild(back, kTagStageBack, kTagStageBack);

        std::snprintf(frame, sizeof frame, "stand%02d.png", episode + 2);
        auto figure = engine::Sprite::create(frame);
        // Puts the figure's lower edge 200 points above that of the backdrop. Both jumps below end
        // on this same point, so the figure does not drift as the loop repeats.
        const engine::Vec2 at(originX_ + visibleSize_.width / 2,
                              back->getPositionY() + figure->getContentSize().height / 2 + 200);
        figure->setPosition(at);
        // Breathes for a while, then hops: two small jumps, a pause and a bigger one.
        using namespace engine::act;
        // Drawn once per episode, so each round of the loop has the same number of breaths, at
        // least five. A breath takes 1.6 seconds; after the first shrink the width stays at 0.9
        // and only the height swings between 0.88 and 0.9.
        const unsigned breaths = 5 + static_cast<unsigned>(engine::Random::below(8));
        figure->runAction(repeatForever(sequence({
            repeat(sequence({scaleTo(0.8f, 0.9f, 0.88f), scaleTo(0.8f, 0.9f, 0.9f)}), breaths),
            jumpTo(1.0f, at, 20, 2),
            delay(0.3f),
            jumpTo(0.5f, at, 30, 1),
        })));
        stage_->addChild(figure, kTagAreaFigure, kTagAreaFigure);
        return;
    }

    const auto graves = engine::FileUtils::instance().getValueVectorFromFile("grave_main.plist");
    // Episode 9 takes entry 1 and episode 17 entry 9, so entry 0 is not used here and the list
    // needs ten entries.
    const auto index = static_cast<std::size_t>(episode - 8);
    if (index >= graves.size()) {
        engine::logWarn("story episode %d: no grave %zu in grave_main.plist", episode, index);
        // The lines still play, with only the plain cover behind them.
        return;
    }
    const auto& entry = graves[index].asValueMap();
    auto back = engine::Sprite::create(engine::valueAt(entry, "back_image").asString());
    back->setAnchorPoint({0, 0});
    back->setPosition(0, originY_ + visibleSize_.height - back->getContentSize().height);
    stage_->addChild(back, kTagStageBack, kTagStageBack);
    auto grave = engine::Sprite::create(engine::valueAt(entry, "image").asString());
    // Laid corner on corner with the backdrop, so the grave's place in the scene comes from its
    // own picture.
    grave->setAnchorPoint(back->getAnchorPoint());
    grave->setPosition(back->getPosition());
    stage_->addChild(grave, kTagGrave, kTagGrave);
    setSettingName(audioManager_->getFormName(), entry);
}

// The plate is placed from the backdrop's lower edge, so the backdrop must already be on the
// stage. Without one the height counts as 0 and the plate goes by the top of the screen.
void ScenarioLayer::setSettingName(const std::string& name, const engine::ValueMap& graveEntry) {
    auto* back = stage_->getChildByTag(kTagStageBack);
    const float backHeight = back ? back->getContentSize().height : 0;
    addNamePlate(stage_, name, graveEntry, originY_ + visibleSize_.height - backHeight);
}

void ScenarioLayer::showSkipBtn() {
    // The label is anchored at its right edge on the screen's side; the two trailing spaces keep
    // the word off that edge.
    auto label = engine::Label::createWithTTF(Strings::get("talk.skip") + "  ", style::kFont, 32);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    auto item = engine::MenuItemLabel::create(label, [this](engine::MenuItem*) { endScenario(); });
    item->setAnchorPoint({1, 0});
    item->setPosition(0, 0);
    auto menu = engine::Menu::create({item});
    menu->setPosition(originX_ + visibleSize_.width, 200);
    stage_->addChild(menu, kTagScenarioSkip, kTagScenarioSkip);
}

// The skip button, the back key and the emptied queue may all come here, some of them before the
// layer is gone. The flag lets the first through, so the music restarts and onEnd_ runs just once.
void ScenarioLayer::endScenario() {
    if (ended_) return;
    ended_ = true;
    audioManager_->playBgm("bgm/main.mp3");
    // Removal goes through an action rather than a direct call, since this often runs inside a tap
    // or button handler belonging to the layer itself.
    runAction(engine::act::removeSelf());
    if (onEnd_) onEnd_();
}

void ScenarioLayer::strReplace(std::string& text, const std::string& from, const std::string& to) {
    engine::replaceAll(text, from, to);
}

void ScenarioLayer::showScenario() {
    // The flash's timed call can still arrive after a skip and must not bring up another line.
    if (ended_) return;
    if (lines_.empty()) {
        endScenario();
        return;
    }
    stage_->removeChildByTag(kTagTalkBox);
    // Has to run before showLine(), which takes an ordinary line off the queue and so changes the
    // count that the effects are chosen by.
    if (episode_ == kEnding) playEndingEffects();
    showLine(lines_.front());
}

void ScenarioLayer::playEndingEffects() {
    setOpacity(200);
    using namespace engine::act;
    switch (lines_.size()) {
        case kEndingLightStarts: {
            auto light = engine::ParticleSystem::create("fever_texture.plist");
            // Without the particle file the ending goes on, just without its light.
            if (!light) break;
            light->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            light->resetSystem();
            light->setAutoRemoveOnFinish(true);
            stage_->addChild(light, kTagEndingParticles, kTagEndingParticles);
            break;
        }
        case kEndingFlash: {
            // The music stays silent for the lines shown with 12, 11, 10 and 9 left, and returns
            // at 8.
            audioManager_->stopBgm();
            stage_->removeChildByTag(kTagEndingParticles);
            auto white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), visibleSize_.width,
                                                    visibleSize_.height);
            white->setPosition(originX_, originY_);
            white->setOpacity(0);
            // The next line comes by itself once the screen is white; a tap meanwhile would
            // show it early and then skip it.
            advanceAllowed_ = false;
            // The line shown with 12 left stays up while the white comes in; then showScenario()
            // runs with 11 left, which shows the next line and starts the fade back.
            white->runAction(sequence({fadeIn(kFlash), call([this] {
                                           advanceAllowed_ = true;
                                           showScenario();
                                       })}));
            stage_->addChild(white, kTagFlash, kTagFlash);
            break;
        }
        case kEndingFlashClears:
            if (auto* white = stage_->getChildByTag(kTagFlash))
                white->runAction(sequence({fadeOut(kFlash), removeSelf()}));
            break;
        // The ending comes back with the ordinary story music, not the piece it began with.
        case kEndingMusicReturns: audioManager_->playBgm("bgm/story.mp3"); break;
        default: break;
    }
}

void ScenarioLayer::showLine(const ScenarioData& line) {
    auto lineLayer = engine::Layer::create();
    stage_->addChild(lineLayer, kTagTalkBox, kTagTalkBox);

    const std::string player = audioManager_->getFormName();
    std::string name = line.name;
    // The player's name is put into copies of the speaker and the words; the queue keeps its
    // placeholders.
    strReplace(name, "{name}", player);
    std::string words = line.words;
    strReplace(words, "{name}", player);

    const bool ordinary = line.choices.empty();
    const engine::Vec2 centre(originX_ + getContentSize().width / 2, kBoxY);
    addTalkBox(lineLayer.get(), centre, {line.chara, name, words}, {kTagTalkBase, kTagTalkParts, kTagTalkText},
               ordinary ? 1.0f : -1.0f, nullptr, lineStyle(line.chara));
    if (ordinary) {
        // `line` refers to this very front element, so nothing may read it after the erase. A
        // choice line skips this and stays in the queue, which keeps it valid for showChoices().
        lines_.erase(lines_.begin());
        return;
    }
    showChoices(lineLayer.get(), line);
}

void ScenarioLayer::showChoices(engine::Node* lineLayer, const ScenarioData& line) {
    advanceAllowed_ = false;
    choicesPending_ = true;
    auto menu = engine::Menu::create();
    menu->setName(kChoiceMenu);
    menu->setPosition(0, 0);
    menu->setCascadeOpacityEnabled(true);
    menu->setOpacity(0);
    menu->setEnabled(false);
    const auto size = getContentSize();
    for (std::size_t i = 0; i < line.choices.size(); ++i) {
        const auto& choice = line.choices[i].asValueMap();
        const int next = engine::valueAt(choice, "next").asInt();
        // `next` is captured by value because the line it came from has left the queue by the time
        // the button can be pressed.
        auto item = makeMenuButton("b_choices.png", [this, next](engine::MenuItem*) { takeChoice(next); });
        const auto text = engine::valueAt(choice, "text").asString();
        const int index = static_cast<int>(i);
        // The caption goes on both pictures of the button, otherwise it would vanish while the
        // button is held down.
        for (auto* image : {item->getNormalImage(), item->getSelectedImage()}) {
            if (!image) continue;
            auto caption = engine::Label::createWithTTF(text, style::kFont, 44);
            caption->setTextColor(style::kHeading);  // the plaque is darker than paper: heading ink reads on it
            const auto imageSize = image->getContentSize();
            caption->setPosition(imageSize.width / 2, imageSize.height / 2 - 8);
            image->addChild(caption, kTagScenarioCaption0 - index, kTagScenarioCaption0 - index);
        }
        item->setAnchorPoint({0.5f, 1.0f});
        item->setVisible(false);
        // Answers hang by their top edge, 180 points apart, from three quarters of the height: on
        // a layer 1136 high the first two are at 852 and 672.
        item->setPosition(size.width / 2, 0.75f * size.height - 180.0f * static_cast<float>(i));
        menu->addChild(item, kTagScenarioChoice0 - index, kTagScenarioChoice0 - index);
    }
    using namespace engine::act;
    menu->runAction(sequence({delay(0.8f), fadeIn(0.05f), call([this] { revealChoices(false); })}));
    lineLayer->addChild(menu);
}

// Called by the menu's timed step and by each tap that cuts a text short. The first call does the
// work; a later one, or a tap on an ordinary line, finds choicesPending_ false and returns, so no
// second line is lost from the queue.
void ScenarioLayer::revealChoices(bool early) {
    if (!choicesPending_) return;
    choicesPending_ = false;
    auto* lineLayer = stage_->getChildByTag(kTagTalkBox);
    auto* menu = lineLayer ? dynamic_cast<engine::Menu*>(lineLayer->getChildByName(kChoiceMenu)) : nullptr;
    if (menu) {
        if (early) menu->stopAllActions();  // its timed step must not come again
        for (const auto& item : menu->getChildren()) item->setVisible(true);
        menu->setEnabled(true);
        menu->setOpacity(255);
    }
    // The choice line leaves the queue: the answers that follow it are now at its front.
    if (!lines_.empty()) lines_.erase(lines_.begin());
}

// `next` counts from the front of the queue after the choice line has left it, and names the line
// to drop, not the one to show. With A, B and C waiting, 0 drops A and the story goes on with B,
// while 1 drops B and A is followed by C. A negative number drops nothing.
void ScenarioLayer::takeChoice(int next) {
    // Before the reveal the first flag refuses the press. Once an answer is taken the second does,
    // so a repeated press cannot drop another line.
    if (choicesPending_ || advanceAllowed_) return;
    if (next >= 0) {
        if (static_cast<std::size_t>(next) < lines_.size()) lines_.erase(lines_.begin() + next);
        else engine::logWarn("story episode %d: a choice drops line %d of %zu", episode_, next, lines_.size());
    }
    advanceAllowed_ = true;
    showScenario();
}

// Looked up afresh on each call, because the speech box and its text are replaced with every line.
// Null when no box is up.
LabelRPG* ScenarioLayer::currentText() const {
    auto* lineLayer = stage_->getChildByTag(kTagTalkBox);
    return lineLayer ? lineLayer->getChildByTag<LabelRPG>(kTagTalkText) : nullptr;
}

// A tap on a text still being typed only completes it, and brings up the answers if the line has
// them; the next tap moves on. The timer is stopped first because showAllText() leaves it running,
// and isTyping() would then stay true.
void ScenarioLayer::onTap() {
    if (ended_) return;
    if (auto* text = currentText(); text && text->isTyping()) {
        text->stopSchedule();
        text->showAllText();
        revealChoices(true);
        return;
    }
    // During a choice or the flash to white the tap is swallowed without effect.
    if (advanceAllowed_) showScenario();
}
