/*
 * Builds the overlay as a detached node tree and returns it, so the caller has to add it to a
 * scene. The wheel's action is both the animation and the timeout: its last step takes the overlay
 * off and then unloads the sheet.
 */
#include "game/stage/ShareLoadingOverlay.h"

#include "engine/action/Action.h"
#include "engine/action/Animation.h"
#include "engine/core/Director.h"
#include "game/Tags.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/WindowParts.h"
#include "game/ui/Style.h"
#include "game/text/Strings.h"

namespace {
constexpr const char* kLoadingSheet = "images/loading.plist";
constexpr const char* kLoadingTexture = "images/loading.png";
constexpr std::uint8_t kOverlayAlpha = 180;
}  // namespace

std::shared_ptr<SmallLayer> makeShareLoadingOverlay() {
    auto overlay = SmallLayer::create();
    if (!overlay) return nullptr;
    auto& director = engine::Director::instance();
    overlay->setOpacity(kOverlayAlpha);
    overlay->setPosition(director.getVisibleOrigin());
    // Has to come before the sprite and the animation, which look up their frames by name.
    director.spriteFrames().addSpriteFramesWithFile(kLoadingSheet, kLoadingTexture);

    const auto visible = director.getVisibleSize();
    auto wheel = engine::Sprite::create("mani01.png");
    wheel->setPosition(visible.width * 0.5f, visible.height * 0.5f + 130);
    overlay->addChild(wheel);

    auto label = windowparts::inkLabel(Strings::get("share.loading"), 42, 0);
    label->setAnchorPoint({0.5f, 1});
    label->setPosition(wheel->getPositionX(), wheel->getPositionY() - wheel->getContentSize().height * 0.5f - 30);
    overlay->addChild(label, Config::kTagShareLoadingLabel, Config::kTagShareLoadingLabel);

    // 0.4 s a turn, 20 turns, twice: 16 s, then the overlay gives up waiting.
    using namespace engine::act;
    auto turn = animate(engine::Animation::fromFrameNames({"mani01.png", "mani02.png"}, 0.2f));
    // A plain pointer, because the overlay owns the wheel and the wheel's action holds the
    // callback: a shared pointer here would close a ring and keep a removed overlay alive.
    auto* self = overlay.get();
    wheel->runAction(sequence({
        repeat(repeat(turn, 20), 2),
        call([self] {
            self->removeFromParent();
            engine::Director::instance().spriteFrames().unloadSheet(kLoadingSheet);
        }),
    }));
    return overlay;
}
