/*
 * Plays the introduction as numbered steps, 0 to 20. load() draws the current step and leaves the
 * counter on the next one, so code asking what is on screen compares with one more. It also clears
 * ready; the step's drawing code or a delayed action raises it again, and only then does a touch
 * call load(). The name entry and the two choices call load() from their own buttons instead. A
 * step's nodes mostly hang in a content layer that is replaced between steps, while the
 * background, the walking keeper and the skip menu hang on the scene layer and outlast it.
 */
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
// Paths without an extension: the constructor adds .plist and .png, the destructor only .plist.
constexpr const char* kOpeningSheet = "images/opening";
constexpr const char* kLoadingSheet = "images/loading";
constexpr engine::Color3B kFadeColour{200, 200, 200};

// Swings a node 3 to either side of `at`, 0.2 seconds a swing, so 20 times take 4 seconds. The
// targets are absolute, which keeps repeats from drifting; `at` must therefore be the node's own
// position. A finished shake leaves it 3 to the left.
engine::ActionPtr shake(engine::Vec2 at, unsigned times) {
    using namespace engine::act;
    return repeat(sequence({moveTo(0.1f, {at.x + 3, at.y}), moveTo(0.1f, {at.x - 3, at.y})}), times);
}
}  // namespace

// If the layer cannot be made, a scene is still returned, only without it.
std::shared_ptr<engine::Scene> OpeningScene::createScene() {
    auto scene = engine::Scene::create();
    if (auto layer = engine::make<OpeningScene>()) scene->addChild(layer);
    return scene;
}

// Loads both sheets here so that their frames are at hand before init() draws the first step.
OpeningScene::OpeningScene() {
    auto& frames = engine::Director::instance().spriteFrames();
    for (const char* sheet : {kOpeningSheet, kLoadingSheet})
        frames.addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png");
}

// The name must match the .plist the constructor loaded the sheet with.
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
    // Each touch is accepted when it begins; whether it does something is decided when it ends.
    touch->onTouchBegan = [](engine::Touch*) { return true; };
    touch->onTouchEnded = [this](engine::Touch*) { onTouchEnded(); };
    addTouchListener(touch);
    // Runs step 0 before init() returns, so the size, the origin and the audio manager have to be
    // set above. The counter is 1 afterwards.
    load();
    return true;
}

namespace {

// The steps that only say a line: the speaker's face, the speaker (nullptr: the player, by
// name) and the line, in the talk box of the dark (the stranger's) or over the grave.
struct TalkStep {
    int step;
    const char* face;
    const char* speakerKey;
    const char* textKey;
    bool overGrave;
};

// Steps missing here (0 to 2, 5 to 8, 12, 13 and 20) do more than say a line and have a case in
// load(). Steps are searched for, not used as indexes; a number put both here and in that switch
// would run only the line.
constexpr TalkStep kTalkSteps[] = {
    {3, "hakamori_face6.png", "talk.stranger", "opening.forgot", false},
    {4, "hakamori_face6.png", "talk.stranger", "opening.departed", false},
    {9, "hakamori_face1.png", "talk.keeper", "opening.keeper.here", true},
    {10, "grave_face1.png", nullptr, "opening.shabby", true},
    {11, "hakamori_face1.png", "talk.keeper", "opening.grave.soul", true},
    {14, "hakamori_face1.png", "talk.keeper", "opening.no.followers", true},
    {15, "hakamori_face3.png", "talk.keeper", "opening.first.time", true},
    {16, "hamstar1.png", nullptr, "opening.what.now", true},
    {17, "hakamori_face1.png", "talk.keeper", "opening.condolences", true},
    {18, "hakamori_face2.png", "talk.keeper", "opening.not.late", true},
    {19, "hakamori_face1.png", "talk.keeper", "opening.help", true},
};

// nullptr tells load() to go on to its switch.
const TalkStep* talkStepOf(int step) {
    for (const auto& talk : kTalkSteps) {
        if (talk.step == step) return &talk;
    }
    return nullptr;
}

}  // namespace

