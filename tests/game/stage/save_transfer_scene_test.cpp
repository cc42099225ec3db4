// The settings' "转移存档": a save exported as a code on one device comes back whole on another
// (points, areas and story), the time away counted from its own time; a refused code says why
// and changes nothing.
#include <filesystem>
#include <random>

#include "engine/platform/Clipboard.h"
#include "engine/scene/Label.h"
#include "game/app/LoadingScene.h"
#include "game/stage/SaveTransferWindow.h"
#include "game/stage/SettingLayer.h"
#include "game/state/SaveCode.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;
using testsupport::readFile;

namespace {

// Plays two devices in one process: the other device's save is written, read as text and its state
// dropped, then a beginner takes over the same directory. Imports are judged by data.plist, the
// backups directory and the data manager.
class SaveTransferWindowTest : public PlayTest {
protected:
    // The player of the other device: further on, with a story read; their save's text.
    std::string otherDevicesSave() {
        // Must run before startAsBeginner(), because it resets the data manager and would wipe the
        // beginner's state.
        finishTutorial();
        dm->addCurrentPoint(123456);
        dm->setAreaUnlock(1);
        // The count starts at 1, so four additions make the 5 that the import test expects.
        for (int i = 0; i < 4; ++i) dm->addAreaNum(1);
        dm->setStoryDate(3);
        dm->save();
        // The save may still be being written when save() returns; reading the file before this
        // wait could give old or missing text.
        dm->waitForSaves();
        const std::string save = readFile(dir.file("data.plist"));
        DataManager::resetForTesting();
        // Clears copies made by these saves, so that a before-import copy found later comes from
        // the import. The file data.plist itself stays until the beginner's save replaces it.
        std::filesystem::remove_all(dir.path() / "backups");
        return save;
    }
    // This device's player, a beginner, on the play screen.
    void startAsBeginner() {
        // Saves before the scene starts, so the tests have a finished file to compare with
        // afterwards.
        finishTutorial();
        dm->addCurrentPoint(50);
        dm->save();
        dm->waitForSaves();
        startScene();
    }

    SettingLayer* settings() const { return game()->getChildByTag<SettingLayer>(kTagSettingLayer); }
    // Null when the settings or the transfer window are closed. transferPart() and message() do
    // not check for this and need both open.
    engine::Node* transfer() const { return settings() ? settings()->getChildByTag(kTagTransferWindow) : nullptr; }
    engine::Node* transferPart(int tag) const { return transfer()->getChildByTag(kTagWindow)->getChildByTag(tag); }
    std::string message() const { return static_cast<engine::Label*>(transferPart(kTagTransferMessage))->getString(); }
    void tapTransferButton(int tag) {
        ASSERT_TRUE(engine::testing::tapNode(transferPart(kTagTransferMenu)->getChildByTag(tag)));
        stepFrames(1);
    }
    void openTransfer() {
        auto* menu = stage()->getChildByTag(kTagSettingMenu);
        ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().front().get()));
        stepSeconds(0.3f);
        // The menu and the item in it carry the same tag, hence the second lookup by
        // kTagTransferButton for the tap.
        auto* button = settings()->getChildByTag(kTagWindow)->getChildByTag(kTagTransferButton);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(engine::testing::tapNode(button->getChildByTag(kTagTransferButton)));
        stepFrames(1);
        ASSERT_NE(transfer(), nullptr);
    }
    std::optional<std::string> clipboard() const {
        // Relies on the callback running before requestText returns, as it writes into this local
        // by reference. An empty optional means that no text was handed over.
        std::optional<std::string> text;
        engine::clipboard::requestText([&](std::optional<std::string> got) { text = std::move(got); });
        return text;
    }
    bool anyBeforeImportCopy() const {
        // With the error code, a missing backups directory gives an empty loop and the answer
        // false, where the plain iterator would throw.
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "backups", ec))
            if (entry.path().filename().string().rfind("before-import-", 0) == 0) return true;
        return false;
    }
};

TEST_F(SaveTransferWindowTest, ExportCopiesTheCodeAndShowsItToCopyByHand) {
    startAsBeginner();
    openTransfer();
    tapTransferButton(kTagTransferExport);
    const auto code = clipboard();
    ASSERT_TRUE(code);
    EXPECT_EQ(code->rfind("TV1-", 0), 0u);
    // The code as shown, groups in lines, is the same code.
    const auto shown = static_cast<engine::Label*>(transferPart(kTagTransferCode))->getString();
    // Decoding must ignore the line breaks and groups put in for display, and give back the file's
    // text byte for byte.
    EXPECT_EQ(SaveCode::decode(shown).saveText, readFile(dir.file("data.plist")));
    EXPECT_NE(message().find("已复制到剪贴板"), std::string::npos) << message();
}

