// The reward video: the invitation to watch one, the SDK's report of how it ended, and the
// window that hands over the offering it earned (a fever fruit or a sotoba).
#include <string>

#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/Tags.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/stage/ItemRewardWindow.h"
#include "game/stage/MainLayer.h"
#include "game/state/DataManager.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"
#include "game/text/Strings.h"

using namespace Config;

namespace {
constexpr const char* kRewardWindowKey = "showMoveAdEndWindow";
// The two ids offerItem treats specially; other ids are used up there without a change to the
// stage.
constexpr int kFeverFruit = 2;
constexpr int kSotoba = 3;

const std::string& movieAppId() { return NativeLauncher::getServiceSettings().movieRewardAppId; }

// What the ancestor in the grave says to tempt its descendant, by the main level.
std::string invitationText(int mainLv) {
    // Each test relies on the ones before it: 0 or less groans, then come the pairs 1 to 2, 3 to 4
    // and 5 to 6, and from 7 on a line is drawn at random each time the window opens.
    if (mainLv <= 0) return Strings::get("movie.invite.groan");
    if (mainLv <= 2) return Strings::get("movie.invite.please");
    if (mainLv <= 4) return Strings::get("movie.invite.look");
    if (mainLv <= 6) return Strings::get("movie.invite.tempted");
    static const char* const kTexts[] = {
        "movie.invite.together",
        "movie.invite.tempted",
        "movie.invite.please",
        "movie.invite.look",
    };
    return Strings::get(engine::Random::pick(kTexts));
}
}  // namespace

// Turns shutterFlg off on opening, and each way out has to turn it on again: cancel and the close
// button do so themselves, while after the watch button it is left to the callbacks that report
// the video's end.
void MainLayer::showMoveAdWindow() {
    auto* window = windowparts::open(getParent());
    if (!window) return;
    shutterFlg = false;  // no worry event while the player decides or watches
    audioManager_->playSound("se/move.mp3");

    auto* frame = windowparts::addFrame(window, 570, 660);
    const auto framePos = frame->getPosition();
    const auto frameSize = frame->getContentSize();

    auto balloon = engine::Sprite::create("fukidashi01.png");
    const auto balloonSize = balloon->getContentSize();
    balloon->setPosition(framePos.x, framePos.y + frameSize.height * 0.5f - balloonSize.height * 0.5f - 40);
    window->addChild(balloon, kTagWindowMarker, kTagWindowMarker);

    auto words = windowparts::inkLabel(invitationText(dataManager_->getMainLv()), 24, 420);
    words->setAnchorPoint({0.5f, 0.5f});
    words->setPosition(balloon->getPosition());
    window->addChild(words, kTagWindowLabel, kTagWindowLabel);

    auto picture = engine::Sprite::create("popup_movie.png");
    const auto pictureSize = picture->getContentSize();
    // The added 60 tucks the top of the picture under the lower edge of the balloon's area.
    picture->setPosition(balloon->getPositionX(),
                         balloon->getPositionY() - balloonSize.height * 0.5f - pictureSize.height * 0.5f + 60);
    window->addChild(picture, kTagWindowPicture, kTagWindowPicture);

    auto caption = windowparts::inkLabel(Strings::get("movie.caption"), 26, 0);
    caption->setPosition(picture->getPositionX(), picture->getPositionY() - pictureSize.height * 0.5f);
    window->addChild(caption, kTagWindowLabel, kTagWindowLabel);

    auto cancel = makeMenuButton("b_cansel.png", [this, window](engine::MenuItem*) {
        shutterFlg = true;
        window->closeWindow("se/click.mp3");
    });
    cancel->setAnchorPoint({1.0f, 1.0f});
    cancel->setPosition(caption->getPositionX() - 10, caption->getPositionY() - caption->getContentSize().height - 5);
    // Everything is set before play is called. Were moviePlaying_ set afterwards, a failure
    // reported from within that call would be ignored by movieEndedWithoutReward, and the music
    // would stay paused.
    auto watch = makeMenuButton("b_watch.png", [this, window](engine::MenuItem* item) {
        item->setEnabled(false);
        audioManager_->playSound("se/save.mp3");
        audioManager_->pauseBgm();
        dataManager_->setAdMovieItemFlg(1);
        moviePlaying_ = true;
        Adfurikun::ADFMovieReward::play(movieAppId().c_str());
        // Comes last because the window holds the button whose callback is running; nothing after
        // it touches either.
        window->removeFromParent();
    });
    watch->setAnchorPoint({0.0f, 1.0f});
    watch->setPosition(caption->getPositionX() + 10, cancel->getPositionY());
    windowparts::addMenu(window, {cancel, watch}, kTagWindowPicture);

    windowparts::addCloseButton(window, frame, [this, window] {
        shutterFlg = true;
        window->closeWindow("se/click2.mp3");
    });
}

