/*
 * Writes episode plists into the test's directory, starts a ScenarioLayer on a bare running scene
 * and reads the result back out of the node tree. A test writes its episode before it calls play,
 * then steps time, taps and compares. The look-ups start from the screen afresh on each call and
 * give null once the story is gone, so they can still be asked after it has ended.
 */
#pragma once
// A story player per test, on an empty screen: the play fixture's clock, seed, directory,
// host and game state, plus episode files of the test's own that take the place of the built
// ones (they are found first).
#include "tests/game/play/PlayFixture.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "game/records/LabelRPG.h"
#include "game/records/ScenarioLayer.h"

namespace storytest {

struct Line {
    Line(std::string c, std::string n, std::string w, std::vector<std::pair<std::string, int>> options = {})
        : chara(std::move(c)), name(std::move(n)), words(std::move(w)), choices(std::move(options)) {}
    std::string chara, name, words;
    // The number is the index, among the lines after this one, of the line the choice drops: with
    // two answers following, 1 drops the second and so shows the first.
    std::vector<std::pair<std::string, int>> choices;  // caption, next
};

class StoryTest : public playtest::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        std::filesystem::create_directories(dir.path() / "scenario");
        engine::FileUtils::instance().addSearchPath(dir.str(), true);
        screen = engine::Scene::create();
        engine::Director::instance().runWithScene(screen);
        engine::testing::stepFrames(1);
    }

    // Writes the text unchecked, so a test can also store a plist that does not parse. Episode 3
    // becomes scenario/scenario03.plist.
    void writeEpisode(int episode, const std::string& text) const {
        char name[40];
        std::snprintf(name, sizeof name, "scenario/scenario%02d.plist", episode);
        testsupport::writeFile(dir.file(name), text);
    }
    // The test texts hold no XML markup characters.
    void writeEpisode(int episode, const std::vector<Line>& lines) const {
        auto key = [](const std::string& k, const std::string& v) {
            return "<key>" + k + "</key><string>" + v + "</string>";
        };
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array>";
        for (const auto& line : lines) {
            xml += "<dict>" + key("chara", line.chara) + key("name", line.name) + key("words", line.words);
            if (!line.choices.empty()) {
                xml += "<key>select</key><array>";
                for (const auto& [text, next] : line.choices)
                    xml += "<dict>" + key("text", text) + "<key>next</key><integer>" + std::to_string(next) +
                           "</integer></dict>";
                xml += "</array>";
            }
            xml += "</dict>";
        }
        // The argument is a std::string, so this picks the overload above and does not call
        // itself.
        writeEpisode(episode, xml + "</array></plist>");
    }

    // The pointer is good only while the layer is on the screen; after an ending, ask story()
    // again.
    ScenarioLayer* play(int episode) {
        auto* layer = ScenarioLayer::play(screen.get(), episode);
        engine::testing::stepFrames(1);
        return layer;
    }
    ScenarioLayer* story() const { return screen->getChildByTag<ScenarioLayer>(Config::kTagScenario); }
    engine::Node* stageOf() const { return story() ? story()->getChildren().front().get() : nullptr; }
    engine::Node* lineLayer() const { return stageOf() ? stageOf()->getChildByTag(Config::kTagTalkBox) : nullptr; }
    LabelRPG* words() const {
        return lineLayer() ? lineLayer()->getChildByTag<LabelRPG>(Config::kTagTalkText) : nullptr;
    }
    // An empty result means either that there is no text node or that nothing has been typed yet.
    std::string shownWords() const { return words() ? words()->getString() : ""; }
    engine::Menu* choiceMenu() const {
        return lineLayer() ? lineLayer()->getChildByName<engine::Menu>("Btn") : nullptr;
    }
    // Tags count down from the first choice: choice 0 is 100250, choice 1 is 100249.
    engine::MenuItem* choice(int i) const {
        return choiceMenu() ? choiceMenu()->getChildByTag<engine::MenuItem>(100250 - i) : nullptr;
    }
    // A tap on the story away from its buttons.
    void tapStory() const { engine::testing::tapPoint({320, 1050}); }
    // Shows the line's rest, then goes on.
    void nextLine() const {
        // A tap on a line still typing only completes it, so that case needs a second tap to
        // advance.
        if (words() && words()->isTyping()) tapStory();
        tapStory();
    }

    std::shared_ptr<engine::Scene> screen;
};

}  // namespace storytest
