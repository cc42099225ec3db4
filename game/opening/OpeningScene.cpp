#include "game/opening/OpeningScene.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/app/Screens.h"
#include "game/ui/MenuButton.h"
#include "game/ui/TalkBox.h"
#include "game/records/LabelRPG.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

namespace {
constexpr const char* kOpeningSheet = "images/opening";
constexpr const char* kLoadingSheet = "images/loading";
constexpr engine::Color3B kFadeColour{200, 200, 200};

engine::ActionPtr shake(engine::Vec2 at, unsigned times) {
    using namespace engine::act;
    return repeat(sequence({moveTo(0.1f, {at.x + 3, at.y}), moveTo(0.1f, {at.x - 3, at.y})}), times);
}
}  // namespace

std::shared_ptr<engine::Scene> OpeningScene::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = engine::make<OpeningScene>()) scene->addChild(layer);
    return scene;
}

OpeningScene::OpeningScene() {
    auto& frames = engine::Director::instance().spriteFrames();
    for (const char* sheet : {kOpeningSheet, kLoadingSheet})
        frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
}

OpeningScene::~OpeningScene() {
    auto& frames = engine::Director::instance().spriteFrames();
    for (const char* sheet : {kOpeningSheet, kLoadingSheet}) frames.unloadSheet(std::string(sheet) + ".plist");
}

bool OpeningScene::init() {
    if (!Layer::init()) return false;
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    audioManager_ = AudioManager::getInstance();
    ready = true;
    step = 0;
    NativeLauncher::sendScreen("OpeningScene");

    auto touch = engine::EventListenerTouch::create();
    touch->onTouchBegan = [](engine::Touch*) { return true; };
    touch->onTouchEnded = [this](engine::Touch*) { onTouchEnded(); };
    addTouchListener(touch);
    load();
    return true;
}

void OpeningScene::load() {
    const int s = step;
    // Most steps draw on a fresh layer; the worries of 6 to 8 and 13 join the picture before.
    const bool keepsLayer = s == 6 || s == 7 || s == 8 || s == 13;
    if (!keepsLayer || !content()) {
        removeChildByTag(kTagContent);
        if (s != 20) {
            auto layer = engine::Layer::create();
            layer->setPosition(origin_);
            addChild(layer, kTagContent, kTagContent);
        }
    }
    auto* layer = content();
    ready = false;
    step = s + 1;
    const std::string name = audioManager_->getFormName();

    switch (s) {
    case 0:
        showNameEntry(layer);
        break;
    case 1:
        showVoices(layer);
        break;
    case 2:
        showKeeperArrival(layer);
        break;
    case 3:
        createTalkSprite("hakamori_face6.png", Strings::get("talk.stranger"), Strings::get("opening.forgot"), true);
        break;
    case 4:
        createTalkSprite("hakamori_face6.png", Strings::get("talk.stranger"), Strings::get("opening.departed"), true);
        break;
    case 5:
        showGraveReveal(layer);
        break;
    case 6: {
        auto probe = engine::Sprite::create("fd01.png");
        const auto size = probe->getContentSize();
        addWorry("fd01.png", kTagWorryFirst,
                 {layer->getPositionX() + size.width / 2 + 30,
                  layer->getPositionY() + visibleSize_.height / 2 + size.height / 2},
                 true);
        ready = true;
        break;
    }
    case 7: {
        auto probe = engine::Sprite::create("fd02.png");
        const auto size = probe->getContentSize();
        addWorry("fd02.png", kTagWorrySecond,
                 {layer->getPositionX() + visibleSize_.width - size.width / 2 - 30,
                  layer->getPositionY() + visibleSize_.height / 2 - size.height / 2},
                 true);
        ready = true;
        break;
    }
    case 8:
        for (int tag : {kTagWorryFirst, kTagWorrySecond})
            if (auto* worry = layer->getChildByTag(tag)) worry->stopAllActions();
        runAction(engine::act::sequence({engine::act::delay(0.5f), engine::act::call([this] { ready = true; })}));
        break;
    case 9:
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.keeper.here"));
        break;
    case 10:
        talkOverGrave("grave_face1.png", name, Strings::get("opening.shabby"));
        break;
    case 11:
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.grave.soul"));
        break;
    case 12: {
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.hamster"));
        auto hamster = engine::Sprite::create("hamster.png");
        const auto size = hamster->getContentSize();
        hamster->setPosition(layer->getPositionX() + visibleSize_.width - size.width / 2 - 30,
                             layer->getPositionY() + visibleSize_.height / 2 + size.height / 2);
        layer->addChild(hamster, kTagHamster, kTagHamster);
        break;
    }
    case 13: {
        auto probe = engine::Sprite::create("fd03.png");
        addWorry("fd03.png", kTagWorryThird,
                 {layer->getPositionX() + probe->getContentSize().width / 2 + 30,
                  layer->getPositionY() + visibleSize_.height / 2},
                 false);
        auto flash = engine::Sprite::create("line_flash.png");
        flash->setColor(engine::colors::kBlack);
        if (auto* back = layer->getChildByTag(kTagGraveBack)) flash->setPosition(back->getPosition());
        layer->addChild(flash, kTagFlash, kTagFlash);
        ready = true;
        break;
    }
    case 14:
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.no.followers"));
        break;
    case 15:
        talkOverGrave("hakamori_face3.png", Strings::get("talk.keeper"), Strings::get("opening.first.time"));
        break;
    case 16:
        talkOverGrave("hamstar1.png", name, Strings::get("opening.what.now"));
        break;
    case 17:
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.condolences"));
        break;
    case 18:
        talkOverGrave("hakamori_face2.png", Strings::get("talk.keeper"), Strings::get("opening.not.late"));
        break;
    case 19:
        talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.help"));
        break;
    case 20:
        leaving_ = true;
        audioManager_->playBgm("bgm/main.mp3");
        engine::Director::instance().replaceSceneWithFade(Screens::create(ScreenId::Play), 3.0f, kFadeColour);
        break;
    default:
        break;
    }
}

