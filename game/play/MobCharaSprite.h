#pragma once
// The grave robber (盗墓者). It walks on the stage while its stay lasts; the first touch
// drives it off with a reward, and a stay that runs out costs part of a second's income.
#include <functional>
#include <memory>

#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"

class MobCharaSprite : public engine::Sprite {
public:
    // What the robber needs of the screen it appears on.
    struct Owner {
        engine::Node* cutInLayer = nullptr;  // where the robber's cut-in is shown
        std::function<void()> showTutorial;  // the tutorial goes on after the first robber
    };

    // `layer` is the grave stage the robber walks on.
    static std::shared_ptr<MobCharaSprite> create(engine::Node* layer, Owner owner);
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
    Owner owner_;
};
