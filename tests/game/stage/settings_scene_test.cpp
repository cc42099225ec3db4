// The settings window: the name and its entry window, the three switches, the house ads.
#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/housead/LumoAdManager.h"
#include "game/stage/SettingLayer.h"
#include "tests/game/play/PlayFixture.h"
#include "game/app/DisplaySettings.h"

using namespace playtest;
using namespace Config;
using engine::testing::stepFrames;
using engine::testing::stepSeconds;

namespace {

// Finds the parts of the settings window by tag, type and child order, taps them as a player
// would, and compares what is shown with what AudioManager, the display settings and the stage
// hold.
class SettingsTest : public PlayTest {
protected:
    SettingLayer* settings() const { return game()->getChildByTag<SettingLayer>(kTagSettingLayer); }
    // The window's contents hang from this node, which is a child of the settings layer. It
    // carries kTagWindow too, but is not the window a test would find directly under the game.
    engine::Node* dimmer() const { return settings()->getChildByTag(kTagWindow); }
    // The settings button on the stage, then the window's zoom.
    void openSettings() {
        auto* menu = stage()->getChildByTag(kTagSettingMenu);
        ASSERT_TRUE(engine::testing::tapNode(menu->getChildren().front().get()));
        ASSERT_NE(settings(), nullptr);
        // Taps and positions are only dependable once the zoom has ended.
        stepSeconds(0.3f);
    }
    // The two menus 100229: the name button's, then the switches'.
    std::vector<engine::Node*> menus() const {
        // Both menus have the same tag, so a lookup by tag would only ever give one. Their order
        // among the children decides: 0 is the name's, 1 the switches'. at() throws if one is
        // missing.
        std::vector<engine::Node*> found;
        for (const auto& child : dimmer()->getChildren())
            if (child->getTag() == kTagWindowOk) found.push_back(child.get());
        return found;
    }
    engine::MenuItem* nameButton() const {
        return static_cast<engine::MenuItem*>(menus().at(0)->getChildren().front().get());
    }
    // Row 3 is used as well: the switch for short numbers. Index 0 of a toggle means off and 1
    // means on.
    engine::MenuItemToggle* toggle(int row) const {  // 0 notifications, 1 music, 2 sound effects
        return static_cast<engine::MenuItemToggle*>(
            menus().at(1)->getChildren().at(static_cast<std::size_t>(row)).get());
    }
    engine::Label* nameLabel() const { return dimmer()->getChildByTag<engine::Label>(kTagWindowLabel); }
    engine::EditBox* nameField() const {
        // The entry window exists only while a name is being typed, so null also tells that it is
        // closed. The field is found by its type.
        auto* entry = settings()->getChildByTag(kTagNameWindow);
        if (!entry) return nullptr;
        for (const auto& child : entry->getChildren())
            if (auto* box = dynamic_cast<engine::EditBox*>(child.get())) return box;
        return nullptr;
    }
    void enterName(const std::string& typed) {
        ASSERT_TRUE(engine::testing::tapNode(nameButton()));
        ASSERT_NE(nameField(), nullptr);
        EXPECT_EQ(nameField()->getMaxLength(), 5);
        nameField()->setText(typed);
        auto* enter = settings()->getChildByTag(kTagNameWindow)->getChildByTag(kTagNameWindowEnter);
        // No frames are stepped after this tap, so the tests that call this also require that the
        // name is stored and shown at once.
        ASSERT_TRUE(engine::testing::tapNode(enter->getChildren().front().get()));
    }
    std::string plate() const {
        std::string text;
        // The plate is one label per tag, with the highest tag at the top. Counting down reads it
        // from top to bottom, and tags without a label are skipped.
        for (int tag = kTagNamePlateTop; tag >= kTagNamePlateBottom; --tag)
            if (auto* l = stage()->getChildByTag<engine::Label>(tag)) text += l->getString();
        return text;
    }
};

TEST_F(SettingsTest, ANewNameIsStoredShownAndWrittenOnTheGraveAtOnce) {
    finishTutorial();
    // Set before the scene starts, so that plate and window are both built with the old name and
    // the change can be seen.
    AudioManager::getInstance()->setFormName("小明");
    startScene();
    openSettings();
    EXPECT_EQ(nameLabel()->getString(), "小明");
    enterName("阿福");
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "阿福");
    EXPECT_EQ(nameLabel()->getString(), "阿福");
    // Read from the stage behind the open settings, which must follow without being built again.
    EXPECT_EQ(plate(), "阿福之墓");
    EXPECT_EQ(settings()->getChildByTag(kTagNameWindow), nullptr);
    EXPECT_TRUE(played("playEffect se/save.mp3"));
}

