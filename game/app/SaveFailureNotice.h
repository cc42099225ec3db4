#pragma once
// The strip across the top of the screen that says the game cannot keep the player's progress,
// and why as far as the system told (the disk is full, the folder cannot be written, the folder
// is gone). It is shown once when saving starts to fail and stays until a save writes again;
// AutoSave puts it up, retries, and takes it down.
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/state/DataManager.h"

class SaveFailureNotice : public engine::LayerColor {
public:
    // Tag of the notice on its screen.
    static constexpr int TAG = Config::kTagSaveFailureNotice;

    static std::shared_ptr<SaveFailureNotice> create(DataManager::SaveFailure why);
    bool init() override;

    // The words for `why`: "无法保存进度：磁盘已满" and its like.
    static std::string textFor(DataManager::SaveFailure why);

    explicit SaveFailureNotice(DataManager::SaveFailure why) : why_(why) {}
    DataManager::SaveFailure why() const { return why_; }

private:
    DataManager::SaveFailure why_;
};
