/*
 * Switches an existing stage background to its fever look in place, so the stage and its other
 * children stay as they are.
 */
#include "game/stage/StageFever.h"

#include "engine/action/Action.h"
#include "engine/scene/Sprite.h"
#include "game/play/Config.h"

using namespace Config;

std::shared_ptr<engine::Sprite> makeFeverShine() {
    auto shine = engine::Sprite::create("shine.png");
    shine->setBlendMode(engine::BlendMode::Screen);
    shine->setColor({127, 127, 127});
    // Each round adds 180° in 3 s, so a full turn takes 6 s.
    shine->runAction(engine::act::repeatForever(engine::act::rotateBy(3.0f, 180)));
    return shine;
}

void showStageFever(engine::Node& stage, const std::string& backImage) {
    auto* background = stage.getChildByTag<engine::Sprite>(kTagStageBack);
    // A stage without a background child is left unchanged.
    if (!background) return;
    background->setSpriteFrame("scene_fever.jpg");
    background->setName(backImage);
    background->removeChildByTag(kTagFeverShine);  // never two shines
    auto shine = makeFeverShine();
    shine->setPosition(stage.getContentSize().width * 0.5f, stage.getContentSize().height - 30);
    background->addChild(shine, kTagFeverShine, kTagFeverShine);
}