void OpeningScene::onTouchEnded() {
    auto* layer = content();
    auto* text = layer ? layer->getChildByTag<LabelRPG>(kTagTalkText) : nullptr;
    if (text && text->isTyping()) {
        // A touch finishes the line being typed (and, with the keeper's first line, its choices).
        text->stopSchedule();
        text->showAllText();
        if (step == 3) {
            if (auto* menu = layer->getChildByTag<engine::Menu>(kTagChoices)) {
                menu->stopAllActions();
                menu->setEnabled(true);
                menu->setOpacity(255);
                for (const char* button : {"Btn1", "Btn2"})
                    if (auto* item = menu->getChildByName(button)) item->setVisible(true);
            }
        }
        return;
    }
    if (ready) load();
}

void OpeningScene::showNameEntry(engine::Node* layer) {
    auto background = engine::Sprite::create("loading.jpg");
    background->setAnchorPoint({0.5f, 1.0f});
    background->setPosition(visibleSize_.width * 0.5f + origin_.x, visibleSize_.height + origin_.y);
    addChild(background, kTagBackground, kTagBackground);

    auto window = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    window->setContentSize({570, 580});
    window->setPosition(visibleSize_.width / 2, visibleSize_.height / 2);
    layer->addChild(window, kTagNameWindow, kTagNameWindow);
    const auto windowSize = window->getContentSize();

    auto title = engine::Label::createWithTTF(Strings::get("name.prompt"), style::kFont, style::kSizeTitle);
    title->setTextColor(style::kHeading);
    title->setAnchorPoint({0.5f, 1.0f});
    title->setPosition(windowSize.width / 2, windowSize.height - 70);
    window->addChild(title);

    auto line = engine::Sprite::create("line.png");
    line->setPosition(title->getPositionX(), title->getPositionY() - title->getContentSize().height + 15);
    window->addChild(line);

    // The box's picture is 80 x 80 with a 60 x 60 middle: 10 on every side stays unstretched.
    const engine::Size boxSize(260, 80);
    auto box = engine::EditBox::create(boxSize, engine::NineSliceSprite::create("name_window.png", 10, 10, 10, 10));
    box->setPlaceHolder(DEFAULT_NAME);
    box->setPlaceholderFontColor(style::kInk);
    box->setFont(style::kFont, 50);
    box->setFontColor(engine::Color4B(0, 0, 0, 255));
    box->setMaxLength(NAME_MAX_LENGTH);
    box->setDelegate(this);
    box->setAnchorPoint({0.5f, 0.0f});
    box->setPosition(line->getPositionX(),
                     line->getPositionY() - line->getContentSize().height - boxSize.height - 40);
    window->addChild(box, kTagNameBox, kTagNameBox);

    const std::string noteText = Strings::format("opening.name.note", {{"n", std::to_string(NAME_MAX_LENGTH)}});
    auto note = engine::Label::createWithTTF(noteText, style::kFont, style::kSizeTitle);
    note->setTextColor(style::kHeading);
    note->setAnchorPoint({0.5f, 1.0f});
    note->setPosition(box->getPositionX(), box->getPositionY() - 40);
    window->addChild(note);

    auto enter = makeMenuButton("b_enter01.png", [this](engine::MenuItem*) { enterName(); });
    enter->setAnchorPoint({0.5f, 1.0f});
    enter->setPosition(note->getPositionX(), note->getPositionY() - note->getContentSize().height - 20);
    enter->setTag(kTagEnterMenu);
    auto menu = engine::Menu::create({enter});
    menu->setPosition(0, 0);
    window->addChild(menu, kTagEnterMenu, kTagEnterMenu);
}

