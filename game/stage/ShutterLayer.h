#pragma once
// The worry sublimation event: the screen darkens, a troubled soul from one of the player's
// areas appears in a dark circle and speaks, and the player has 10 seconds to strike the
// wooden fish 30 times. Success sends the soul up to the sky and credits ten seconds of
// income times the soul's area number; failure takes as much away. The layer runs the whole
// event by itself, blocks every touch beneath it and removes itself at the end.
#include <memory>

#include "engine/scene/Scene.h"
#include "game/state/Timers.h"

class AudioManager;
class DataManager;
class SmallLayer;
namespace engine {
class LabelAtlas;
class Menu;
}

class ShutterLayer : public engine::Layer {
public:
    static constexpr int kTapsNeeded = 30;
    static constexpr float kCountdownSeconds = timers::kWorryCountdownSeconds;

    static std::shared_ptr<ShutterLayer> create();
    ShutterLayer();
    ~ShutterLayer() override;
    void update(float dt) override;
    bool init() override;

    // The steps of the event, in the order the layer runs them.
    void showDoor();
    void showLabel();
    void showEffect();
    void updateTime();
    void shutterEnd();
    void showCutIn();

    // The countdown stands still while the exit question covers the event.
    void setPaused(bool paused) { paused_ = paused; }
    bool isPaused() const { return paused_; }
    int getTapCount() const { return tapCount; }
    int getSoulKind() const { return soulKind; }

private:
    void onFishTapped();
    bool succeeded() const { return tapCount >= kTapsNeeded; }
    // The event's dimmer has done its ending and goes: the result follows.
    void dimmerGone();

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    SmallLayer* dimmer_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    DataManager* dataManager_ = nullptr;
    engine::Menu* fishMenu_ = nullptr;
    engine::LabelAtlas* tapsLeft_ = nullptr;
    bool ended_ = false;  // the countdown is over: the fish no longer counts
    bool paused_ = false;
    int tapCount = 0;
    float elapsed = 0;
    int soulKind = 0;
};
