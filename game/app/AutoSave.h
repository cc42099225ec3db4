#pragma once
// Saves the game every few seconds of play while the screen that owns it runs, so that a
// crash or a killed process costs at most that much progress. Screens add it as a child;
// it counts only frames the screen actually plays (nothing while in the background) and
// only once the first-play tutorial is through, before which nothing is kept anyway.
// While saves fail it tries again every few seconds and keeps the notice that says so on
// its screen (SaveFailureNotice), until a save writes again.
#include <memory>

#include "engine/scene/Node.h"
#include "game/Tags.h"
#include "game/state/DataManager.h"

class AutoSave : public engine::Node {
public:
    // Tag of the node on the screen that owns it.
    static constexpr int TAG = Config::kTagAutoSave;

    // Every `intervalSeconds` of play; 0 (or less) never saves on a timer (failed saves are
    // still tried again).
    static std::shared_ptr<AutoSave> create(float intervalSeconds);
    // With the interval of the settings file (autosave_seconds).
    static std::shared_ptr<AutoSave> create();

    explicit AutoSave(float intervalSeconds) : interval_(intervalSeconds) {}
    bool init() override;
    void update(float dt) override;

private:
    // Puts up, changes or takes down the notice on the screen (None takes it down).
    void showFailure(DataManager::SaveFailure why);

    float interval_;
    float played_ = 0;
    float retry_ = 0;
};
