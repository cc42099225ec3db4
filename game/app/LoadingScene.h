#pragma once
// The first scene: a splash, then a turning prayer wheel over a five-step progress bar while
// the save file, the offline gain, the music and effects and the play scene's sprite sheets
// are loaded. About six seconds after start it hands over to the play scene, or to the
// opening for a player who has not finished the tutorial.
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/ui/FeverSheets.h"

class LoadingScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> createScene();
    LoadingScene();
    ~LoadingScene() override;

    bool init() override;
    void showSplash(float dt);
    void update(float dt) override;
    void updateBar();
    void startGame();
    void showLumoAd(float dt);

    // Tags of the scene's nodes.
    using enum LoadingTags::Tag;

private:
    void loadGame();
    static void loadSheet(const std::string& prefix);  // prefix + "plist" with prefix + "png"

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    float elapsed_ = 0;  // fraction of the current second
    std::unique_ptr<FeverSheets> feverSheets_;
};
