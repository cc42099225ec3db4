#pragma once
// The first-run introduction: the player types a name, then a voice in the dark, the grave
// keeper walking in, the player's poor grave and the keeper's offer to help. A touch moves on
// a line; it ends by fading into the play scene, where the tutorial begins. It stores only
// the name.
#include <memory>
#include <string>

#include "engine/scene/EditBox.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"

class AudioManager;

class OpeningScene : public engine::Layer, public engine::EditBoxDelegate {
public:
    static std::shared_ptr<engine::Scene> createScene();
    OpeningScene();
    ~OpeningScene() override;
    bool init() override;

    // Runs the current step and moves the counter on.
    void load();
    void onTouchEnded();

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // The next step to run (1 while the name is asked for).
    int getStep() const { return step; }
    bool isReady() const { return ready; }

    static constexpr const char* kDefaultName = "无名";
    static constexpr int kNameMaxLength = 5;

    // Tags of the scene layer's and the content layer's nodes (each also the z-order).
    using enum OpeningTags::Tag;

private:
    void prepareContent(int step);
    void showNameEntry(engine::Node* content);
    void enterName();
    void showVoices(engine::Node* content);
    void showKeeperArrival(engine::Node* content);
    void showChoices(engine::Node* content);
    void showGraveReveal(engine::Node* content);
    void showWorry(engine::Node* content, bool first);
    void calmWorries(engine::Node* content);
    void showHamster(engine::Node* content);
    void darkenGrave(engine::Node* content);
    void leave();
    void createTalkSprite(const std::string& face, const std::string& speaker, const std::string& text,
                          bool withMarker);
    void createMainSprite();
    void talkOverGrave(const std::string& face, const std::string& speaker, const std::string& text);
    void addWorry(const std::string& frame, int tag, engine::Vec2 position, bool shaking);
    void showSkipBtn();
    void skip();
    engine::Node* content() const { return getChildByTag(kTagContent); }

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    AudioManager* audioManager_ = nullptr;
    bool ready = false;
    int step = 0;
    bool leaving_ = false;  // the fade into the play scene has been asked for
};
