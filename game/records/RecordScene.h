#pragma once
// The records screen: one scrolling page with the player's statistics and the rank of the
// grave, the thirteen achievements (each opens a window with its stars, the next goal and a
// progress bar) and the list of the eighteen story episodes, of which a seen one plays again
// when tapped. A pending achievement reward is shown in a window on entering.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Events.h"
#include "engine/scene/Scene.h"
#include "game/ui/ListCells.h"

class AudioManager;
class DataManager;
class PageWindow;

namespace engine {
class Label;
class ScrollView;
}

class RecordScene : public engine::LayerColor {
public:
    // What the screen takes from the play screen's parts without knowing them.
    struct Chrome {
        std::function<engine::NodePtr()> header;       // the points bar across the top
        std::function<engine::NodePtr()> storyHeader;  // the same bar over a story, crediting nothing
        std::function<engine::NodePtr()> footer;       // the footer, records button current
        std::function<void()> back;                    // the back key: to the play screen
    };

    static std::shared_ptr<engine::Scene> createScene(Chrome chrome);
    static std::shared_ptr<RecordScene> create(Chrome chrome);
    RecordScene();
    ~RecordScene() override;
    bool init() override;

    void initForVariables();
    void onKeyReleased(engine::KeyCode keyCode);
    void showHeader();
    void showFooterBtn();
    void showScrollView();
    void showRecord(engine::Node* content);
    void showAchivement(engine::Node* content);
    void showStory(engine::Node* content);
    std::string getAchivementData(int tag) const;
    void showAchivementWindow(const engine::ValueMap& entry, int level);
    void showScenario(int episode);
    void showFlowerGetWindow();

    // The rank of the grave for an achievement score.
    static const std::string& rankTitle(int score);

private:
    PageWindow openWindow(engine::Size frameSize, engine::Vec2 centre);
    void showAchivementProgress(PageWindow& window, const engine::ValueMap& entry, const engine::ValueMap& goal,
                                engine::Vec2 under, const engine::Node& picture);
    void showAchivementDone(PageWindow& window, const engine::ValueMap& entry, engine::Vec2 under,
                            const engine::Node& picture);
    float pageY() const;
    // A section's title picture, its bottom `belowTop` points under the page's top.
    engine::Node* addSectionTitle(engine::Node* content, const char* frame, float belowTop);

    Chrome chrome_;
    engine::Size visibleSize_;
    float originX_ = 0;
    float originY_ = 0;
    DataManager* dataManager_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    engine::Label* totalPointLabel_ = nullptr;
    engine::Label* maxPointLabel_ = nullptr;
    float touchStartY_ = 0;  // the page's position when the last touch began

    engine::ScrollView* page_ = nullptr;
    ListCells cells_;
    engine::ValueVector achievements_;
};
