/*
 * Builds the play screen and drives it frame by frame. init stacks header, stage and footer, then
 * adds the keeper or the tutorial and at most one of the login bonus and pop-up windows. The
 * layers do not know each other: the footer reaches the stage, the tutorial and the badges through
 * callbacks that this scene supplies. update handles fever and automatic taps on each frame and
 * leaves prices, badges, windows, robber, worry event and video button to a pass about once a
 * second. The layer pointers are borrowed from the scene's children, so the stage must exist
 * before the footer brings its souls back.
 */
#include "game/play/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "engine/action/Action.h"
#include "engine/base/Check.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/app/AutoSave.h"
#include "game/app/NativeLauncher.h"
#include "game/play/FooterLayer.h"
#include "game/play/HakamoriSprite.h"
#include "game/play/HeaderLayer.h"
#include "game/ui/MenuButton.h"
#include "game/play/MobCharaSprite.h"
#include "game/play/RestoredSaveWindow.h"
#include "game/play/SpaceTapsFish.h"
#include "game/play/WelcomeBackWindow.h"
#include "game/records/ScenarioLayer.h"
#include "game/ui/SmallLayer.h"
#include "game/stage/MainLayer.h"
#include "game/stage/ShutterLayer.h"
#include "game/state/DataManager.h"
#include "game/state/Timers.h"
#include "game/state/LoginBonus.h"
#include "game/text/Strings.h"
#include "game/ui/Style.h"

using namespace Config;

namespace {
constexpr const char* kGameSheet = "images/game.plist";
constexpr const char* kGameTexture = "images/game.png";
constexpr float kExitQuestionHeight = 330;  // the quit question without a banner

// Asked by both constructor and destructor. If the answer turns true while a scene is alive, its
// destructor keeps the sheet and later scenes skip loading it.
bool gameSheetIsPinned() { return DataManager::getInstance()->getNowSceneTag() == kTagGame; }
}  // namespace

std::shared_ptr<engine::Scene> GameScene::createScene() {
    auto scene = engine::Scene::create();
    // If the layer cannot be built, the caller still gets a scene, only an empty one.
    if (auto layer = create()) scene->addChild(layer);
    return scene;
}

std::shared_ptr<GameScene> GameScene::create() { return engine::make<GameScene>(); }

GameScene::GameScene() {
    // Once the tutorial has finished, the game sheet stays loaded for the rest of the process.
    if (!gameSheetIsPinned())
        engine::Director::instance().spriteFrames().addSpriteFramesWithFile(kGameSheet, kGameTexture);
}

GameScene::~GameScene() {
    if (!gameSheetIsPinned()) {
        engine::Director::instance().spriteFrames().unloadSheet(kGameSheet);
    }
}

