/*
 * Carries a save between devices as text. Export writes the running game out, waits for the write,
 * reads the save back, encodes it and hands the code to the clipboard and the screen. Both imports
 * end in offerImport, which checks the text, keeps it in pendingSave_ and asks the player;
 * confirmImport then installs that text, or the No button drops it. init must have succeeded
 * before any message is shown, because say and showCode use its labels without testing them.
 */
#include "game/stage/SaveTransferWindow.h"

#include "engine/base/Clock.h"
#include "engine/base/LocalTime.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/app/Screens.h"
#include "game/Tags.h"
#include "game/state/DataManager.h"
#include "game/state/SaveCode.h"
#include "game/state/SaveImport.h"
#include "game/text/Strings.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"
#include "game/ui/WindowParts.h"

using namespace Config;

namespace {

constexpr float kFrameWidth = 580, kFrameHeight = 1000;
// 490 wide, which leaves 45 points on either side of text centred in the frame.
constexpr float kTextWidth = kFrameWidth - 90;

std::string refusalText(SaveCode::Refusal refusal) {
    switch (refusal) {
        case SaveCode::Refusal::None: return "";
        case SaveCode::Refusal::Empty: return Strings::get("transfer.refused.empty");
        case SaveCode::Refusal::TooLong: return Strings::get("transfer.refused.long");
        case SaveCode::Refusal::NotACode: return Strings::get("transfer.refused.notcode");
        case SaveCode::Refusal::OtherVersion: return Strings::get("transfer.refused.version");
        case SaveCode::Refusal::Checksum: return Strings::get("transfer.refused.checksum");
        case SaveCode::Refusal::Damaged: return Strings::get("transfer.refused.damaged");
    }
    return "";
}

// The two outcomes for unsuitable contents share one text. offerImport passes NotAGameSave itself
// when its own checks fail.
std::string importFailureText(SaveImport::Outcome outcome) {
    switch (outcome) {
        case SaveImport::Outcome::Installed: return "";
        case SaveImport::Outcome::NotAPropertyList:
        case SaveImport::Outcome::NotAGameSave: return Strings::get("transfer.refused.notsave");
        case SaveImport::Outcome::BackupFailed: return Strings::get("transfer.refused.backup");
        case SaveImport::Outcome::WriteFailed: return Strings::get("transfer.refused.write");
    }
    return "";
}

// The code in lines of whole groups, so that it wraps between groups, never inside one.
std::string codeLines(const std::string& code) {
    constexpr std::size_t kGroupsPerLine = 6;
    std::string out;
    std::size_t groups = 0, start = 0;
    // For "AB-CD" the first pass takes AB and moves start from 0 to 3; the second finds no dash,
    // takes CD and sets start to 6, past the end.
    while (start < code.size()) {
        auto dash = code.find('-', start);
        if (dash == std::string::npos) dash = code.size();
        // The separator goes in front of a group, so none is left at the end. The dashes
        // themselves are dropped: 14 groups become lines of 6, 6 and 2, with the breaks written at
        // groups == 6 and 12.
        if (groups > 0) out += groups % kGroupsPerLine == 0 ? "\n" : " ";
        out += code.substr(start, dash - start);
        ++groups;
        start = dash + 1;
    }
    return out;
}

// Makes a plaque button with a caption on both of its pictures, as a label can hang under one
// parent and either picture may be the one shown. The font size is divided by the scale because
// the whole item is scaled afterwards: 38 / 0.8 = 47.5, drawn at 0.8 as 38 again. The scale must
// therefore not be zero.
std::shared_ptr<engine::MenuItemSprite> textButton(const std::string& text, int tag, engine::MenuItem::Callback onTap,
                                                   float scale = 0.8f, float captionSize = 38) {
    auto item = makeMenuButton("b_choices.png", std::move(onTap));
    for (auto* image : {item->getNormalImage(), item->getSelectedImage()}) {
        if (!image) continue;
        auto caption = engine::Label::createWithTTF(text, style::kFont, captionSize / scale);
        caption->setTextColor(style::kHeading);  // the plaque's tan takes the darker ink
        const auto size = image->getContentSize();
        caption->setPosition(size.width / 2, size.height / 2 - 6);
        image->addChild(caption, kTagWindowLabel, kTagWindowLabel);
    }
    item->setScale(scale);
    item->setTag(tag);
    return item;
}

}  // namespace

std::shared_ptr<SaveTransferWindow> SaveTransferWindow::create() { return engine::make<SaveTransferWindow>(); }

// The closure holds a bare pointer to `parent`, so the parent has to live as long as the button.
// SettingLayer meets this by hanging the button inside itself.
std::shared_ptr<engine::MenuItem> SaveTransferWindow::makeOpenButton(engine::Node* parent) {
    auto button = textButton(
        Strings::get("transfer.button"), kTagTransferButton,
        [parent](engine::MenuItem*) {
            if (parent->getChildByTag(kTagTransferWindow)) return;
            AudioManager::getInstance()->playSound("se/click.mp3");
            if (auto window = create()) parent->addChild(window, kTagTransferWindow, kTagTransferWindow);
        },
        0.45f, style::kSizeSmall + 6);
    return button;
}

