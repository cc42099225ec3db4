#include "game/app/Screens.h"

#include "engine/scene/Scene.h"
#include "game/app/LoadingScene.h"
#include "game/opening/OpeningScene.h"
#include "game/play/Config.h"
#include "game/play/GameScene.h"

namespace Screens {

std::shared_ptr<engine::Scene> create(ScreenId id) {
    switch (id) {
        case ScreenId::Loading: return LoadingScene::createScene();
        case ScreenId::Opening: return OpeningScene::createScene();
        case ScreenId::Play: return GameScene::createScene();
        // Until the shop and records screens are built their buttons save and stay.
        case ScreenId::Shop: return nullptr;
        case ScreenId::Records: return nullptr;
    }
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
