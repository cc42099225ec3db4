#pragma once
// The grave keeper (守墓人). While its bonus is due it wanders on the stage and stops with a
// speech bubble; the first touch after that gives the player items and opens the keeper's
// bonus window.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"

class HakamoriSprite : public engine::Sprite {
public:
    // What the keeper needs of the stage it walks on.
    struct Owner {
        std::function<void(int item)> showBonusWindow;  // the keeper's bonus window for `item`
    };

    // `layer` is the grave stage the keeper walks on.
    static std::shared_ptr<HakamoriSprite> create(engine::Node* layer, Owner owner);
    ~HakamoriSprite() override;

    virtual bool onTouchBegan(engine::Touch* touch, engine::Node* layer);
    virtual void onTouchEnded(engine::Touch* touch);
    void update(float dt) override;

    // The frame the keeper shows when it stops.
    std::string charaFilePath() const;
    float getWalkTimer() const { return walkTimer; }

private:
    void stopWalking();

    float walkTimer = 5.0f;
    unsigned long long startAscension = 0;
    int touchCount = 0;
    Owner owner_;
};
