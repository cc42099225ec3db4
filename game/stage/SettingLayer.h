#pragma once
// The settings window: the player's name with a button to change it, the switches for
// notifications, music and sound effects, and up to two of the maker's other apps.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/EditBox.h"
#include "engine/scene/Scene.h"

class AudioManager;
struct LumoAd;
namespace engine {
class Label;
}

class SettingLayer : public engine::Layer, public engine::EditBoxDelegate {
public:
    // What the settings ask of the stage that opens them.
    struct Owner {
        std::function<void(const std::string&)> setSettingName;  // writes a new name on the grave
    };
    static std::shared_ptr<SettingLayer> create(Owner owner);
    SettingLayer();
    ~SettingLayer() override;
    bool init() override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    // Opens the name entry on top of the settings.
    void nameWindow();
    // One button per ad, in two places (left and right half of the frame): a third ad lands
    // on the first place. Called by init with the catalogue's ads.
    void showLumoAds(const std::vector<LumoAd>& ads);

    static constexpr const char* kDefaultName = "无名";
    static constexpr int kNameMaxLength = 5;

private:
    void enterName();
    engine::Node* window() const;

    AudioManager* audioManager_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    float soundRowY_ = 0;  // the house ads hang below the sound effects row
    Owner owner_;
};
