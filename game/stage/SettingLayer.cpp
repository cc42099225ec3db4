/*
 * Builds the settings window and the smaller window for entering a name. init lays everything out
 * from the frame's top: the name, four switches, the transfer button, an install button where the
 * host offers one, and last the house ads, which need the finished frame and soundRowY_. The
 * switches start from stored values and write straight back, through AudioManager or
 * displaysettings. A new name goes to AudioManager, to nameLabel_ and through the owner's
 * callback. The picture sheet is tied to the layer's life, loaded in the constructor and released
 * in the destructor.
 */
#include "game/stage/SettingLayer.h"

#include <algorithm>

#include "game/Tags.h"
#include "game/stage/SaveTransferWindow.h"
#include "engine/platform/FileUtils.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/DisplaySettings.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdManager.h"
#include "game/housead/LumoAdSlots.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/WindowParts.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr const char* kSettingSheet = "images/game_setting.plist";
constexpr const char* kSettingTexture = "images/game_setting.png";

// A two-state switch: state 0 shows "setting_off.png", state 1 "setting_on.png".
std::shared_ptr<engine::MenuItemToggle> makeSwitch(int stored, engine::MenuItem::Callback onTap) {
    auto off = engine::MenuItemImage::create("setting_off.png", "setting_off.png");
    auto on = engine::MenuItemImage::create("setting_on.png", "setting_on.png");
    auto toggle = engine::MenuItemToggle::create(std::move(onTap), {off, on});
    toggle->setSelectedIndex(stored != 0 ? 1 : 0);
    toggle->setAnchorPoint({0, 0});
    return toggle;
}

// Places a switch right of its row's label, centred on the label's height.
void placeSwitch(engine::MenuItem& toggle, float x, const engine::Label& row) {
    // Both nodes are anchored at their lower left corner, which the sum relies on: a label at y
    // 200, 40 high, and a switch 60 high give 200 + 20 - 30 = 190, so both centres lie at 220.
    toggle.setPosition(x,
                       row.getPositionY() + row.getContentSize().height * 0.5f - toggle.getContentSize().height * 0.5f);
}

// Anchored at the lower left, so a row's y is its lower edge, as init and placeSwitch reckon with
// it.
std::shared_ptr<engine::Label> rowLabel(const std::string& text, float size) {
    auto label = windowparts::inkLabel(text, size, 0);
    label->setAnchorPoint({0, 0});
    return label;
}
}  // namespace

// The owner is stored before init runs, so its callback is in place as soon as any button exists.
// When init fails, the layer is destroyed here and its destructor releases the sheet.
std::shared_ptr<SettingLayer> SettingLayer::create(Owner owner) {
    auto layer = std::make_shared<SettingLayer>();
    layer->owner_ = std::move(owner);
    if (!layer->init()) return nullptr;
    return layer;
}

SettingLayer::SettingLayer() {
    engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kSettingSheet, kSettingTexture);
}

SettingLayer::~SettingLayer() { engine::Director::instance().spriteFrames().unloadSheet(kSettingSheet); }

// Null before init has added the dimmer and after it has been removed, so callers have to test the
// result.
engine::Node* SettingLayer::window() const { return getChildByTag(kTagWindow); }