// The order matters. The layer comes first, so that content() finds the new one. ready is cleared
// before the step runs, because steps 6, 7 and 13 raise it again before they return, and clearing
// it afterwards would leave the player stuck. Example: called with step at 2, it draws the
// keeper's arrival and leaves step at 3.
void OpeningScene::load() {
    const int s = step;
    prepareContent(s);
    // Null at step 20, whose case does not use it.
    auto* layer = content();
    ready = false;
    step = s + 1;
    if (const TalkStep* talk = talkStepOf(s)) {
        const std::string speaker = talk->speakerKey ? Strings::get(talk->speakerKey) : audioManager_->getFormName();
        if (talk->overGrave) talkOverGrave(talk->face, speaker, Strings::get(talk->textKey));
        else createTalkSprite(talk->face, speaker, Strings::get(talk->textKey), true);
        return;
    }
    switch (s) {
        case 0: showNameEntry(layer); break;
        case 1: showVoices(layer); break;
        case 2: showKeeperArrival(layer); break;
        case 5: showGraveReveal(layer); break;
        case 6:
        case 7: showWorry(layer, s == 6); break;
        case 8: calmWorries(layer); break;
        case 12: showHamster(layer); break;
        case 13: darkenGrave(layer); break;
        case 20: leave(); break;
        default: break;
    }
}

// Most steps draw on a fresh layer; the worries of 6 to 8 and 13 join the picture before, and
// the last step leaves none (the scene fades away).
void OpeningScene::prepareContent(int s) {
    // Steps 6 to 8 build on the grave revealed at 5, and calmWorries() finds the two worries in
    // the kept layer by tag; 13 builds on the grave and hamster of 12. If there is no layer to
    // keep, a new one is made.
    const bool keepsLayer = s == 6 || s == 7 || s == 8 || s == 13;
    if (keepsLayer && content()) return;
    removeChildByTag(kTagContent);
    if (s == 20) return;
    auto layer = engine::Layer::create();
    // With the layer at origin_, a child at (0, 0) lies in the corner of the visible area.
    layer->setPosition(origin_);
    addChild(layer, kTagContent, kTagContent);
}

// The first worry at the left, above the middle; the second at the right, below it. Both shake.
void OpeningScene::showWorry(engine::Node* layer, bool first) {
    const char* frame = first ? "fd01.png" : "fd02.png";
    // Made only to measure the frame; addWorry() creates the sprite that is shown.
    auto probe = engine::Sprite::create(frame);
    const auto size = probe->getContentSize();
    const float x = first ? size.width / 2 + 30 : visibleSize_.width - size.width / 2 - 30;
    // Half the picture's height up or down: the first worry rests on the middle line, the second
    // hangs from it.
    const float y = visibleSize_.height / 2 + (first ? size.height / 2 : -size.height / 2);
    addWorry(frame, first ? kTagWorryFirst : kTagWorrySecond, {layer->getPositionX() + x, layer->getPositionY() + y},
             true);
    // Ready at once, so a touch can bring the next step while the worry still shakes.
    ready = true;
}

// The shakes stop wherever they are, so a worry may rest up to 3 off its place. Touches count
// again after half a second.
void OpeningScene::calmWorries(engine::Node* layer) {
    for (int tag : {kTagWorryFirst, kTagWorrySecond})
        if (auto* worry = layer->getChildByTag(tag)) worry->stopAllActions();
    runAction(engine::act::sequence({engine::act::delay(0.5f), engine::act::call([this] { ready = true; })}));
}

// "Your virtue is about a hamster's worth": the hamster stands at the right of the grave.
void OpeningScene::showHamster(engine::Node* layer) {
    talkOverGrave("hakamori_face1.png", Strings::get("talk.keeper"), Strings::get("opening.hamster"));
    auto hamster = engine::Sprite::create("hamster.png");
    const auto size = hamster->getContentSize();
    // The right edge stays 30 inside the visible width: a hamster 100 wide is centred 80 from it.
    // Its bottom edge is at half the height.
    hamster->setPosition(layer->getPositionX() + visibleSize_.width - size.width / 2 - 30,
                         layer->getPositionY() + visibleSize_.height / 2 + size.height / 2);
    layer->addChild(hamster, kTagHamster, kTagHamster);
}