// Lays the window out from top to bottom. Parts are placed from the measured height of the one
// above, so the order of the blocks matters.
bool SaveTransferWindow::init() {
    if (!engine::Layer::init()) return false;
    auto& director = engine::Director::instance();
    const auto visible = director.getVisibleSize();
    setContentSize(visible);
    setPosition(director.getVisibleOrigin());
    auto dimmer = SmallLayer::create();
    if (!dimmer) return false;
    addChild(dimmer, kTagWindow, kTagWindow);
    auto* win = dimmer.get();

    auto* frame = windowparts::addFrame(win, kFrameWidth, kFrameHeight);
    const auto box = windowparts::frameBox(*frame);
    auto title = windowparts::inkLabel(Strings::get("transfer.title"), style::kSizeTitle, 0);
    title->setPosition(box.x, box.top() - 60);
    win->addChild(title, kTagWindowLabel, kTagWindowLabel);
    auto note = windowparts::inkLabel(Strings::get("transfer.note"), style::kSizeNote, kTextWidth);
    note->setPosition(box.x, title->getPositionY() - title->getContentSize().height - 20);
    win->addChild(note, kTagWindowLabel, kTagWindowLabel);

    std::vector<std::shared_ptr<engine::MenuItem>> buttons = {
        textButton(Strings::get("transfer.export"), kTagTransferExport, [this](engine::MenuItem*) { exportCode(); }),
        textButton(Strings::get("transfer.import.clipboard"), kTagTransferImport,
                   [this](engine::MenuItem*) { importFromClipboard(); }),
    };
    auto* host = NativeLauncher::getHost();
    // Choosing a file needs the host's help, so this button appears under the same condition as
    // exportCode's offer of a file.
    if (host && host->canOfferFiles()) {
        buttons.push_back(textButton(Strings::get("transfer.import.file"), kTagTransferChooseFile,
                                     [this](engine::MenuItem*) { importFromFile(); }));
    }
    // y is the upper edge of the next button, hence the anchor at the top middle. getContentSize
    // does not include the scale, so the step multiplies by it: a picture 100 high at 0.8 takes 80
    // + 10 = 90 points.
    float y = note->getPositionY() - note->getContentSize().height - 20;
    for (const auto& button : buttons) {
        button->setAnchorPoint({0.5f, 1});
        button->setPosition(box.x, y);
        y -= button->getContentSize().height * button->getScale() + 10;
    }
    windowparts::addMenu(win, buttons, kTagTransferMenu);

    auto message = windowparts::inkLabel("", style::kSizeNote, kTextWidth);
    message->setTextColor(style::kHeading);
    message->setPosition(box.x, y - 10);
    win->addChild(message, kTagTransferMessage, kTagTransferMessage);
    message_ = message.get();
    bottomY_ = y - 10;

    auto code = windowparts::inkLabel("", style::kSizeSmall, kTextWidth);
    code->setTextColor(style::kHeading);
    win->addChild(code, kTagTransferCode, kTagTransferCode);
    code_ = code.get();

    windowparts::addCloseButton(win, frame, [this] {
        AudioManager::getInstance()->playSound("se/click2.mp3");
        removeFromParent();
    });
    return true;
}

// The text is set before the code is placed, since a message that wraps to more lines is taller:
// at y 300 with a height of 60 the code goes to 300 - 60 - 16 = 224.
void SaveTransferWindow::say(const std::string& text) {
    message_->setString(text);
    code_->setPosition(message_->getPositionX(), message_->getPositionY() - message_->getContentSize().height - 16);
}

void SaveTransferWindow::showCode(const std::string& code) {
    code_->setString(code.empty() ? "" : codeLines(code));
    code_->setPosition(message_->getPositionX(), message_->getPositionY() - message_->getContentSize().height - 16);
}

// The old code leaves the screen first, so that an export that stops early does not show it beside
// a refusal. The tutorial check comes before the save, and the code is made from what was read
// back, not from memory.
void SaveTransferWindow::exportCode() {
    AudioManager::getInstance()->playSound("se/click.mp3");
    auto* data = DataManager::getInstance();
    showCode("");
    if (!data->isTutorialDone() || data->getOpFlg() == 0) {
        say(Strings::get("transfer.export.tutorial"));
        return;
    }
    data->save();  // the code holds the progress of this very moment
    // Without the wait, currentSave could read the file before the new progress has reached it.
    data->waitForSaves();
    std::string why;
    const std::string save = SaveImport::currentSave(why);
    if (save.empty()) {
        engine::logWarn("transfer code: the save %s", why.c_str());
        say(Strings::get("transfer.export.unreadable"));
        return;
    }
    const std::string code = SaveCode::encode(save);
    // A failed copy does not stop the export: the code is still offered as a file where possible
    // and shown, and the message tells the player which case it is.
    const bool copied = engine::clipboard::setText(code);
    if (auto* host = NativeLauncher::getHost(); host && host->canOfferFiles())
        host->offerFile(CODE_FILE_NAME, code + "\n");
    say(Strings::get(copied ? "transfer.export.copied" : "transfer.export.uncopied"));
    showCode(code);
}