bool SettingLayer::init() {
    if (!engine::Layer::init()) return false;
    auto dimmer = SmallLayer::createWindow();
    if (!dimmer) return false;
    addChild(dimmer, kTagWindow, kTagWindow);
    audioManager_ = AudioManager::getInstance();
    const auto visible = engine::Director::instance().getVisibleSize();
    setContentSize(visible);
    auto* dim = dimmer.get();

    // The frame grows downwards by the number switch's row; its top stays where it always was.
    constexpr float kNumbersRow = 90;
    auto* frame = windowparts::addFrame(dim, 570, 650 + kNumbersRow);
    // With 650 + 90 = 740 the frame grows by 45 at either end; lowering its centre by 45 puts the
    // top back to 325 above the old centre. The box is read after this move, because everything
    // below is placed by it.
    frame->setPositionY(frame->getPositionY() - kNumbersRow * 0.5f);
    const auto box = windowparts::frameBox(*frame);

    auto name = rowLabel(audioManager_->getFormName(), 60);
    name->setPosition(box.left() + 50, box.top() - name->getContentSize().height - 60);
    dim->addChild(name, kTagWindowLabel, kTagWindowLabel);
    nameLabel_ = name.get();

    // The name can be changed once the tutorial is over; before, the button is a grey picture.
    std::shared_ptr<engine::MenuItem> nameButton;
    if (DataManager::getInstance()->isTutorialDone()) {
        nameButton = makeMenuButton("b_name.png", [this](engine::MenuItem*) {
            audioManager_->playSound("se/click.mp3");
            nameWindow();
        });
    } else {
        auto grey = engine::Sprite::create("b_name.png");
        grey->setColor(engine::colors::kGray);
        nameButton = engine::MenuItemSprite::create(grey, nullptr);
        // Disabled, so a tap does nothing; the picture still takes the button's place, and the
        // placement below serves both cases.
        nameButton->setEnabled(false);
    }
    nameButton->setAnchorPoint({1, 0});
    nameButton->setPosition(box.right() - 50, box.top() - nameButton->getContentSize().height - 70);
    auto nameMenu = engine::Menu::create({nameButton});
    nameMenu->setPosition(0, 0);
    dim->addChild(nameMenu, kTagWindowOk, kTagWindowOk);

    auto push = rowLabel(Strings::get("setting.push"), style::kSizeBody);
    // Each row hangs from the one above: previous y minus the label's own height minus a gap, 30
    // here and 60 after it. A label 40 high below a row at 500 lands at 500 - 40 - 60 = 400.
    push->setPosition(name->getPositionX(), name->getPositionY() - push->getContentSize().height - 30);
    dim->addChild(push, kTagWindowLabel, kTagWindowLabel);
    auto music = rowLabel(Strings::get("setting.music"), style::kSizeBody);
    music->setPosition(push->getPositionX(), push->getPositionY() - music->getContentSize().height - 60);
    dim->addChild(music, kTagWindowLabel, kTagWindowLabel);
    auto sound = rowLabel(Strings::get("setting.sound"), style::kSizeBody);
    sound->setPosition(music->getPositionX(), music->getPositionY() - sound->getContentSize().height - 60);
    dim->addChild(sound, kTagWindowLabel, kTagWindowLabel);
    auto numbers = rowLabel(Strings::get("setting.numbers"), style::kSizeBody);
    numbers->setPosition(sound->getPositionX(), sound->getPositionY() - numbers->getContentSize().height - 60);
    dim->addChild(numbers, kTagWindowLabel, kTagWindowLabel);
    soundRowY_ = numbers->getPositionY();  // the house ads go below the last row

    // Each tap stores the opposite of the stored value; the audio manager acts on it at once.
    auto pushSwitch = makeSwitch(audioManager_->getPush(), [this](engine::MenuItem*) {
        audioManager_->setPush(audioManager_->getPush() == 0 ? 1 : 0);
    });
    auto musicSwitch = makeSwitch(audioManager_->getBgm(), [this](engine::MenuItem*) {
        audioManager_->setBgm(audioManager_->getBgm() == 0 ? 1 : 0);
    });
    auto soundSwitch = makeSwitch(audioManager_->getSe(), [this](engine::MenuItem*) {
        audioManager_->setSe(audioManager_->getSe() == 0 ? 1 : 0);
    });
    // Large numbers shortened with 万, 亿 and 万亿 in the header; off as the game first shows them.
    auto numbersSwitch = makeSwitch(displaysettings::shortNumbers() ? 1 : 0, [this](engine::MenuItem*) {
        displaysettings::setShortNumbers(!displaysettings::shortNumbers());
        audioManager_->playSound("se/click.mp3");
    });
    // One column for the four switches, 30 points right of the longest label: rows at x 80 with
    // widths 120 and 160 ask for 230 and 270, and 270 wins.
    float switchX = 0;
    for (const auto* row : {push.get(), music.get(), sound.get(), numbers.get()})
        switchX = std::max(switchX, row->getPositionX() + row->getContentSize().width + 30);
    placeSwitch(*pushSwitch, switchX, *push);
    placeSwitch(*musicSwitch, switchX, *music);
    placeSwitch(*soundSwitch, switchX, *sound);
    placeSwitch(*numbersSwitch, switchX, *numbers);
    auto switches = engine::Menu::create({pushSwitch, musicSwitch, soundSwitch, numbersSwitch});
    switches->setPosition(0, 0);
    dim->addChild(switches, kTagWindowOk, kTagWindowOk);

    // The save's transfer code, to play on another device: at the foot of the frame, below
    // where the house ads hang.
    auto transfer = SaveTransferWindow::makeOpenButton(this);
    transfer->setAnchorPoint({0.5f, 0});
    transfer->setPosition(box.x, box.bottom() + 40);  // clear of the frame's inner border
    windowparts::addMenu(dim, {transfer}, kTagTransferButton);
    // Where the browser offers it, the game on the home screen: beside the transfer button.
    auto* host = NativeLauncher::getHost();
    // The closure keeps the bare host pointer, so the host must outlive this window.
    if (host && host->canOfferInstall()) {
        auto install = makePlaqueButton(
            Strings::get("setting.install"),
            [host](engine::MenuItem* item) {
                AudioManager::getInstance()->playSound("se/click.mp3");
                host->offerInstall();
                item->setVisible(false);  // the browser's offer is used up
            },
            0.45f, style::kSizeSmall + 6);
        install->setTag(kTagInstallButton);
        install->setAnchorPoint({0.5f, 0});
        // Half the drawn width plus half the gap: 400 wide at a scale of 0.45 draws 180, so both
        // centres move 90 + 10 = 100 from the middle, which leaves 20 points between two buttons
        // of equal size.
        const float half = transfer->getContentSize().width * transfer->getScaleX() * 0.5f + 10;
        transfer->setPositionX(box.x - half);
        install->setPosition(box.x + half, transfer->getPositionY());
        windowparts::addMenu(dim, {install}, kTagInstallButton);
    }

    auto close = makeMenuButton("return.png", [dim](engine::MenuItem*) { dim->closeWindow("se/click2.mp3"); });
    close->setPosition(box.right() - 20, box.top() - 20);
    windowparts::addMenu(dim, {close}, kTagWindowClose);

    auto* ads = LumoAdManager::getInstance();
    if (ads->checkLumoAd()) showLumoAds(ads->getLumoAd());
    return true;
}

