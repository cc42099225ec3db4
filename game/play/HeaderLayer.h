#pragma once
// The bar across the top of the play, shop, records and story screens: the player's points
// and the points earned per second. It also pays the idle income, every frame, in whole
// points, keeping the fraction for the next frame.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

class DataManager;

class HeaderLayer : public engine::Layer {
public:
    static std::shared_ptr<HeaderLayer> create();
    // The bar of a layer over a screen that has its own (the story player's): it shows the
    // points but leaves crediting the income to the screen's bar, so nothing is paid twice.
    static std::shared_ptr<HeaderLayer> createShowingOnly();
    ~HeaderLayer() override;
    void update(float dt) override;
    bool init() override;

    void addPoint(float dt);
    void showPoint();
    double getPointRemainder() const { return pointRemainder; }

private:
    bool storyIsPlaying() const;
    void showHouseAdIcon();

    engine::Size visibleSize_;
    DataManager* dataManager_ = nullptr;
    double pointRemainder = 0;
    bool creditsIncome_ = true;
    // The texts last shown, so that an unchanged number is not formatted again.
    unsigned long long shownPoint_ = 0;
    double shownRate_ = -1;
    bool pointShown_ = false;
    bool shownShort_ = false;  // the numbers were shown shortened
};