void MainLayer::prepareSuccess(const char*) {}

// Nothing to do at the start, since the watch button has already paused the music and set the
// flags.
void MainLayer::startPlaying(const char*, const char*) {}

// Clears moviePlaying_ first, so the close report that follows is ignored and can't undo the
// reward. The item is added and saved here, a second before its window appears, so the reward
// doesn't depend on that window being shown.
void MainLayer::finishedPlaying(const char*) {
    moviePlaying_ = false;
    audioManager_->resumeBgm();
    movieItemId = dataManager_->addMovieItem();
    dataManager_->save();
    shutterFlg = true;
    // One video per visit of the play screen: the button is gone until the stage is built again.
    if (auto* menu = getChildByTag(kTagMovieAdMenu)) {
        if (auto* button = menu->getChildByTag<engine::MenuItemSprite>(kTagMovieAdButton)) {
            button->setNormalImage(engine::Sprite::create("movie_ad.png"));
            button->setSelectedImage(engine::Sprite::create("movie_ad.png"));
        }
        menu->setVisible(false);
        menu->stopAllActions();
    }
    // Takes over from moviePlaying_, which keeps isVideoInFlight true during the second until the
    // window comes.
    rewardWindowDue_ = true;
    scheduleOnce([this](float elapsed) { showMoveAdEndWindow(elapsed); }, 1.0f, kRewardWindowKey);
}

// A failure and a close share one handler, and whichever comes first clears moviePlaying_, so a
// second report for the same video does nothing.
void MainLayer::failedPlaying(const char*) { movieEndedWithoutReward(); }

void MainLayer::adClose(const char*) { movieEndedWithoutReward(); }

void MainLayer::movieEndedWithoutReward() {
    // After a finished video the SDK still reports the close; that one changes nothing.
    if (!moviePlaying_) return;
    // Reverses the steps of the watch button and the invitation: the playing flag, the music, the
    // item flag and shutterFlg.
    moviePlaying_ = false;
    audioManager_->resumeBgm();
    dataManager_->setAdMovieItemFlg(0);
    shutterFlg = true;
}

void MainLayer::showMoveAdEndWindow(float) {
    rewardWindowDue_ = false;
    NativeLauncher::sendScreen("PlayMoveAdEnd");
    // The callback reads movieItemId when the player uses the item, not when the window is built,
    // so the member has to keep its value until then.
    showItemRewardWindow(getParent(),
                         {movieItemId, dataManager_->isFeverNow() != 0, true, [this] { offerItem(movieItemId); }});
    dataManager_->setAdMovieItemFlg(0);
}

void MainLayer::offerItem(int item) {
    audioManager_->playSound("se/save.mp3");
    // The sheets are held before the item is used, and so before the fever's background and shine
    // are put up below.
    if (item == kFeverFruit) holdFeverSheets();
    dataManager_->useItem(item);
    if (item == kSotoba) {
        showSotoba();
        return;
    }
    if (item != kFeverFruit) return;
    // The fever starts at once on the stage; its fruits follow on the next frame.
    auto* background = getChildByTag<engine::Sprite>(kTagStageBack);
    // The shine marks a fever already drawn on this background, so a second fruit is still used up
    // but doesn't add another shine.
    if (!background || background->getChildByTag(kTagFeverShine)) return;
    background->setSpriteFrame("scene_fever.jpg");
    // The sprite now shows the fever picture while its name keeps the grave's own back_image, so
    // the ordinary background can still be told from it.
    background->setName(engine::valueAt(graveRecord, "back_image").asString());
    addFeverShine(background, {getContentSize().width * 0.5f, getContentSize().height - 30});
}