// The order matters: the footer sends souls to mainLayer_, and the hit box is measured from the
// stage and the scroll view.
bool GameScene::init() {
    if (!initWithColor(style::kPaper)) return false;
    initForVariables();
    showHeader();
    showMain();
    showFooterBtn();
    showAreaLayer();

    if (dataManager_->isTutorialDone()) {
        // Shown once the play screen is at rest, never over a window or the welcome back.
        interstitialDue_ = dataManager_->isFeverNow() == 0 && dataManager_->getAdInstNum() > 7;
        showBoudingBoxSprite(0);
        // Copied to a local so that the keeper's callback holds the stage itself and not this
        // scene; the keeper is a child of that stage.
        auto* stage = mainLayer_;
        HakamoriSprite::Owner keeperOwner{[stage](int item) { stage->showHakamoriBonusWindow(item); }};
        if (auto keeper = HakamoriSprite::create(mainLayer_, std::move(keeperOwner))) {
            keeper->setAnchorPoint({0, 0});
            // x is drawn before y: argument order is left to the compiler.
            const auto x = static_cast<float>(engine::Random::below(530));
            const auto y = static_cast<float>(engine::Random::below(250));
            keeper->setPosition(x, y);
            mainLayer_->addChild(keeper, kTagHakamori, kTagHakamori);
        }
    } else {
        // The tutorial's pictures have to be loaded before showTutorial uses them.
        engine::Director::instance().spriteFrames().addSpriteFramesWithFile("images/tutorial.plist",
                                                                            "images/tutorial.png");
        dataManager_->addCurrentPoint(15);
        showTutorial();
    }

    if (LoginBonus::getInstance()->isLoginBonus() && dataManager_->isTutorialDone()) {
        const int item = LoginBonus::getInstance()->addItem();
        // Saved before the window opens, so the item is kept even if the game is closed while the
        // window is up.
        dataManager_->save();
        showLoginBonusWindow(item);
    } else {
        showPopUpWindow();
    }
    if (dataManager_->takeRestoredFromBackup()) showRestoredSaveWindow(this, dataManager_->getEndTime());
    addChild(AutoSave::create());
    // The fish is looked up at each request instead of being stored, and a footer that failed to
    // build gives nullptr.
    addSpaceTapsFish(this, [this] { return footer_ ? footer_->getFish() : nullptr; });
    scheduleUpdate();
    return true;
}

void GameScene::initForVariables() {
    NativeLauncher::sendScreen("GameScene");
    auto& director = engine::Director::instance();
    visibleSize_ = director.getVisibleSize();
    origin_ = director.getVisibleOrigin();
    audioManager_ = AudioManager::getInstance();
    dataManager_ = DataManager::getInstance();
    areaOpenFlag = 0;
    scrollStartY = 0;
    tickTimer = 0;
    autoCollectTimer = 0;
    shutterTimer = 0;
    tutorialTouched = false;
    tutorialTextStep = -1;
    areaData = engine::FileUtils::instance().getValueVectorFromFile("area.plist");
    // The game keeps ten areas; catalogue rows past them would have no follower count.
    constexpr std::size_t kAreas = std::size(DataManager::AREA_UNLOCK_POINT);
    // Longer catalogues are cut to the size of AREA_UNLOCK_POINT, so an index into areaData is
    // also valid for that table.
    if (!ENGINE_CHECK(areaData.size() <= kAreas, "area.plist holds more areas than the game has"))
        areaData.resize(kAreas);

    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(key); };
    addKeyboardListener(keys);
}

void GameScene::showHeader() {
    auto header = HeaderLayer::create();
    if (!header) return;
    // Hangs from the top edge: with origin 0, a visible height of 1000 and a header of 120, y is
    // 880.
    header->setPosition(origin_.x, origin_.y + visibleSize_.height - header->getContentSize().height);
    header_ = header.get();
    addChild(header, kTagHeader, kTagHeader);
}

void GameScene::showMain() {
    auto main = engine::make<MainLayer>();
    if (!main) return;
    main->setPosition(origin_.x, origin_.y + visibleSize_.height - main->getContentSize().height);
    // A borrowed pointer that the footer's callbacks, update and the robber use; the scene's child
    // list keeps the stage alive.
    mainLayer_ = main.get();
    addChild(main, kTagMain, kTagMain);
}

void GameScene::showFooterBtn() {
    FooterLayer::Owner owner;
    // The callbacks read the members when called, not now, so they follow whatever the scene holds
    // at that moment.
    owner.stage = [this] { return mainLayer_; };
    owner.showFeverCutIn = [this] { showFeverCutIn(); };
    owner.newNotice = [this](Config::kTag tag) { newNotice(tag); };
    owner.showTutorial = [this] { showTutorial(); };
    auto footer = FooterLayer::create(std::move(owner));
    if (!footer) return;
    footer->showBtn(kTagGame);
    footer->setPosition(origin_);
    footer_ = footer.get();
    addChild(footer, kTagFooter, kTagFooter);
    // The souls still waiting for a collection walk in again.
    const int waiting = dataManager_->getCharaNum();
    // With 5 waiting, i runs from 1 to 4 and tags 68 to 71 are used; with 0 or 1 nothing walks in.
    // 67 + i equals the count's tag i + 47 moved up by one block of twenty.
    for (int i = 1; i < waiting; ++i) mainLayer_->charaMove(67 + i);
}