void OpeningScene::enterName() {
    auto* layer = content();
    auto* window = layer ? layer->getChildByTag(kTagNameWindow) : nullptr;
    auto* box = window ? window->getChildByTag<engine::EditBox>(kTagNameBox) : nullptr;
    if (!box || step != 1) return;
    const std::string typed = box->getText();
    audioManager_->setFormName(typed.empty() ? DEFAULT_NAME : typed);
    audioManager_->playSound("se/save.mp3");
    load();
}

void OpeningScene::showVoices(engine::Node* layer) {
    audioManager_->playBgm("bgm/op.mp3");
    showSkipBtn();
    removeChildByTag(kTagBackground);
    auto picture = engine::Sprite::create("scene_tuto.jpg");
    picture->setPosition(visibleSize_.width / 2 + origin_.x, visibleSize_.height / 2 + origin_.y);
    picture->setOpacity(0);
    picture->runAction(engine::act::fadeIn(1.0f));
    addChild(picture, kTagBackground, kTagBackground);

    const std::string name = audioManager_->getFormName();
    const std::string lines[] = {Strings::get("opening.voice.1"), Strings::format("opening.voice.2", {{"name", name}}),
                                 Strings::get("opening.voice.3"), Strings::get("opening.voice.4")};
    const float offsets[] = {75, 25, -25, -75};
    using namespace engine::act;
    for (int i = 0; i < 4; ++i) {
        auto label = engine::Label::createWithTTF(lines[i], style::kFont, style::kSizeCaption);
        label->setTextColor(style::kInk);
        label->setAnchorPoint({0.5f, 0.0f});
        label->setPosition(picture->getPositionX() - origin_.x, picture->getPositionY() - origin_.y + offsets[i]);
        label->setOpacity(0);
        std::vector<engine::ActionPtr> voice = {delay(2.0f * static_cast<float>(i)), fadeIn(2.0f)};
        if (i == 3) voice.push_back(call([this] { ready = true; }));
        label->runAction(sequence(std::move(voice)));
        layer->addChild(label);
    }
}

