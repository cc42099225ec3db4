#pragma once
// The grave robber (盗墓者). It walks on the stage while its stay lasts; the first touch
// drives it off with a reward, and a stay that runs out costs part of a second's income.
#include <memory>

#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"

class MobCharaSprite : public engine::Sprite {
public:
    // `layer` is the grave stage the robber walks on.
    static std::shared_ptr<MobCharaSprite> create(engine::Node* layer);
    MobCharaSprite();
    ~MobCharaSprite() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Node* layer);
    virtual void onTouchEnded(engine::Touch* touch);

    void anim();
    // The stay ran out: the robber leaves with its loot. The play scene removes it after.
    void exitMobChara();
    void showCutIn(unsigned long long amount, bool driven);

private:
    int touchCount = 0;
    engine::Node* touchedLayer_ = nullptr;
    engine::Node* stage_ = nullptr;  // the layer given at creation
};