void SettingLayer::showLumoAds(const std::vector<LumoAd>& ads) {
    auto* dim = window();
    auto* frame = dim ? dim->getChildByTag(kTagWindowFrame) : nullptr;
    if (!frame) return;
    const auto box = windowparts::frameBox(*frame);
    const int f = static_cast<int>(box.width);
    for (std::size_t i = 0; i < ads.size(); ++i) {
        const auto& ad = ads[i];
        // Only the first ad's picture is checked by the catalogue; a missing one is left out here.
        if (ad.imagePaths.empty() || !engine::FileUtils::instance().isFileExist(ad.imagePaths.front())) continue;
        // urlSchemes serves as the app id of a store link, and again in the screen name reported
        // when the ad is tapped.
        const std::string link = "market://details?id=" + ad.urlSchemes;
        const std::string screen = "SettingLayer_" + ad.urlSchemes;
        auto button = engine::MenuItemImage::create(ad.imagePaths.front(), ad.imagePaths.front(),
                                                    [link, screen](engine::MenuItem*) {
                                                        NativeLauncher::sendScreen(screen.c_str());
                                                        NativeLauncher::openAdUrl(link.c_str());
                                                    });
        button->setAnchorPoint({0.5f, 0});
        // Fitted before it is placed, because the height below is multiplied by the button's
        // scale.
        LumoAdSlots::fit(*button, LumoAdSlots::SETTING_AD);
        const int place = static_cast<int>(i % 2);
        // The middle of the left or right half, in whole numbers: with box.x 300 and a width of
        // 570, f / 2 is 285 and f / 4 is 142, so the centres are 157 and 442.
        const float x = box.x - static_cast<float>(f / 2) + static_cast<float>(place * (f / 2)) +
                        static_cast<float>(f / 4);
        // The button's y is its lower edge, so its drawn height is taken off as well: 200 high at
        // 0.5 under a row at 300 gives 300 - 100 - 30 = 170, with its top 30 below the row.
        button->setPosition(x, soundRowY_ - button->getContentSize().height * button->getScaleY() - 30);
        windowparts::addMenu(dim, {button}, kTagHouseAdButton);
    }
}