void OpeningScene::showKeeperArrival(engine::Node* layer) {
    audioManager_->playSound("se/ashiotoo.mp3");
    auto keeper = engine::Sprite::create("hakamori_face1.png");
    keeper->setPosition(visibleSize_.width + keeper->getContentSize().width / 2 + origin_.x,
                        visibleSize_.height / 2 + origin_.y);
    auto* walker = keeper.get();
    const std::string name = audioManager_->getFormName();
    const std::string text = Strings::format("opening.awake", {{"name", name}});
    using namespace engine::act;
    auto walk = engine::Animation::fromFrameNames({"hakamori_tuto01.png", "hakamori_tuto02.png"}, 0.5f, 4);
    keeper->runAction(sequence({
        delay(0.7f),
        spawn({moveTo(4.0f, {visibleSize_.width * 0.5f + origin_.x, walker->getPositionY()}), animate(walk)}),
        call([this, walker] {
            walker->setSpriteFrame("hakamori_tuto03.png");
            audioManager_->playBgm("bgm/story.mp3");
        }),
        delay(0.6f),
        call([this, walker, text] {
            walker->removeFromParent();
            createTalkSprite("hakamori_face1.png", Strings::get("talk.stranger"), text, false);
        }),
    }));
    addChild(keeper, 0, "op_cat");

    showChoices(layer);
    auto* menu = layer->getChildByTag(kTagChoices);
    menu->runAction(sequence({
        delay(static_cast<float>(text.size()) * 0.05f + 3.5f),
        fadeIn(0.05f),
        call([menu] {
            static_cast<engine::Menu*>(menu)->setEnabled(true);
            for (const char* button : {"Btn1", "Btn2"})
                if (auto* item = menu->getChildByName(button)) item->setVisible(true);
        }),
    }));
}

void OpeningScene::showChoices(engine::Node* layer) {
    auto choose = [this](engine::MenuItem*) {
        if (step != 3) return;
        audioManager_->playSound("se/click.mp3");
        load();
    };
    std::vector<std::shared_ptr<engine::MenuItem>> items;
    const std::string texts[] = {Strings::get("opening.choice.where"), Strings::get("opening.choice.buried")};
    for (int i = 0; i < 2; ++i) {
        auto button = makeMenuButton("b_choices.png", choose);
        auto label = engine::Label::createWithTTF(texts[i], style::kFont, style::kSizeLarge);
        label->setTextColor(style::kHeading);  // the plaque is darker than paper: heading ink reads on it
        const auto size = button->getContentSize();
        label->setPosition(size.width / 2, size.height / 2);
        button->addChild(label);
        button->setName(i == 0 ? "Btn1" : "Btn2");
        button->setTag(i == 0 ? kTagChoiceFirst : kTagChoiceSecond);
        button->setPosition(visibleSize_.width * 0.5f, visibleSize_.height * 0.75f - 180.0f * static_cast<float>(i));
        button->setVisible(false);
        items.push_back(button);
    }
    auto menu = engine::Menu::create(items);
    menu->setPosition(0, 0);
    menu->setName("opBtn");
    menu->setCascadeOpacityEnabled(true);
    menu->setOpacity(0);
    menu->setEnabled(false);
    layer->addChild(menu, kTagChoices, kTagChoices);
}

void OpeningScene::showGraveReveal(engine::Node* layer) {
    createMainSprite();
    auto* back = layer->getChildByTag(kTagGraveBack);
    const auto at = back ? back->getPosition() : engine::Vec2(visibleSize_.width / 2, visibleSize_.height / 2);
    const auto size = back ? back->getContentSize() : visibleSize_;

    auto flash = engine::Sprite::create("line_flash.png");
    flash->setColor(engine::colors::kBlack);
    flash->setPosition(at);
    flash->setVisible(false);
    layer->addChild(flash, kTagFlash, kTagFlash);
    auto* lines = flash.get();

    // The grave comes out of the dark, then the lines pulse around it.
    auto cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), size.width, size.height);
    cover->setPosition(at.x - size.width / 2, at.y - size.height / 2);
    using namespace engine::act;
    cover->runAction(sequence({
        fadeOut(2.0f),
        call([this, lines] {
            lines->setVisible(true);
            lines->runAction(sequence({
                repeat(sequence({scaleTo(0.06f, 1.1f), scaleTo(0.06f, 0.9f)}), 7),
                scaleTo(0.06f, 1.0f),
                call([this] { ready = true; }),
            }));
        }),
        removeSelf(),
    }));
    layer->addChild(cover, kTagCover, kTagCover);
}

