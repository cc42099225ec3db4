#pragma once
// The shop: one long page under the point header, with the items the player holds, the ten
// graves and the level stamps of every follower area. Tapping a cell opens its window, where
// an item is used, a grave bought or chosen, or an area level bought. Idle income keeps
// coming in through the header while the shop is open.
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Value.h"
#include "engine/core/Events.h"
#include "engine/scene/Scene.h"
#include "game/ui/FeverSheets.h"
#include "game/ui/ListCells.h"
#include "game/ui/PageWindow.h"

class AudioManager;
class DataManager;
namespace engine {
class Label;
class MenuItem;
class Sprite;
}

class ShopScene : public engine::LayerColor {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<ShopScene> create();
    ShopScene();
    ~ShopScene() override;

    void update(float dt) override;
    bool init() override;
    void onKeyReleased(engine::KeyCode keyCode);

    void initForVariables();
    void showHeader();
    void showFooterBtn();
    void showScrollView();

    // The three sections, built on the page's content layer.
    void showItem(engine::Node* content);
    void showGrave(engine::Node* content);
    void showComposite(engine::Node* content);

    void showItemWindow(int i);
    void showGraveWindow(int g);
    void showAreaLvWindow(int area, int k);
    void showReviewWindow();

    // The story episode of a grave just bought plays over the shop from here.
    void playGraveStory(int g, std::function<void()> onEnd = {});

    // The page's content layer (scroll view → content), or nullptr.
    engine::Node* getContent() const;
    float getTouchStartY() const { return cells_.getTouchStartY(); }

private:
    void useItem(int i, engine::MenuItem* button, PageWindow window, const std::string& tagName);
    void buyGrave(int g, unsigned long long price, engine::MenuItem* button, engine::Label* priceLabel,
                  PageWindow window);
    void changeGrave(int g, engine::MenuItem* button, PageWindow window);
    void buyAreaLv(int area, int k, unsigned long long price, engine::MenuItem* button, engine::Label* priceLabel,
                   PageWindow window);
    // A window on the shop: a frame of `frameSize` centred at `centre`.
    PageWindow openWindow(engine::Size frameSize, engine::Vec2 centre);
    // The top of the grave and level windows: a picture rising `pictureRise` above the frame,
    // the title, the rule, the virtue coin 20 under the rule's top (or its middle) and the price.
    struct PriceHead {
        engine::Sprite* picture = nullptr;
        engine::Node* rule = nullptr;
        engine::Label* price = nullptr;
        float left = 0, ruleWidth = 0;
    };
    PriceHead addPriceHead(PageWindow& window, const engine::ValueMap& entry, float pictureRise,
                           bool coinUnderRuleMiddle);
    // The "done" seal over a window, at `scale`; from `from` when it should settle there.
    void addDoneSeal(PageWindow& window, float scale, float from = 0);
    // A section title hanging `fromTop` under the content's top edge.
    engine::Node* addSectionTitle(engine::Node* content, const char* frame, float fromTop);
    // Red price that jumps twice: the player cannot pay it yet.
    void showNotEnoughPoints(engine::Label* priceLabel);
    // The next grave's icon: in shadow, and locked while the wooden fish wants more taps.
    void showNextGraveIcon(engine::Node* content, int g);
    int graveTapShortfall(int g) const;
    int stampFollowerShortfall(int area, int k) const;
    void endFeverIfOver();

    engine::Size visibleSize_;
    engine::Vec2 origin_;
    DataManager* dataManager_ = nullptr;
    AudioManager* audioManager_ = nullptr;
    ListCells cells_;  // also keeps the page's position at the start of a cell touch
    engine::ValueVector graves_;
    engine::ValueVector items_;
    engine::ValueVector areas_;
    float elapsed_ = 0;
    std::unique_ptr<FeverSheets> feverSheets_;  // while a fever runs in the shop
};