TEST_F(SettingsTest, AnEmptyNameStoresAndShowsMuming) {
    finishTutorial();
    startScene();
    openSettings();
    enterName("");
    // The substitute itself is stored, so it is not just a display for an empty name.
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "无名");
    EXPECT_EQ(nameLabel()->getString(), "无名");
    EXPECT_EQ(plate(), "无名之墓");
}

TEST_F(SettingsTest, TheNameWindowsCloseButtonKeepsTheOldName) {
    finishTutorial();
    AudioManager::getInstance()->setFormName("小明");
    startScene();
    openSettings();
    ASSERT_TRUE(engine::testing::tapNode(nameButton()));
    // Typed but not confirmed: closing must throw this text away.
    nameField()->setText("阿福");
    auto* close = settings()->getChildByTag(kTagNameWindow)->getChildByTag(kTagNameWindowClose);
    ASSERT_TRUE(engine::testing::tapNode(close->getChildren().front().get()));
    EXPECT_EQ(settings()->getChildByTag(kTagNameWindow), nullptr);
    EXPECT_EQ(AudioManager::getInstance()->getFormName(), "小明");
    EXPECT_EQ(plate(), "小明之墓");
}

TEST_F(SettingsTest, BeforeTheTutorialIsDoneTheNameButtonIsInertWhileTheSwitchesWork) {
    // A state in the middle of the tutorial, where finishTutorial() would have enabled the button.
    dm->setTutorialState(12);
    startScene();
    openSettings();
    auto* button = nameButton();
    EXPECT_FALSE(button->isEnabled());
    auto* picture = static_cast<engine::MenuItemSprite*>(button)->getNormalImage();
    EXPECT_EQ(picture->getColor(), engine::colors::kGray);
    // The result of the tap is ignored on purpose, as a disabled button may refuse it. What counts
    // is that no entry window opens.
    engine::testing::tapNode(button);
    EXPECT_EQ(settings()->getChildByTag(kTagNameWindow), nullptr);

    ASSERT_TRUE(engine::testing::tapNode(toggle(2)));
    EXPECT_EQ(AudioManager::getInstance()->getSe(), 0);
    EXPECT_EQ(toggle(2)->getSelectedIndex(), 0u);
}

TEST_F(SettingsTest, TheSwitchesShowTheStoredValuesAndStoreEachTap) {
    finishTutorial();
    auto* audio = AudioManager::getInstance();
    // Set apart from music and sound, which are both on here, so a first switch that showed one of
    // their values would be noticed.
    audio->setPush(0);
    startScene();
    openSettings();
    EXPECT_EQ(toggle(0)->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle(1)->getSelectedIndex(), 1u);
    EXPECT_EQ(toggle(2)->getSelectedIndex(), 1u);

    ASSERT_TRUE(engine::testing::tapNode(toggle(0)));
    EXPECT_EQ(audio->getPush(), 1);
    EXPECT_EQ(toggle(0)->getSelectedIndex(), 1u);
    // Reads the stored setting past the AudioManager. The default of -1 tells a value that was
    // never written from a stored 0 or 1.
    EXPECT_EQ(engine::Settings::instance().getInteger(AudioManager::kPushKey, -1), 1);
}