// A third worry, still, and the grave goes dark behind it.
void OpeningScene::darkenGrave(engine::Node* layer) {
    auto probe = engine::Sprite::create("fd03.png");
    addWorry("fd03.png", kTagWorryThird,
             {layer->getPositionX() + probe->getContentSize().width / 2 + 30,
              layer->getPositionY() + visibleSize_.height / 2},
             false);
    auto flash = engine::Sprite::create("line_flash.png");
    flash->setColor(engine::colors::kBlack);
    // The grave was drawn by step 12, whose layer is kept.
    if (auto* back = layer->getChildByTag(kTagGraveBack)) flash->setPosition(back->getPosition());
    layer->addChild(flash, kTagFlash, kTagFlash);
    ready = true;
}

// load() has already cleared ready, so touches do nothing during the fade, and leaving_ makes
// skip() return early.
void OpeningScene::leave() {
    leaving_ = true;
    audioManager_->playBgm("bgm/main.mp3");
    engine::Director::instance().replaceSceneWithFade(Screens::create(ScreenId::Play), 3.0f, kFadeColour);
}

void OpeningScene::onTouchEnded() {
    auto* layer = content();
    // Without a content layer or a talk text nothing counts as being typed, and ready alone
    // decides.
    auto* text = layer ? layer->getChildByTag<LabelRPG>(kTagTalkText) : nullptr;
    if (text && text->isTyping()) {
        // A touch finishes the line being typed (and, with the keeper's first line, its choices).
        text->stopSchedule();
        text->showAllText();
        // The counter already names the next step, so 3 means that the keeper's first line is on
        // screen.
        if (step == 3) {
            if (auto* menu = layer->getChildByTag<engine::Menu>(kTagChoices)) {
                // Ends the menu's delayed fade-in and sets by hand the state it would have
                // reached.
                menu->stopAllActions();
                menu->setEnabled(true);
                menu->setOpacity(255);
                for (const char* button : {"Btn1", "Btn2"})
                    if (auto* item = menu->getChildByName(button)) item->setVisible(true);
            }
        }
        // Returning here keeps one touch from both finishing a line and moving on from it.
        return;
    }
    if (ready) load();
}

// The window is laid out from the top down, each part placed from the one above it, so moving the
// title moves all that follows. ready stays false during this step: only the enter button leads
// on.
void OpeningScene::showNameEntry(engine::Node* layer) {
    auto background = engine::Sprite::create("loading.jpg");
    background->setAnchorPoint({0.5f, 1.0f});
    background->setPosition(visibleSize_.width * 0.5f + origin_.x, visibleSize_.height + origin_.y);
    // Hangs on the scene layer, where showVoices() later replaces it by its tag.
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
    // The same name enterName() stores when the box is left empty.
    box->setPlaceHolder(kDefaultName);
    box->setPlaceholderFontColor(style::kInk);
    box->setFont(style::kFont, 50);
    box->setFontColor(engine::Color4B(0, 0, 0, 255));
    box->setMaxLength(kNameMaxLength);
    box->setDelegate(this);
    box->setAnchorPoint({0.5f, 0.0f});
    // The box is anchored at its bottom, so its own height comes off as well: with the line at 440
    // and 10 high, the box stands at 310 and its top at 390, 40 below 430.
    box->setPosition(line->getPositionX(), line->getPositionY() - line->getContentSize().height - boxSize.height - 40);
    window->addChild(box, kTagNameBox, kTagNameBox);

    // The note takes its number from the constant that limits the box, so the two cannot disagree.
    const std::string noteText = Strings::format("opening.name.note", {{"n", std::to_string(kNameMaxLength)}});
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
    // The counter is 1 only while the name is asked for, so a repeated press cannot run a further
    // step.
    if (!box || step != 1) return;
    const std::string typed = box->getText();
    // Stored before load(), because the second voice already speaks the name.
    audioManager_->setFormName(typed.empty() ? kDefaultName : typed);
    audioManager_->playSound("se/save.mp3");
    load();
}

