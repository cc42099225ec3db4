#include "game/ui/SmallLayer.h"

#include "engine/action/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "game/app/AudioManager.h"

namespace {
constexpr std::uint8_t kDimAlpha = 90;
}

std::shared_ptr<SmallLayer> SmallLayer::create() { return engine::make<SmallLayer>(); }

bool SmallLayer::init() {
    if (!initWithColor(engine::Color4B(0, 0, 0, kDimAlpha))) return false;
    // Scene-graph order: the window's own buttons, drawn in front of the dimmer, still get
    // their touches first; everything drawn behind it gets none.
    auto listener = engine::EventListenerTouch::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](engine::Touch*) { return true; };
    addTouchListener(listener);
    // Nor does a list behind it scroll under the mouse wheel.
    auto wheel = engine::EventListenerWheel::create();
    wheel->onScroll = [](engine::Vec2, float) { return true; };
    addWheelListener(wheel);
    return true;
}

std::shared_ptr<SmallLayer> SmallLayer::createWindow(float growSeconds, std::uint8_t dimAlpha) {
    auto layer = create();
    if (!layer) return nullptr;
    auto& director = engine::Director::instance();
    const auto origin = director.getVisibleOrigin();
    const auto size = layer->getContentSize();
    // Grows from its centre, with its bottom-left corner on the visible origin.
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(origin.x + size.width * 0.5f, origin.y + size.height * 0.5f);
    layer->setScale(0);
    layer->setOpacity(0);
    auto* self = layer.get();
    layer->runAction(engine::act::sequence({
        engine::act::scaleTo(growSeconds, 1.0f),
        engine::act::call([self, dimAlpha] { self->setOpacity(dimAlpha); }),
    }));
    return layer;
}

void SmallLayer::closeWindow(const std::string& sound, std::function<void()> afterwards) {
    if (!sound.empty()) AudioManager::getInstance()->playSound(sound);
    setOpacity(0);
    stopAllActions();
    runAction(engine::act::sequence({
        engine::act::scaleTo(0.2f, 0.0f),
        engine::act::call([afterwards = std::move(afterwards)] {
            if (afterwards) afterwards();
        }),
        engine::act::removeSelf(),
    }));
}