void GameScene::showShutter() {
    auto shutter = ShutterLayer::create();
    if (!shutter) return;
    addChild(shutter, kTagShutter, kTagShutter);
}

// Lays an invisible rectangle the size of the scroll view's content. The old box goes first, so a
// call with a new offset moves it instead of adding another.
void GameScene::showBoudingBoxSprite(int offset) {
    removeChildByTag(kTagHitBox);
    if (!areaScrollView_) return;
    const auto size = areaScrollView_->getContentSize();
    auto box = engine::Sprite::create();
    box->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    box->setOpacity(0);
    box->setAnchorPoint({0, 0});
    // The anchor is the lower left corner, so subtracting the height puts the top edge at the
    // stage's y plus the offset.
    box->setPosition(origin_.x, mainLayer_->getPositionY() + static_cast<float>(offset) - size.height);
    addChild(box, kTagHitBox, kTagHitBox);
}

// Keeps one robber on the stage at a time. isNew starts a fresh stay; false brings back one whose
// saved end time still lies ahead, without prolonging it.
void GameScene::showMobChara(bool isNew) {
    if (mainLayer_->getChildByTag(kTagMobChara)) return;
    audioManager_->playBgm("bgm/impediment.mp3");
    if (isNew) {
        dataManager_->setStayImpedimentTime(engine::Clock::now() + timers::kRobberStay);
        // Written at once, so a restarted game finds the end time and update can bring the robber
        // back.
        dataManager_->save();
    }
    auto robber = MobCharaSprite::create(mainLayer_, {this, [this] { showTutorial(); }});
    if (!robber) return;
    const auto stage = mainLayer_->getContentSize();
    // Starts beyond the right edge: half its own width is added to the stage's width.
    robber->setPosition(mainLayer_->getPositionX() + stage.width + robber->getContentSize().width * 0.5f,
                        stage.height * 2.0f / 3.0f);
    mainLayer_->addChild(robber, kTagMobChara, kTagMobChara);
    robber->anim();
}

void GameScene::strReplace(std::string& text, const std::string& from, const std::string& to) {
    engine::replaceAll(text, from, to);
}