// The four lines start to fade in at 0, 2, 4 and 6 seconds, 2 seconds each. The last one raises
// ready when it is done, at 8 seconds; before that only the skip button leads on.
void OpeningScene::showVoices(engine::Node* layer) {
    audioManager_->playBgm("bgm/op.mp3");
    // Added to the scene layer once, here, so the button stays through the steps that follow.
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
    // Heights of the lines against the picture's centre, 50 apart.
    const float offsets[] = {75, 25, -25, -75};
    using namespace engine::act;
    for (int i = 0; i < 4; ++i) {
        auto label = engine::Label::createWithTTF(lines[i], style::kFont, style::kSizeCaption);
        label->setTextColor(style::kInk);
        label->setAnchorPoint({0.5f, 0.0f});
        // The picture's position includes origin_, but the labels go into the content layer, which
        // is already moved by it; hence the subtraction.
        label->setPosition(picture->getPositionX() - origin_.x, picture->getPositionY() - origin_.y + offsets[i]);
        label->setOpacity(0);
        std::vector<engine::ActionPtr> voice = {delay(2.0f * static_cast<float>(i)), fadeIn(2.0f)};
        if (i == 3) voice.push_back(call([this] { ready = true; }));
        label->runAction(sequence(std::move(voice)));
        layer->addChild(label);
    }
}

