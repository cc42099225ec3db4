#include "game/play/SpaceTapsFish.h"

#include <memory>
#include <optional>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace {

// A touch id of its own, clear of the mouse (0) and the fingers of a touch screen (1 up).
constexpr int kSpaceTouch = 1000;

}  // namespace

void addSpaceTapsFish(engine::Node* screen, const std::function<engine::Node*()>& fish) {
    // Where the key's touch went down; it is lifted there.
    auto pressedAt = std::make_shared<std::optional<engine::Vec2>>();
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [fish, pressedAt](engine::KeyCode key) {
        if (key != engine::KeyCode::Space || pressedAt->has_value()) return;
        engine::Node* target = fish();
        if (!target || !target->isRunning()) return;
        const engine::Size size = target->getContentSize();
        *pressedAt = target->convertToWorldSpace({size.width / 2, size.height / 2});
        engine::Director::instance().events().touchBegan(kSpaceTouch, **pressedAt);
    };
    keys->onKeyReleased = [pressedAt](engine::KeyCode key) {
        if (key != engine::KeyCode::Space || !pressedAt->has_value()) return;
        const engine::Vec2 at = **pressedAt;
        pressedAt->reset();
        engine::Director::instance().events().touchEnded(kSpaceTouch, at);
    };
    screen->addKeyboardListener(keys);
}