TEST_F(SaveTransferWindowTest, AnImportedCodeReplacesTheGameAfterTheQuestionAndCreditsItsTimeAway) {
    const std::string theirs = otherDevicesSave();
    startAsBeginner();
    const std::string mine = readFile(dir.file("data.plist"));
    // The clock moves on after both saves are written. The hour counts from the time inside the
    // save's text, so it does not matter that encode() runs only now.
    engine::Clock::advance(3600);  // the code was made an hour ago
    engine::clipboard::setText(SaveCode::encode(theirs));
    openTransfer();
    tapTransferButton(kTagTransferImport);

    auto* question = transfer()->getChildByTag(kTagTransferConfirm);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(readFile(dir.file("data.plist")), mine) << "nothing changes before the player agrees";
    // All labels are joined, so the checks do not depend on which label holds which fact.
    std::string asked;
    for (const auto& child : question->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) asked += label->getString();
    // The start of 123,456 with its thousands separator; the digits after the comma are left open.
    EXPECT_NE(asked.find("德：123,"), std::string::npos) << asked;
    // The highest unlocked area is 1 and areas count from 0, which makes two open areas.
    EXPECT_NE(asked.find("已开放地区：2个"), std::string::npos) << asked;

    auto* yes = question->getChildByTag(kTagWindowOk)->getChildByTag(kTagTransferYes);
    ASSERT_TRUE(engine::testing::tapNode(yes));
    stepFrames(2);
    EXPECT_TRUE(anyBeforeImportCopy()) << "the replaced save is kept";
    auto* running = engine::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    bool loading = false;
    // The loading screen is a child of the running scene and not the scene itself, so the children
    // are searched by type.
    for (const auto& child : running->getChildren()) loading = loading || dynamic_cast<LoadingScene*>(child.get());
    EXPECT_TRUE(loading) << "the game starts again from its loading screen";

    stepSeconds(1);
    EXPECT_EQ(dm->getUnlockArea(), 1);
    EXPECT_EQ(dm->getAreaNum(1), 5);
    EXPECT_NE(dm->getStory(3), 0);
    // The hour since the code's save earned at 40 %, on top of its 123,456 (the beginner's 50 are gone).
    const auto expectedGain = static_cast<unsigned long long>(dm->getAreaTotalPoint() * 3600 * 0.4);
    // One point either way allows for rounding. With an area total of 10, for example, the gain is
    // 10 * 3600 * 0.4 = 14400, and 137855 to 137857 would pass.
    EXPECT_GE(dm->getCurrentPoint(), 123456 + expectedGain - 1);
    EXPECT_LE(dm->getCurrentPoint(), 123456 + expectedGain + 1);
}

TEST_F(SaveTransferWindowTest, ARefusedCodeSaysWhyAndChangesNothing) {
    const std::string theirs = otherDevicesSave();
    startAsBeginner();
    const std::string mine = readFile(dir.file("data.plist"));
    const unsigned long long points = dm->getCurrentPoint();
    const std::string code = SaveCode::encode(theirs);
    std::string oneChanged = code;
    // Position 40 lies well behind the prefix. Choosing B when an A stands there guarantees that
    // the character really changes.
    oneChanged[40] = oneChanged[40] == 'A' ? 'B' : 'A';
    std::string otherVersion = code;
    // Turns the prefix TV1- into TV7- and leaves the rest of the code intact.
    otherVersion[2] = '7';
    // A fixed seed gives the same megabyte of noise on every run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string noise(1 << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());

    // Each row is refused for a different reason. The last is a correctly encoded code around a
    // text that is no save, so the refusal must come from looking at the content.
    const struct {
        const char* what;
        std::string text;
        const char* says;
    } cases[] = {
        {"one character changed", oneChanged, "不完整或有错字"},
        {"another version", otherVersion, "另一个版本"},
        {"empty", "", "没有找到转移代码"},
        {"1 MB of noise", noise, "太长"},
        {"not a save", SaveCode::encode("<plist><dict/></plist>"), "没有本游戏的完整存档"},
    };
    // One window serves all the cases, so each refusal must also replace the message left by the
    // one before.
    openTransfer();
    for (const auto& each : cases) {
        engine::clipboard::setText(each.text);
        tapTransferButton(kTagTransferImport);
        EXPECT_NE(message().find(each.says), std::string::npos) << each.what << ": " << message();
        EXPECT_NE(message().find("当前进度没有任何改变"), std::string::npos) << each.what;
        EXPECT_EQ(transfer()->getChildByTag(kTagTransferConfirm), nullptr) << each.what;
        EXPECT_EQ(readFile(dir.file("data.plist")), mine) << each.what;
        EXPECT_FALSE(anyBeforeImportCopy()) << each.what;
        EXPECT_EQ(dm->getCurrentPoint(), points) << each.what;
    }
}

TEST_F(SaveTransferWindowTest, ABeginnerStillInTheTutorialIsToldToFinishItFirst) {
    startScene();  // a new player: the tutorial runs, nothing is saved yet
    // The window is added straight to the game and exportCode() is called directly, without the
    // way through the settings.
    auto window = SaveTransferWindow::create();
    game()->addChild(window);
    window->exportCode();
    auto* label = window->getChildByTag(kTagWindow)->getChildByTag<engine::Label>(kTagTransferMessage);
    EXPECT_NE(label->getString().find("新手教程结束后"), std::string::npos) << label->getString();
    // No text and an empty text both count as nothing copied.
    EXPECT_EQ(clipboard().value_or(""), "");
}

}  // namespace