// Each switch starts from its own stored value: with the three values set apart, a switch
// that read another's value would show it.
TEST_F(SettingsTest, EachSwitchStartsFromItsOwnStoredValue) {
    finishTutorial();
    auto* audio = AudioManager::getInstance();
    struct Stored {
        int push, music, sound, numbers;
    };
    startScene();
    EXPECT_FALSE(displaysettings::shortNumbers());  // off until the player turns it on
    // One row would not do: push and sound are equal in the first two rows, and only the third and
    // fourth set them apart.
    for (const Stored c : {Stored{1, 0, 1, 0}, Stored{0, 1, 0, 1}, Stored{1, 1, 0, 1}, Stored{0, 0, 1, 0}}) {
        // Names the failing row by its four digits, such as 1010 for the first.
        SCOPED_TRACE(std::to_string(c.push) + std::to_string(c.music) + std::to_string(c.sound) +
                     std::to_string(c.numbers));
        audio->setPush(c.push);
        audio->setBgm(c.music);
        audio->setSe(c.sound);
        displaysettings::setShortNumbers(c.numbers != 0);
        openSettings();
        EXPECT_EQ(toggle(0)->getSelectedIndex(), static_cast<unsigned>(c.push));
        EXPECT_EQ(toggle(1)->getSelectedIndex(), static_cast<unsigned>(c.music));
        EXPECT_EQ(toggle(2)->getSelectedIndex(), static_cast<unsigned>(c.sound));
        EXPECT_EQ(toggle(3)->getSelectedIndex(), static_cast<unsigned>(c.numbers));
        ASSERT_TRUE(engine::testing::tapNode(toggle(3)));
        // The tap must turn the stored value round: a row that began with 0 now reads true, and
        // one with 1 reads false.
        EXPECT_EQ(displaysettings::shortNumbers(), c.numbers == 0);
        // The switches are set when the layer is built, so the old layer has to go before the next
        // row opens a new one.
        game()->removeChildByTag(kTagSettingLayer);
        stepFrames(1);
    }
}

TEST_F(SettingsTest, MusicOffAndOnStopsAndResumesTheTrackAndEndsWhereItBegan) {
    finishTutorial();
    startScene();
    auto* audio = AudioManager::getInstance();
    // There must be a current track, or switching the music back on would have nothing to resume.
    audio->playBgm("bgm/main.mp3");  // as the loading screen leaves it
    const int first = audio->getBgm();
    const std::string track = audio->getNowPlayBgm();
    openSettings();
    // Forgets the calls made so far, so the stop and play found below come from the two taps.
    engine::Audio::instance().clearCallLog();

    ASSERT_TRUE(engine::testing::tapNode(toggle(1)));
    EXPECT_EQ(audio->getBgm(), 0);
    EXPECT_TRUE(played("stopMusic"));
    ASSERT_TRUE(engine::testing::tapNode(toggle(1)));
    EXPECT_EQ(audio->getBgm(), first);
    EXPECT_TRUE(played("playMusic " + track));
    EXPECT_EQ(toggle(1)->getSelectedIndex(), 1u);
}

// The home-screen offer shows only where the browser makes one; it sits beside the transfer
// button, asks the browser once and goes.
TEST_F(SettingsTest, TheInstallButtonShowsOnlyWhereTheBrowserOffersIt) {
    finishTutorial();
    startScene();
    openSettings();
    EXPECT_EQ(dimmer()->getChildByTag(kTagInstallButton), nullptr);
    auto* transfer = dimmer()->getChildByTag(kTagTransferButton)->getChildren().front().get();
    // Alone, the transfer button stands at 320, the middle of the 640 wide layout.
    EXPECT_FLOAT_EQ(transfer->getPositionX(), 320);
    // The offer is read when the window is built, so the layer is removed and opened again after
    // the host's answer changes.
    settings()->removeFromParent();

    host->installOffered = true;
    openSettings();
    auto* menu = dimmer()->getChildByTag(kTagInstallButton);
    ASSERT_NE(menu, nullptr);
    auto* install = static_cast<engine::MenuItem*>(menu->getChildren().front().get());
    // The earlier pointer belonged to the removed layer and must be fetched again.
    transfer = dimmer()->getChildByTag(kTagTransferButton)->getChildren().front().get();
    EXPECT_LT(transfer->getBoundingBox().getMaxX(), install->getBoundingBox().getMinX());
    // Two places with a sum of 640 lie equally far from 320; 200 and 440 would be such a pair.
    EXPECT_NEAR(transfer->getPositionX() + install->getPositionX(), 640, 0.01f);  // a pair centred
    ASSERT_TRUE(engine::testing::tapNode(install));
    EXPECT_TRUE(host->called("offerInstall"));
    // Once asked, the button is hidden but remains in its menu, so the pointer still holds.
    EXPECT_FALSE(install->isVisible());
}

