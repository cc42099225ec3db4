/*
 * Turns a screen id, or the tag of a footer button, into a newly built scene. Both routes end in
 * create(), so a screen is built the same way however it was asked for. The records screen alone
 * takes an argument: functions that build its header and footer and lead back to play.
 */
#include "game/app/Screens.h"

#include "engine/scene/Scene.h"
#include "game/Tags.h"
#include "game/app/LoadingScene.h"
#include "game/opening/OpeningScene.h"
#include "game/play/FooterLayer.h"
#include "game/play/GameScene.h"
#include "game/play/HeaderLayer.h"
#include "game/records/RecordScene.h"
#include "game/shop/ShopScene.h"

namespace Screens {

namespace {

// The records screen borrows the play screen's header and footer.
RecordScene::Chrome recordsChrome() {
    RecordScene::Chrome chrome;
    chrome.header = []() -> engine::NodePtr { return HeaderLayer::create(); };
    chrome.storyHeader = []() -> engine::NodePtr { return HeaderLayer::createShowingOnly(); };
    chrome.footer = []() -> engine::NodePtr {
        auto footer = FooterLayer::create();
        // A footer that could not be made is returned as null; the check only guards the showBtn()
        // call.
        if (footer) footer->showBtn(Config::kTagSutra);
        return footer;
    };
    chrome.back = [] { FooterLayer::replaceSelectScene(Config::kTagGame, 0); };
    return chrome;
}

}  // namespace

std::shared_ptr<engine::Scene> create(ScreenId id) {
    switch (id) {
        case ScreenId::Loading: return LoadingScene::createScene();
        case ScreenId::Opening: return OpeningScene::createScene();
        case ScreenId::Play: return GameScene::createScene();
        case ScreenId::Shop: return ShopScene::createScene();
        case ScreenId::Records: return RecordScene::createScene(recordsChrome());
    }
    // Each id has its case above, so only a value outside the enum gets here.
    return nullptr;
}

std::shared_ptr<engine::Scene> createForTag(int tag) {
    switch (tag) {
        case Config::kTagGame: return create(ScreenId::Play);
        case Config::kTagExercises: return create(ScreenId::Shop);
        case Config::kTagSutra: return create(ScreenId::Records);
        default: return nullptr;
    }
}

}  // namespace Screens
