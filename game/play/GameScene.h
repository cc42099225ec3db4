#pragma once
// The play screen: the grave stage with its souls and followers, the point header, the
// footer with the wooden fish and the sliding area panel. Its per-frame update is the
// game's main loop while the screen is shown.
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Events.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

class AudioManager;
struct AreaBuyRow;
class DataManager;
class FooterLayer;
class HeaderLayer;
class MainLayer;
namespace engine {
class Label;
class ClippingNode;
class ScrollView;
}

class GameScene : public engine::LayerColor {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<GameScene> create();
    GameScene();
    ~GameScene() override;

    void update(float dt) override;
    bool init() override;
    void onKeyReleased(engine::KeyCode keyCode);

    void initForVariables();
    void showHeader();
    void showMain();
    void showFooterBtn();
    void showShutter();
    void showBoudingBoxSprite(int offset);
    void showMobChara(bool isNew);
    void showCloseAdWindow();
    // Replaces every occurrence of `from`, left to right; inserted text is not rescanned.
    static void strReplace(std::string& text, const std::string& from, const std::string& to);

    // The first-play tutorial.
    void showTutorial();
    void createTalkSprite(std::string faceFrame, std::string speakerName, std::string text);

    // The area panel and the area window.
    void showAreaLayer();
    void setAreaNode(engine::Node* content, engine::Node* cell, const std::string& name, int i);
    // Top of the footer's highest button in world coordinates (the wooden fish stands tallest).
    float footerButtonsTop() const;
    void areaOpenCloseCallback(engine::MenuItem* sender);
    void showAreaWindow(int i, const engine::ValueMap& entry);
    // A cell's follower count, income and next price, and whether that price is affordable.
    void refreshAreaCell(int i);

    // Pop-ups, cut-ins and the "new" badges.
    void showLoginBonusWindow(int item);
    void showPopUpWindow();
    void showCutIn(unsigned long long points);
    void showFeverCutIn();
    void newNotice(Config::kTag tag);

    HeaderLayer* getHeader() const { return header_; }
    FooterLayer* getFooter() const { return footer_; }
    MainLayer* getMainLayer() const { return mainLayer_; }
    int getAreaOpenFlag() const { return areaOpenFlag; }
    // The tutorial is over and nothing covers the stage: no window, dimmer, story, cut-in,
    // worry event, exit question or ad (GameSceneRest.cpp).
    bool isAtRest() const;

private:
    // The window's follower button: buys one follower of area i (the first one unlocks it).
    void buyFollower(int i, const engine::ValueMap& entry, engine::MenuItem* button, engine::Label* price,
                     engine::Label* level, engine::Node* picture);
    // The window's buy buttons of an open area: one follower, ten, or as many as affordable.
    void addBuyRow(engine::Node* window, int i, engine::Vec2 centre, engine::Label* price, engine::Label* level,
                   engine::Node* picture);
    void buyFromRow(const std::shared_ptr<AreaBuyRow>& row, int count);
    void refreshBuyRow(const AreaBuyRow& row) const;
    // The price label of a cell (created on first use): the next follower's, or the unlock's.
    void showAreaPrice(engine::Node* content, int i);
    // The reward video's button: greyed with the minutes left while its pause runs.
    void refreshMovieButton();
    void startMovieAdHint();
    // The tutorial layer with its touch listener; the tutorial starts again from state 0.
    void createTutorialLayer();
    void onTutorialTouch();
    void showTutorialGift(engine::Node* layer);
    // What a tutorial step shows or enables besides its words, by the part of the tutorial.
    struct TutorialParts {
        engine::Node* layer = nullptr;
        engine::Node* areaLayer = nullptr;
        engine::Menu* footerMenu = nullptr;
        engine::ClippingNode* spotlight = nullptr;
        engine::Node* stencil = nullptr;
        engine::Node* arrow = nullptr;
        engine::Vec2 stage, bar;
        float barWidth = 0;
    };
    TutorialParts tutorialParts();
    void stageFollowerSteps(int state, const TutorialParts& parts);
    void stageFishSteps(int state, const TutorialParts& parts);
    void stageLastSteps(int state, const TutorialParts& parts);

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    DataManager* dataManager_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    HeaderLayer* header_ = nullptr;
    FooterLayer* footer_ = nullptr;
    MainLayer* mainLayer_ = nullptr;
    int areaOpenFlag = 0;
    float panelLift_ = 300;  // how far the area panel rises when it opens
    float scrollStartY = 0;
    engine::ScrollView* areaScrollView_ = nullptr;
    float tickTimer = 0;
    float autoCollectTimer = 0;
    float shutterTimer = 0;
    bool tutorialTouched = false;
    engine::ValueVector areaData;
    int tutorialTextStep = -1;
    bool interstitialDue_ = false;  // an interstitial waits for the play screen to be at rest
};
