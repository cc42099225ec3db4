/*
 * Builds a dimmer holding a picture, with the text as the picture's child so that both move
 * together, and runs the whole show as one action sequence on the picture. The call returns at
 * once; `closing` runs later as the last step, so it must hold a callable function.
 */
#include "game/ui/CutIn.h"

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioManager.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"

void showCutInPicture(engine::Node* layer, const std::string& picture, const std::string& text, const CutInTags& tags,
                      std::function<void(engine::Node* dimmer)> closing, bool popOnOpen) {
    auto* audio = AudioManager::getInstance();
    if (popOnOpen) audio->playSound("se/popup.mp3");
    auto& director = engine::Director::instance();
    const auto visible = director.getVisibleSize();
    auto dimmer = SmallLayer::create();
    if (!dimmer) return;
    // Placed at the visible origin, so the picture's position below is counted from the corner of
    // the visible area.
    dimmer->setPosition(director.getVisibleOrigin());
    layer->addChild(dimmer, tags.dimmer, tags.dimmer);

    auto sprite = engine::Sprite::create(picture);
    const auto size = sprite->getContentSize();
    // The anchor is the top left corner. With a visible height of 1000 and a picture 300 high, the
    // top edge starts at 1300, just out of sight, and slides to 1000, flush with the screen's top.
    // It leaves towards 1600, twice the distance in the same 0.2 s.
    sprite->setAnchorPoint({0.0f, 1.0f});
    const engine::Vec2 start(visible.width * 0.5f - size.width * 0.5f, visible.height + size.height);
    sprite->setPosition(start);
    dimmer->addChild(sprite, tags.picture, tags.picture);

    auto label = engine::Label::createWithTTF(text, style::kFont, style::kSizeCaption, {0, 0},
                                              engine::TextHAlignment::Center);
    label->setTextColor(style::kInk);
    label->setAnchorPoint({0.5f, 0.0f});
    label->setPosition(size.width * 0.5f, 50);
    sprite->addChild(label, tags.text, tags.text);

    auto* holder = dimmer.get();
    using namespace engine::act;
    sprite->runAction(sequence({
        call([audio] { audio->playSound("se/popup.mp3"); }),
        moveBy(0.2f, {0, -size.height}),
        delay(2.0f),
        moveTo(0.2f, {start.x, start.y + size.height}),
        call([holder, closing = std::move(closing)] { closing(holder); }),
    }));
}