void GameScene::update(float dt) {
    tickTimer += dt;
    autoCollectTimer += dt;
    shutterTimer += dt;
    auto* dm = dataManager_;
    // Read once, so all the branches of this frame agree on whether a fever runs.
    const bool fever = dm->isFeverNow() != 0;

    if (fever) {
        // These calls repeat on each frame of a fever, so both must accept being called when their
        // work is already done.
        mainLayer_->holdFeverSheets();
        mainLayer_->showFever();
        // Automatic taps come on every frame of the last 0.6 s of each second.
        if (tickTimer >= 0.4f && dm->getFeverArea() != 0) footer_->tapCollectCallback(nullptr, true);
    } else {
        auto* fruits = mainLayer_->getChildByTag(kTagFeverFruits);
        // The fruits run no action until the fever is torn down; then they fade for 6 s.
        if (fruits && fruits->getNumberOfRunningActions() == 0) {
            if (auto* back = mainLayer_->getChildByTag<engine::Sprite>(kTagStageBack)) {
                if (auto* shine = back->getChildByTag(kTagFeverShine)) {
                    shine->stopAllActions();
                    shine->setVisible(false);
                    back->removeChild(shine);
                }
                back->setSpriteFrame(back->getName());
            }
            mainLayer_->removeChildByTag(kTagFeverParticle);
            // Clears the drawn area and the collection count, so the next fever has to earn its
            // cut-in afresh.
            dm->setFeverArea(0);
            dm->setFeverCutIn(0);
            mainLayer_->releaseFeverSheets();
            // Starting this fade also marks the teardown as done: with an action running, the test
            // above fails on the following frames.
            fruits->runAction(engine::act::sequence({
                engine::act::tintTo(3.0f, engine::Color3B{130, 130, 130}),
                engine::act::fadeOut(3.0f),
                engine::act::removeSelf(),
            }));
        }
        if (autoCollectTimer >= timers::kAutoCollectSeconds && dm->isTutorialDone()) {
            footer_->tapCollectCallback(nullptr, true);
            // Drops the whole seconds and keeps the fraction. After a long fever a timer at 30.5
            // falls to 0.5 after one tap, so missed taps do not pile up.
            autoCollectTimer -= std::floor(autoCollectTimer);
        }
    }

    if (dm->isFlowerNow() != 0) mainLayer_->showMainFlower();
    else mainLayer_->removeChildByTag(kTagMainFlower);

    if (tickTimer < 1) return;

    // Once a second.
    // Prices turn affordable as virtue comes in.
    const int shownAreas = std::min(dm->getUnlockArea() + 2, static_cast<int>(areaData.size()));
    for (int i = 0; i < shownAreas; ++i) refreshAreaCell(i);
    if (dm->getSnsItemTimeFlg()) {
        // Cleared before the window opens, so the notice appears once for each time the flag is
        // set.
        dm->setSnsItemTimeFlg(false);
        mainLayer_->showSnsEndWindow();
    }
    if (dm->getNewNoticeFlg()) {
        newNotice(kTagSutra);
        dm->setNewNoticeFlg(false);
    }
    if (dm->getGuardItemFlg() < 1) mainLayer_->removeChildByTag(kTagGuardItem);
    else mainLayer_->showItem();
    if (dm->getGuardTimeItemFlg() < 1) mainLayer_->removeChildByTag(kTagGuardTimeItem);
    else mainLayer_->showTimeItem();

    // The worry event counts its two minutes of free play from the moment play became free.
    bool atRest = isAtRest();
    // The welcome back comes first, once every other window is closed; a video started from
    // the stage holds it until its reward window has come (the flag a killed game left in
    // its save does not).
    if (atRest && dm->getAwayReport().pending()) {
        showWelcomeBackWindow(this, dm->getAwayReport());
        // The report is cleared once its window has been built, or the welcome back would open
        // again at the next rest.
        dm->clearAwayReport();
        dm->setSleepPoint(0);
        // The window just opened ends the rest, which keeps the interstitial and the worry event
        // out of this pass.
        atRest = false;
    }
    // An open window restarts the wait, so the worry event needs an unbroken stretch of free play.
    if (!atRest) shutterTimer = 0;
    if (atRest && interstitialDue_ && dm->isFeverNow() == 0) {
        interstitialDue_ = false;
        // Starts the count of screen changes again that FooterLayer::goToScene raises.
        dm->setAdInstNum(0);
        NativeLauncher::showAdMobInter();
    }

    if (dm->isTutorialDone()) {
        const auto now = engine::Clock::now();
        auto* robber = mainLayer_->getChildByTag<MobCharaSprite>(kTagMobChara);
        // Without a due robber, or in a fever, this branch may bring back an unfinished stay or
        // start the worry event. A due robber outside a fever replaces one still present in two
        // passes: the old one leaves now, and the next pass finds the stage empty and calls
        // showMobChara(true) if one is still due.
        if (!dm->isImpediment() || fever) {
            if (!robber && now < dm->getStayImpedimentTime() && !fever) {
                // Also waits until no tap streak is running, so the shutter does not come down in
                // the middle of tapping.
                showMobChara(false);  // a robber whose stay has not ended comes back
            } else if (shutterTimer > timers::kWorryEventSeconds && atRest && !fever && footer_->getNowTapNum() < 1 &&
                       mainLayer_->getShutterFlg()) {
                showShutter();
                shutterTimer -= std::floor(shutterTimer);
            }
        } else if (robber) {
            robber->exitMobChara();
            mainLayer_->removeChildByTag(kTagMobChara);
        } else {
            showMobChara(true);
        }


        refreshMovieButton();
        // Asked about once a second; startMovieAdHint ignores the call while its bubble is already
        // moving.
        if (dm->getAdMovieTime() < now && MainLayer::isMovieRewardReady()) startMovieAdHint();
    }
    // Keeps the fraction so the rhythm does not drift: 1.02 becomes 0.02. A long frame that brings
    // 2.3 leaves 0.3 and runs the pass once, not twice.
    tickTimer -= std::floor(tickTimer);
}