void SaveTransferWindow::importFromClipboard() {
    AudioManager::getInstance()->playSound("se/click.mp3");
    std::weak_ptr<engine::Node> alive = shared_from_this();
    engine::clipboard::requestText([this, alive](std::optional<std::string> text) {
        if (alive.expired()) return;  // the window was closed before the browser answered
        // A clipboard without text goes on as an empty one, so offerImport deals with it; a
        // cancelled file choice below ends without a message.
        offerImport(text.value_or(""));
    });
}

void SaveTransferWindow::importFromFile() {
    AudioManager::getInstance()->playSound("se/click.mp3");
    auto* host = NativeLauncher::getHost();
    if (!host) return;
    std::weak_ptr<engine::Node> alive = shared_from_this();
    host->chooseFile(SaveCode::kMaxCodeLength, [this, alive](std::optional<std::string> text) {
        if (alive.expired() || !text) return;  // closed, or no file chosen
        offerImport(*text);
    });
}

// Checks in rising order of detail: does the text decode, does the result parse, is it a save of
// this game. pendingSave_ is emptied first and filled after the last check, so a refused text
// cannot be what confirmImport installs.
void SaveTransferWindow::offerImport(const std::string& text) {
    showCode("");
    pendingSave_.clear();
    const auto decoded = SaveCode::decode(text);
    if (decoded.refusal != SaveCode::Refusal::None) {
        say(refusalText(decoded.refusal) + Strings::get("transfer.unchanged"));
        return;
    }
    auto map = engine::FileUtils::parseValueMap(decoded.saveText);
    std::string why;
    if (!map || !DataManager::getInstance()->isGameSave(*map, why)) {
        say(importFailureText(SaveImport::Outcome::NotAGameSave) + Strings::get("transfer.unchanged"));
        return;
    }
    pendingSave_ = decoded.saveText;
    // The stored area is counted from zero: 4 is shown to the player as 5 areas.
    const int areas = engine::valueAt(*map, "_unlockArea").asInt() + 1;
    const auto savedAt = engine::valueAt(*map, "_endTime").asInt64();
    ask(Strings::format("transfer.question",
                        {{"points", DataManager::numberFormat(engine::valueAt(*map, "_point").asString())},
                         {"areas", std::to_string(areas)},
                         {"date", engine::localTimeText(savedAt, "%Y/%m/%d %H:%M")}}));
}

void SaveTransferWindow::ask(const std::string& question) {
    auto dimmer = SmallLayer::create();
    if (!dimmer) return;
    addChild(dimmer, kTagTransferConfirm, kTagTransferConfirm);
    auto* win = dimmer.get();
    auto* frame = windowparts::addFrame(win, kFrameWidth - 40, 460);
    const auto box = windowparts::frameBox(*frame);
    auto text = windowparts::inkLabel(question, style::kSizeNote, kTextWidth - 40);
    text->setPosition(box.x, box.top() - 60);
    win->addChild(text, kTagWindowLabel, kTagWindowLabel);
    // Yes makes no click sound: confirmImport plays the save sound once the import has succeeded.
    auto yes = makeMenuButton("images/b_yes.png", [this](engine::MenuItem*) { confirmImport(); });
    yes->setTag(kTagTransferYes);
    yes->setPosition(box.x - 120, box.bottom() + 90);
    auto no = makeMenuButton("images/b_no.png", [this](engine::MenuItem*) {
        AudioManager::getInstance()->playSound("se/click2.mp3");
        pendingSave_.clear();
        removeChildByTag(kTagTransferConfirm);
        say(Strings::get("transfer.unchanged"));
    });
    no->setTag(kTagTransferNo);
    no->setPosition(box.x + 120, box.bottom() + 90);
    windowparts::addMenu(win, {yes, no}, kTagWindowOk);
}

// The question is removed on every path. An empty pendingSave_ means no checked text is waiting,
// and nothing is installed.
void SaveTransferWindow::confirmImport() {
    removeChildByTag(kTagTransferConfirm);
    if (pendingSave_.empty()) return;
    // A save still on its way to the disk would land over the imported one.
    DataManager::getInstance()->waitForSaves();
    const auto result = SaveImport::install(pendingSave_, engine::Clock::now());
    // Cleared whether or not the install worked, so a second import has to pass offerImport again.
    pendingSave_.clear();
    if (!result.installed()) {
        engine::logWarn("transfer code: nothing imported: %s", result.detail.c_str());
        say(importFailureText(result.outcome) + Strings::get("transfer.unchanged"));
        return;
    }
    AudioManager::getInstance()->playSound("se/save.mp3");
    engine::log("transfer code: save imported%s%s", result.keptAs.empty() ? "" : "; the previous one is kept as ",
                result.keptAs.c_str());
    // What is in memory is the replaced game: read the imported save at once, so that nothing
    // saved before the loading screen writes the old progress over it. The loading screen
    // reads it again and credits the time away, as at every start.
    DataManager::getInstance()->load();
    if (auto loading = Screens::create(ScreenId::Loading)) engine::Director::instance().replaceScene(loading);
}