// Two chains of actions run side by side and do not wait for each other: the keeper's walk, which
// opens the talk box after 0.7 + 4 + 0.6 = 5.3 seconds, and the menu's own delay, which brings up
// the choices.
void OpeningScene::showKeeperArrival(engine::Node* layer) {
    audioManager_->playSound("se/ashiotoo.mp3");
    auto keeper = engine::Sprite::create("hakamori_face1.png");
    // The centre starts half a picture beyond the right edge, so the keeper is just out of sight.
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
            // From here on no node is named "op_cat"; skip() allows for that.
            walker->removeFromParent();
            // No marker here: this line is answered by the choices.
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

// The menu starts out transparent, disabled and with both buttons invisible. showKeeperArrival()
// and onTouchEnded() each bring it up and have to undo all three. Both answers lead to the same
// next step.
void OpeningScene::showChoices(engine::Node* layer) {
    auto choose = [this](engine::MenuItem*) {
        // Once load() has moved the counter on, another press does nothing.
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
        // The first button is at three quarters of the height, the second 180 lower.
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

// Touches count after 2 + 7 x 0.12 + 0.06 = 2.9 seconds, when the cover has faded and the lines
// have pulsed. Steps 6 to 8 go on drawing over this picture.
void OpeningScene::showGraveReveal(engine::Node* layer) {
    createMainSprite();
    auto* back = layer->getChildByTag(kTagGraveBack);
    // Without a grave background the cover takes the whole visible area.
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
    // `at` is the centre, while the cover is placed by its corner, so half the size comes off.
    cover->setPosition(at.x - size.width / 2, at.y - size.height / 2);
    using namespace engine::act;
    cover->runAction(sequence({
        fadeOut(2.0f),
        call([this, lines] {
            lines->setVisible(true);
            // The pulse runs on the lines themselves, because the cover removes itself right after
            // this call.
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

// Puts a talk box into the content layer, or does nothing if there is none. ready is raised by the
// callback handed to addTalkBox(), not here.
void OpeningScene::createTalkSprite(const std::string& face, const std::string& speaker, const std::string& text,
                                    bool withMarker) {
    auto* layer = content();
    if (!layer) return;
    addTalkBox(layer, {visibleSize_.width * 0.5f, visibleSize_.height * 0.25f}, {face, speaker, text},
               {kTagTalkBase, kTagTalkParts, kTagTalkText}, withMarker ? 0.2f : -1.0f, [this] { ready = true; });
}

// Draws the first grave of the list and the name plate into the content layer. Steps with a fresh
// layer have to call it again to show the grave.
void OpeningScene::createMainSprite() {
    auto* layer = content();
    if (!layer) return;
    const auto graves = engine::FileUtils::instance().getValueVectorFromFile("grave_main.plist");
    // Used when the list is empty. It has to live as long as `grave`, which may refer to it.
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
    // A name of five characters and the suffix's two just fit. Anything longer is cut from the
    // end, so the suffix goes first.
    if (characters.size() > 7) characters.resize(7);
    const int n = static_cast<int>(characters.size());
    const int height = engine::valueAt(grave, "height").asInt();
    // The characters share the plate's height: 210 for 7 characters allows 30 each, even if
    // text_size is 40. The division needs at least one character.
    const int size = std::min(height / n, engine::valueAt(grave, "text_size").asInt());
    const float x = static_cast<float>(engine::valueAt(grave, "x").asInt());
    for (int e = 0; e < n; ++e) {
        const auto& character = characters[static_cast<std::size_t>(e)];
        engine::logDebug("name plate: %s", character.c_str());
        auto label = engine::Label::createWithTTF(character, style::kFont, static_cast<float>(size));
        label->setTextColor(engine::Color4B(0, 0, 0, 255));
        label->setAnchorPoint({0.5f, 0.5f});
        // The distance between characters that makes the first and last end flush with the plate:
        // height 210, labels 30 high and 7 characters give 180 / 6 = 30. One character alone has
        // no gap, and n - 1 would be zero.
        const float d = n > 1
                            ? (static_cast<float>(height) - label->getContentSize().height) / static_cast<float>(n - 1)
                            : 0;
        // The first character is at the top: with 7 characters 30 apart, e = 0 lies 90 above the
        // plate's middle and e = 6 lies 90 below.
        label->setPosition(x, picture->getPositionY() - 14 +
                                  d * ((static_cast<float>(n) - 1) * 0.5f - static_cast<float>(e)));
        // Tags count down from the first character, one for each.
        layer->addChild(label, kTagPlateFirst - e, kTagPlateFirst - e);
    }
}

// The steps that come here start with a fresh layer, so the grave is drawn anew under each line.
void OpeningScene::talkOverGrave(const std::string& face, const std::string& speaker, const std::string& text) {
    createMainSprite();
    createTalkSprite(face, speaker, text, true);
}

// `position` is also the centre of the shake. calmWorries() finds the first two worries by the tag
// given here.
void OpeningScene::addWorry(const std::string& frame, int tag, engine::Vec2 position, bool shaking) {
    auto* layer = content();
    if (!layer) return;
    auto worry = engine::Sprite::create(frame);
    worry->setPosition(position);
    if (shaking) worry->runAction(shake(position, 20));
    layer->addChild(worry, tag, tag);
}

void OpeningScene::showSkipBtn() {
    // The item is anchored at the right edge of the screen; the two spaces hold the words off it.
    auto label = engine::Label::createWithTTF(Strings::get("talk.skip") + "  ", style::kFont, style::kSizeQuestion);
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 1);
    auto item = engine::MenuItemLabel::create(label, [this](engine::MenuItem*) { skip(); });
    item->setAnchorPoint({1.0f, 0.0f});
    item->setTag(kTagSkipItem);
    auto menu = engine::Menu::create({item});
    // Puts the item's top 100 below a quarter of the height, the line on which the talk box is
    // placed.
    menu->setPosition(visibleSize_.width + origin_.x,
                      visibleSize_.height * 0.25f + origin_.y - 100 - item->getContentSize().height);
    addChild(menu, kTagSkip, kTagSkip);
}

// The button first appears with the counter at 2, so the first press during the voices runs the
// keeper's arrival; a press after that ends the introduction.
void OpeningScene::skip() {
    if (leaving_) return;
    if (step <= 2) {
        // During the voices skip only moves on to the keeper.
        ready = true;
        load();
        return;
    }
    // Set before the action below has run, so that another press cannot ask for a second scene
    // change.
    leaving_ = true;
    audioManager_->stopSound();
    const bool keeperWalking = step == 3;
    // The scene is changed from an action of this layer, not inside the button's own callback.
    runAction(engine::act::call([this, keeperWalking] {
        // The walk still has callbacks to come, which would start the story music over the main
        // one and open the talk box during the fade. The keeper may already be gone if his line
        // has begun.
        if (keeperWalking)
            if (auto* keeper = getChildByName("op_cat")) keeper->stopAllActions();
        audioManager_->playBgm("bgm/main.mp3");
        engine::Director::instance().replaceSceneWithFade(Screens::create(ScreenId::Play), 2.0f, kFadeColour);
    }));
}