// An empty wait text means the video is ready. Otherwise the button is greyed and a label above it
// shows the text, created on first need, updated when it changes and removed when the wait ends.
void GameScene::refreshMovieButton() {
    auto* menu = mainLayer_->getChildByTag(kTagMovieAdMenu);
    auto* button = menu ? menu->getChildByTag<engine::MenuItemSprite>(kTagMovieAdButton) : nullptr;
    if (!button) return;
    const std::string wait = MainLayer::movieRewardWait();
    // While its bubble plays the button shows its own "off" pictures.
    if (menu->getNumberOfRunningActions() == 0 || wait.empty()) showAsDisabled(*button, !wait.empty());
    // After this visit's video the menu is hidden and the picture beneath it is what the player sees.
    if (auto* picture = mainLayer_->getChildByTag<engine::Sprite>(kTagMovieAdPicture))
        showAsDisabled(*picture, !menu->isVisible());
    auto* label = mainLayer_->getChildByTag<engine::Label>(kTagMovieAdWait);
    if (wait.empty()) {
        if (label) mainLayer_->removeChild(label);
        return;
    }
    if (!label) {
        auto made = engine::Label::createWithTTF(wait, style::kFont, style::kSizeSmall);
        made->setTextColor(style::kPaper);
        made->enableOutline({77, 63, 30, 255}, 3);
        made->setAnchorPoint({0.5f, 0.0f});  // above the button: the area panel's edge runs below it
        // The menu's position plus half the button's height and 2 more: for a button 80 high the
        // text starts 42 above that position.
        made->setPosition(menu->getPositionX(), menu->getPositionY() + button->getContentSize().height * 0.5f + 2);
        label = made.get();
        mainLayer_->addChild(made, kTagMovieAdWait, kTagMovieAdWait);
    } else if (label->getString() != wait) {
        label->setString(wait);
    }
}

void GameScene::startMovieAdHint() {
    auto* menu = mainLayer_->getChildByTag(kTagMovieAdMenu);
    // The endless action started below doubles as the "already hinting" mark, so repeated calls
    // change nothing.
    if (!menu || menu->getNumberOfRunningActions() != 0) return;
    mainLayer_->reorderChild(menu, kTagMovieAdWiggle);
    if (auto* button = menu->getChildByTag<engine::MenuItemSprite>(kTagMovieAdButton)) {
        button->setNormalImage(engine::Sprite::create("movie_hand02.png"));
        // A second sprite is made because a node can have only one parent.
        button->setSelectedImage(engine::Sprite::create("movie_hand02.png"));
    }
    using namespace engine::act;
    auto wiggle = sequence({rotateTo(0.1f, 2), rotateTo(0.1f, -2)});
    // One wiggle takes 0.2 s, so thirty take 6 s; with 0.1 s to straighten and 10 s of rest the
    // hint repeats every 16.1 s.
    menu->runAction(repeatForever(sequence({repeat(wiggle, 30), rotateTo(0.1f, 0), delay(10)})));
}