TEST_F(SettingsTest, TheCloseButtonLeavesAnEmptySettingsLayer) {
    finishTutorial();
    startScene();
    openSettings();
    auto* close = dimmer()->getChildByTag(kTagWindowClose);
    ASSERT_TRUE(engine::testing::tapNode(close->getChildren().front().get()));
    stepSeconds(0.3f);
    // Closing removes the layer's contents but not the layer, so settings() being set does not
    // mean that the window is open.
    ASSERT_NE(settings(), nullptr);
    EXPECT_TRUE(settings()->getChildren().empty());
}

TEST_F(SettingsTest, HouseAdsTakeTwoPlacesAndAThirdLandsOnTheFirst) {
    finishTutorial();
    startScene();
    openSettings();
    std::vector<LumoAd> ads;
    for (const char* id : {"org.example.one", "org.example.two", "org.example.three"}) {
        LumoAd ad;
        ad.urlSchemes = id;
        const std::string picture = dir.file(std::string(id) + ".png");
        // An ad is only shown if its picture is on disk, so each one gets a real file.
        ASSERT_TRUE(engine::Image(250, 150).savePNG(picture));
        ad.imagePaths = {picture};
        ads.push_back(ad);
    }
    settings()->showLumoAds(ads);
    std::vector<engine::Node*> buttons;
    for (const auto& child : dimmer()->getChildren())
        if (child->getTag() == kTagHouseAdButton) buttons.push_back(child->getChildren().front().get());
    ASSERT_EQ(buttons.size(), 3u);
    // There are two places and the index wraps round: the third ad gets the first one's position,
    // but all three buttons exist.
    EXPECT_EQ(buttons[2]->getPosition(), buttons[0]->getPosition());
    // In whole numbers 570 / 4 is 142, so the first button stands at 35 + 142 = 177 and the second
    // 285 further right, at 462.
    EXPECT_FLOAT_EQ(buttons[0]->getPositionX(), 320 - 285 + 142);  // F = 570: F / 4 into the left half
    EXPECT_FLOAT_EQ(buttons[1]->getPositionX(), 320 - 285 + 285 + 142);
    EXPECT_FLOAT_EQ(buttons[0]->getPositionY(), buttons[1]->getPositionY());

    // The second button is the one tapped, because the third lies over the first and could take
    // its tap.
    ASSERT_TRUE(engine::testing::tapNode(buttons[1]));
    EXPECT_TRUE(host->called("sendView SettingLayer_org.example.two"));
    EXPECT_TRUE(host->called("openUrl market://details?id=org.example.two"));
}

// The catalogue checks the first ad's picture only: an ad whose picture is not on disk is left
// out rather than drawn as a missing picture.
TEST_F(SettingsTest, AnAdWhosePictureIsMissingIsLeftOut) {
    finishTutorial();
    startScene();
    openSettings();
    LumoAd present;
    present.urlSchemes = "org.example.one";
    present.imagePaths = {dir.file("one.png")};
    ASSERT_TRUE(engine::Image(250, 150).savePNG(present.imagePaths[0]));
    LumoAd missing;
    missing.urlSchemes = "org.example.two";
    // This file is never written, whereas the picture of the other ad is saved above.
    missing.imagePaths = {dir.file("housead/two.png")};
    settings()->showLumoAds({present, missing});
    int buttons = 0;
    // Each comparison adds 1 or 0, so the sum is the number of ad buttons.
    for (const auto& child : dimmer()->getChildren()) buttons += child->getTag() == kTagHouseAdButton;
    EXPECT_EQ(buttons, 1);
    // The picture must not even be asked for: a failed load would be listed here.
    EXPECT_TRUE(engine::missingAssets().empty());
}

}  // namespace
