#pragma once
// A short stand-in for the opening: one line of text; a tap names the player "无名" and
// fades into the play scene, where a new player's tutorial begins. The full opening with
// name entry and the introduction replaces it.
#include <memory>

#include "engine/scene/Scene.h"

class OpeningScene : public engine::Layer {
public:
    static std::shared_ptr<engine::Scene> createScene();
    bool init() override;

    static constexpr int kTagLine = 1;
    static constexpr const char* DEFAULT_NAME = "无名";

private:
    void finish();
    bool finished_ = false;
};