// The Back key works in steps: it ends a running story, otherwise opens the quit question, and
// with that question already open it saves and quits like the "yes" button.
void GameScene::onKeyReleased(engine::KeyCode keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // An area's story under way ends first, its music with it.
    if (auto* story = getChildByTag<ScenarioLayer>(kTagScenario)) {
        story->endScenario();
        return;
    }
    if (!getChildByTag(kTagExitWindow)) {
        showCloseAdWindow();
        return;
    }
    NativeLauncher::hiddenNendAdBanner();
    dataManager_->save();
    engine::Director::instance().end();
}

void GameScene::showCloseAdWindow() {
    NativeLauncher::sendScreen("Android_Back_KEY");
    auto dimmer = SmallLayer::create();
    if (!dimmer) return;
    addChild(dimmer, kTagExitWindow, kTagExitWindow);
    // A worry event under way waits for the answer.
    if (auto* shutter = getChildByTag<ShutterLayer>(kTagShutter)) shutter->setPaused(true);
    auto content = engine::Layer::create();
    dimmer->addChild(content);

    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    // The window leaves room for a banner between the question and the buttons; where there is
    // no banner (the desktop and the web) it holds only those two.
    auto* host = NativeLauncher::getHost();
    // Without a host the roomier window is used as well. With origin 0 and a visible height of
    // 1136 it is 568 + 150 = 718 high.
    const bool banner = !host || host->hasBannerAd();
    const float height = banner ? visibleSize_.height * 0.5f + origin_.y + 150 : kExitQuestionHeight;
    frame->setContentSize({visibleSize_.width + origin_.x - 40, height});
    const auto frameSize = frame->getContentSize();
    frame->setAnchorPoint({0.5f, 1.0f});
    // The anchor is the top centre, so half the height is added to centre the window. framePos.y
    // is therefore its top edge, and everything below is measured down from it.
    frame->setPosition(visibleSize_.width * 0.5f + origin_.x,
                       visibleSize_.height * 0.5f + origin_.y + frameSize.height * 0.5f);
    content->addChild(frame);
    const auto framePos = frame->getPosition();

    auto question = engine::Label::createWithTTF(Strings::get("play.quit.question"), style::kFont,
                                                 style::kSizeQuestion);
    question->setTextColor(style::kInk);
    question->setAnchorPoint({0.5f, 0.0f});
    question->setPosition(framePos.x, framePos.y - question->getContentSize().height - 30);
    content->addChild(question);

    // The banner is outside the scene's nodes, so removing the window does not hide it; every way
    // out of the question calls hiddenNendAdBanner itself.
    if (banner) NativeLauncher::showNendAdBanner();

    auto yes = makeMenuButton("images/b_yes.png", [this](engine::MenuItem*) {
        NativeLauncher::hiddenNendAdBanner();
        audioManager_->playSound("se/click.mp3");
        dataManager_->save();
        engine::Director::instance().end();
    });
    yes->setAnchorPoint({1.0f, 0.0f});
    // Sits 50 above the window's bottom edge and ends 20 left of the centre; "no" begins 20 right
    // of it, which leaves a gap of 40.
    yes->setPosition(framePos.x - 20, framePos.y - frameSize.height + 50);
    auto yesMenu = engine::Menu::create({yes});
    yesMenu->setPosition(0, 0);
    content->addChild(yesMenu);

    auto no = makeMenuButton("images/b_no.png", [this](engine::MenuItem*) {
        NativeLauncher::hiddenNendAdBanner();
        audioManager_->playSound("se/click.mp3");
        removeChildByTag(kTagExitWindow);
        // Undoes the pause made on opening; the worry event may not be there, hence the lookup.
        if (auto* shutter = getChildByTag<ShutterLayer>(kTagShutter)) shutter->setPaused(false);
    });
    no->setAnchorPoint({0.0f, 0.0f});
    no->setPosition(framePos.x + 20, yes->getPositionY());
    auto noMenu = engine::Menu::create({no});
    noMenu->setPosition(0, 0);
    content->addChild(noMenu);
}
