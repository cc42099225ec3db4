#pragma once
// The story player: one episode of the story, played as a modal layer over the screen that
// starts it. A scene picture (the area's scene with its follower standing in it, or the
// grave with the player's name written down it), then the lines one by one in the speech
// box, with choices on some lines, a skip button and the story's own music. The ending
// (episode 17) adds its light, its white flash and its silence.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

class LabelRPG;
class AudioManager;

class ScenarioLayer : public engine::LayerColor {
public:
    static constexpr int kEpisodes = 18;
    static const char* const SCENARIO_TITLE[kEpisodes];  // keys of the strings table

    // One line of an episode file.
    struct ScenarioData {
        std::string chara;            // speaker's picture; "" = none
        std::string name;             // speaker's name, "{name}" = the player
        std::string words;            // the line, "{name}" = the player
        engine::ValueVector choices;  // { text, next } each; empty = an ordinary line
    };

    // Builds the header the story shows at the top: the owning screen's points bar, made so
    // that it does not credit the income the screen's own bar already credits.
    using HeaderFactory = std::function<engine::NodePtr()>;

    static std::shared_ptr<ScenarioLayer> create(HeaderFactory makeHeader = {}, std::function<void()> onEnd = {});
    // What every caller does: adds a player for `episode` to `screen` (tag and z-order
    // kTagScenario) and shows its first line. `onEnd` runs when the episode is over.
    static ScenarioLayer* play(engine::Node* screen, int episode, HeaderFactory makeHeader = {},
                               std::function<void()> onEnd = {});

    bool init() override;

    void setScenario(int episode);
    void showScenario();
    void showMain(int episode);
    void setSettingName(const std::string& name, const engine::ValueMap& graveEntry);
    void showSkipBtn();
    void endScenario();

    static void strReplace(std::string& text, const std::string& from, const std::string& to);

    int getEpisode() const { return episode_; }
    // Lines still to show; the front is the one on screen (or, for a choice line whose
    // choices have appeared, the line after it).
    const std::vector<ScenarioData>& getLines() const { return lines_; }
    bool isAdvanceAllowed() const { return advanceAllowed_; }

private:
    void onTap();
    void showLine(const ScenarioData& line);
    void showChoices(engine::Node* lineLayer, const ScenarioData& line);
    void revealChoices(bool early);  // early: by a tap, before the choices' own time
    void takeChoice(int next);
    void playEndingEffects();
    LabelRPG* currentText() const;

    engine::Size visibleSize_;
    engine::Size windowSize_;
    float originX_ = 0;
    float originY_ = 0;
    engine::Layer* stage_ = nullptr;
    int episode_ = 0;
    std::vector<ScenarioData> lines_;
    bool advanceAllowed_ = true;

    HeaderFactory makeHeader_;
    std::function<void()> onEnd_;
    AudioManager* audioManager_ = nullptr;
    bool choicesPending_ = false;  // a choice line is on screen and its choices are still hidden
    bool ended_ = false;
};