void OpeningScene::createTalkSprite(const std::string& face, const std::string& speaker, const std::string& text,
                                    bool withMarker) {
    auto* layer = content();
    if (!layer) return;
    addTalkBox(layer, {visibleSize_.width * 0.5f, visibleSize_.height * 0.25f}, {face, speaker, text},
               {kTagTalkBase, kTagTalkParts, kTagTalkText}, withMarker ? 0.2f : -1.0f, [this] { ready = true; });
}

void OpeningScene::createMainSprite() {
    auto* layer = content();
    if (!layer) return;
    const auto graves = engine::FileUtils::instance().getValueVectorFromFile("grave_main.plist");
    const engine::ValueMap empty;
    const auto& grave = graves.empty() ? empty : graves[0].asValueMap();
    const engine::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);

    auto back = engine::Sprite::create(engine::valueAt(grave, "back_image").asString());
    back->setPosition(centre);
    layer->addChild(back, kTagGraveBack, kTagGraveBack);
    auto picture = engine::Sprite::create(engine::valueAt(grave, "image").asString());
    picture->setPosition(centre);
    picture->setAnchorPoint(back->getAnchorPoint());
    layer->addChild(picture, kTagGrave, kTagGrave);

    // The name plate: the player's name and "之墓" down the plate, at most seven characters.
    auto characters = engine::utf8::characters(audioManager_->getFormName() + Strings::get("plate.suffix"));
    if (characters.size() > 7) characters.resize(7);
    const int n = static_cast<int>(characters.size());
    const int height = engine::valueAt(grave, "height").asInt();
    const int size = std::min(height / n, engine::valueAt(grave, "text_size").asInt());
    const float x = static_cast<float>(engine::valueAt(grave, "x").asInt());
    for (int e = 0; e < n; ++e) {
        const auto& character = characters[static_cast<std::size_t>(e)];
        engine::logDebug("name plate: %s", character.c_str());
        auto label = engine::Label::createWithTTF(character, style::kFont, static_cast<float>(size));
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        label->setAnchorPoint({0.5f, 0.5f});
        const float d = n > 1 ? (static_cast<float>(height) - label->getContentSize().height) / static_cast<float>(n - 1) : 0;
        label->setPosition(x, picture->getPositionY() - 14 + d * ((static_cast<float>(n) - 1) * 0.5f - static_cast<float>(e)));
        layer->addChild(label, kTagPlateFirst - e, kTagPlateFirst - e);
    }
}

void OpeningScene::talkOverGrave(const std::string& face, const std::string& speaker, const std::string& text) {
    createMainSprite();
    createTalkSprite(face, speaker, text, true);
}

void OpeningScene::addWorry(const std::string& frame, int tag, engine::Vec2 position, bool shaking) {
    auto* layer = content();
    if (!layer) return;
    auto worry = engine::Sprite::create(frame);
    worry->setPosition(position);
    if (shaking) worry->runAction(shake(position, 20));
    layer->addChild(worry, tag, tag);
}

void OpeningScene::showSkipBtn() {
    auto label = engine::Label::createWithTTF(Strings::get("talk.skip") + "  ", style::kFont, style::kSizeQuestion);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    auto item = engine::MenuItemLabel::create(label, [this](engine::MenuItem*) { skip(); });
    item->setAnchorPoint({1.0f, 0.0f});
    item->setTag(kTagSkipItem);
    auto menu = engine::Menu::create({item});
    menu->setPosition(visibleSize_.width + origin_.x,
                      visibleSize_.height * 0.25f + origin_.y - 100 - item->getContentSize().height);
    addChild(menu, kTagSkip, kTagSkip);
}

void OpeningScene::skip() {
    if (leaving_) return;
    if (step <= 2) {
        // During the voices skip only moves on to the keeper.
        ready = true;
        load();
        return;
    }
    leaving_ = true;
    audioManager_->stopSound();
    const bool keeperWalking = step == 3;
    runAction(engine::act::call([this, keeperWalking] {
        if (keeperWalking)
            if (auto* keeper = getChildByName("op_cat")) keeper->stopAllActions();
        audioManager_->playBgm("bgm/main.mp3");
        engine::Director::instance().replaceSceneWithFade(Screens::create(ScreenId::Play), 2.0f, kFadeColour);
    }));
}
