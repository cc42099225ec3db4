/*
 * Lays a transparent button over a picture and runs the caller's `open` when a touch turns out to
 * be a tap. The button's listener notes the page's position as the touch begins and compares it at
 * the end, so setPage must come first for scrolling to be measured. The listener holds `this`, so
 * the ListCells must outlive its buttons.
 */
#include "game/ui/ListCells.h"

#include <utility>

#include "game/app/AudioManager.h"

namespace {
constexpr const char* kCellButton = "images/dummy.png";  // a file, not a frame: every screen has it
constexpr float kTapSlop = 5;                            // points the page may move in a tap
}  // namespace

float ListCells::pageY() const { return page_ ? page_->getInnerContainerPosition().y : 0.0f; }

engine::Button* ListCells::addButton(engine::Node* parent, const engine::Node& picture, int tag, bool openable,
                                     std::function<void()> open, Fit fit) {
    auto button = engine::Button::create(kCellButton);
    if (!button) return nullptr;
    const auto own = button->getContentSize();
    // A 200 x 100 picture over a 50 x 50 button gives scales 4 and 2; the zero checks prevent a
    // division by zero.
    if (fit == Fit::Picture && own.width > 0 && own.height > 0) {
        const auto size = picture.getContentSize();
        button->setScale(size.width / own.width, size.height / own.height);
    }
    button->setOpacity(0);
    button->setSwallowTouches(false);
    button->setAnchorPoint(picture.getAnchorPoint());
    button->setPosition(picture.getPosition());
    button->setVisible(openable);
    button->addTouchEventListener([this, open = std::move(open)](engine::Button*, engine::Button::TouchEvent event) {
        if (event == engine::Button::TouchEvent::Began) {
            touchStartY_ = pageY();
        } else if (event == engine::Button::TouchEvent::Ended) {
            const float moved = touchStartY_ - pageY();
            // Both ends are excluded: from 100 to 104 is a tap, from 100 to 105 is not.
            if (moved > -kTapSlop && moved < kTapSlop) {
                AudioManager::getInstance()->playSound("se/click.mp3");
                if (open) open();
            }
        }
    });
    auto* raw = button.get();
    parent->addChild(button, tag, tag);
    return raw;
}