void SettingLayer::nameWindow() {
    // One name window at a time; the tag is free again once enterName or the close button has
    // removed it.
    if (getChildByTag(kTagNameWindow)) return;
    auto entry = SmallLayer::create();
    if (!entry) return;
    const auto origin = engine::Director::instance().getVisibleOrigin();
    const auto visible = engine::Director::instance().getVisibleSize();
    entry->setPosition(origin);
    addChild(entry, kTagNameWindow, kTagNameWindow);
    auto* win = entry.get();

    // Its own tags, and 20 points above the middle: it sits on top of the settings' frame.
    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize({530, 500});
    frame->setPosition(visible.width * 0.5f, visible.height * 0.5f + 20);
    win->addChild(frame, kTagNameWindowFrame, kTagNameWindowFrame);
    const auto box = windowparts::frameBox(*frame);

    auto prompt = windowparts::inkLabel(Strings::get("name.prompt"), 34, 0);
    prompt->setAnchorPoint({0.5f, 0});
    prompt->setPosition(box.x, box.top() - prompt->getContentSize().height - 60);
    win->addChild(prompt, kTagNameWindowText, kTagNameWindowText);

    auto rule = engine::Sprite::create("line.png");
    rule->setAnchorPoint({0.5f, 0});
    rule->setPosition(prompt->getPositionX(), prompt->getPositionY() - rule->getContentSize().height + 15);
    win->addChild(rule, kTagNameWindowRule, kTagNameWindowRule);

    // The field's picture is 80 x 80 with a 60 x 60 middle that stretches.
    const engine::Size fieldSize(260, 80);
    auto field = engine::EditBox::create(
        fieldSize, engine::NineSliceSprite::createWithCapRect("name_window.png", engine::Rect(10, 10, 60, 60)));
    field->setFont(style::kFont, 50);
    field->setFontColor(engine::Color4B(0, 0, 0, 255));
    field->setMaxLength(kNameMaxLength);
    // The placeholder is the name enterName stores for an empty field, so the player sees what
    // leaving it empty will give.
    field->setPlaceHolder(kDefaultName);
    field->setPlaceholderFontColor(style::kInk);
    field->setText(audioManager_->getFormName());
    field->setDelegate(this);
    field->setAnchorPoint({0.5f, 0});
    field->setPosition(rule->getPositionX(), rule->getPositionY() - fieldSize.height - 30);
    win->addChild(field, kTagNameWindowText, kTagNameWindowText);

    // The number comes from the constant that limits the field, so hint and limit cannot drift
    // apart.
    auto note = windowparts::inkLabel(Strings::format("setting.name.limit", {{"n", std::to_string(kNameMaxLength)}}),
                                      34, 0);
    note->setAnchorPoint({0.5f, 0});
    note->setPosition(field->getPositionX(), field->getPositionY() - note->getContentSize().height - 10);
    win->addChild(note, kTagNameWindowText, kTagNameWindowText);

    auto enter = makeMenuButton("b_enter01.png", [this](engine::MenuItem*) { enterName(); });
    enter->setAnchorPoint({0.5f, 1});
    enter->setPosition(note->getPositionX(), note->getPositionY() - 30);
    windowparts::addMenu(win, {enter}, kTagNameWindowEnter);

    auto close = makeMenuButton("return.png", [this](engine::MenuItem*) {
        audioManager_->playSound("se/click2.mp3");
        removeChildByTag(kTagNameWindow);
    });
    close->setPosition(box.right() - 20, box.top() - 20);
    windowparts::addMenu(win, {close}, kTagNameWindowClose);
}

void SettingLayer::enterName() {
    auto* entry = getChildByTag(kTagNameWindow);
    engine::EditBox* field = nullptr;
    // The field is looked for by type, because its tag is shared with the prompt and the note. It
    // has to remain a direct child of the name window, as deeper levels are not searched.
    if (entry)
        for (const auto& child : entry->getChildren())
            if (auto* box = dynamic_cast<engine::EditBox*>(child.get())) field = box;
    if (!field) return;
    std::string name = field->getText();
    if (name.empty()) name = kDefaultName;
    audioManager_->playSound("se/save.mp3");
    audioManager_->setFormName(name);
    // Both are optional: nameLabel_ is tested for null, and an empty std::function would throw
    // when called.
    if (nameLabel_) nameLabel_->setString(name);
    if (owner_.setSettingName) owner_.setSettingName(name);
    removeChildByTag(kTagNameWindow);
}
