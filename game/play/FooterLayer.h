#pragma once
// The bar across the bottom of the play, shop and records screens: the wooden fish (or the
// grave button) in the middle, the shop on the left, the records on the right. On the play
// screen every tap on the wooden fish calls a soul onto the stage, and every twentieth soul
// makes all souls rise and pays twenty taps at once.
#include <functional>
#include <memory>

#include "engine/scene/Scene.h"
#include "game/Tags.h"

class AudioManager;
class DataManager;
class MainLayer;
namespace engine {
class MenuItem;
class Sprite;
}

class FooterLayer : public engine::Layer {
public:
    // What the footer needs of the screen that holds it. The play screen fills all of it;
    // the shop and records screens, which have no wooden fish, may leave it empty.
    struct Owner {
        std::function<MainLayer*()> stage;            // where the souls walk
        std::function<void()> showFeverCutIn;         // a fever area was drawn
        std::function<void(Config::kTag)> newNotice;  // a "new" badge on a footer button
        std::function<void()> showTutorial;           // the tutorial's next step is due
    };

    static std::shared_ptr<FooterLayer> create(Owner owner = {});
    ~FooterLayer() override;
    bool init() override;
    void initForVariables();

    void showBtn(Config::kTag current);
    // One tap: `sender` is the wooden fish for a tap by the player; the play scene's loop
    // passes (nullptr, true) for its automatic taps.
    void tapCollectCallback(engine::Node* sender, bool isAuto);
    // A wandering soul pays for itself and floats away.
    void charaAutoRemove(engine::Sprite* soul);
    // Replaces the running scene by the play (25), records (100071) or shop (100080) screen
    // through a fade of `duration` seconds; other tags do nothing.
    static void replaceSelectScene(int tag, float duration);
    int getNowTapNum() const { return nowTapNum; }
    engine::Node* getFish() const { return fish_; }  // nullptr off the play screen
    int getCharaCount() const { return charaCount; }

private:
    MainLayer* mainLayer() const;
    // The soul tag to use for the count's tag `wanted`: itself if free, else the next free one.
    static int freeSoulTag(const MainLayer* stage, int wanted);
    void wanderIn(MainLayer* stage);
    void wander(engine::Sprite* soul, int area);
    void collect(MainLayer* stage, engine::Node* sender, bool isAuto, bool fever);
    void goToScene(engine::MenuItem* button, int tag);

    Owner owner_;
    engine::Node* fish_ = nullptr;  // the wooden fish (play screen only)
    engine::Size visibleSize_;
    DataManager* dataManager_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    int nowTapNum = 0;
    int charaCount = 0;
};
