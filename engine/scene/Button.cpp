/*
 * Shows one of up to three child pictures according to the enabled and highlighted flags, and
 * turns touches into callback events. The touch handlers set highlighted_, then call showState to
 * match the picture to it, and fire last, so the callback sees the button already in its new
 * state. A touch is claimed only if it begins on an enabled, visible button.
 */
#include "engine/scene/Button.h"

#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
constexpr float kPressedScale = 0.95f;
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto button = make<Button>();
    // An empty name gives a null picture, which showState skips or replaces with the normal one.
    auto picture = [&](const std::string& name) -> NodePtr {
        if (name.empty()) return nullptr;
        auto sprite = Sprite::create(name);
        button->addChild(sprite);
        return sprite;
    };
    button->normal_ = picture(normal);
    button->pressed_ = picture(pressed);
    button->disabled_ = picture(disabled);
    // The normal picture sets the box that touches are tested against and that the pictures are
    // centred in.
    if (button->normal_) button->setContentSize(button->normal_->getContentSize());
    button->showState();
    return button;
}

Button::Button() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    listener_ = EventListenerTouch::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        if (!enabled_ || !isVisibleInTree() || !hit(t->getLocation())) return false;
        highlighted_ = true;
        showState();
        fire(TouchEvent::Began);
        return true;
    };
    // The highlight follows the finger: sliding off drops the pressed look and sliding back
    // restores it, with Moved fired either way.
    listener_->onTouchMoved = [this](Touch* t) {
        highlighted_ = hit(t->getLocation());
        showState();
        fire(TouchEvent::Moved);
    };
    listener_->onTouchEnded = [this](Touch*) {
        // The release point itself is not tested; the last began or moved event decides between
        // Ended and Canceled. It is read here because the flag is cleared before the callback
        // runs.
        const bool inside = highlighted_;
        highlighted_ = false;
        showState();
        fire(inside ? TouchEvent::Ended : TouchEvent::Canceled);
    };
    listener_->onTouchCancelled = [this](Touch*) {
        highlighted_ = false;
        showState();
        fire(TouchEvent::Canceled);
    };
}

void Button::onEnter() {
    Node::onEnter();
    // A press that was under way when the button left the scene must not still show when it
    // returns.
    highlighted_ = false;
    showState();
    // A button can enter more than once, and its one listener must not be registered twice.
    if (!Director::instance().events().hasListener(listener_.get())) addTouchListener(listener_);
}

// Testing in the button's own space lets the plain rectangle hold when the button is moved, scaled
// or rotated. The walk goes up to the root, so with nested scroll views the point must lie in the
// window of each.
bool Button::hit(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    if (!Rect(0, 0, s.width, s.height).containsPoint(local)) return false;
    // Scrolled out of a scroll view's window: not there for the finger either.
    for (const Node* p = getParent(); p; p = p->getParent()) {
        if (auto* scroll = dynamic_cast<const ScrollView*>(p)) {
            const Vec2 inView = scroll->convertToNodeSpace(world);
            const Size v = scroll->getViewSize();
            if (!Rect(0, 0, v.width, v.height).containsPoint(inView)) return false;
        }
    }
    return true;
}

void Button::fire(TouchEvent event) {
    NodePtr keep = shared_from_this();  // the callback may remove the button
    // Called through a copy, since the callback may install another one while it is still running.
    Callback cb = callback_;
    if (cb) cb(this, event);
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    if (!e) highlighted_ = false;
    showState();
}

void Button::setSwallowTouches(bool s) { listener_->setSwallowTouches(s); }

void Button::setTitleText(const std::string& text, const std::string& font, float size, Color4B colour) {
    if (title_) removeChild(title_.get());
    auto label = Label::createWithTTF(text, font, size);
    title_ = label;
    if (!label) return;
    label->setTextColor(colour);
    label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(label, 1);
}

void Button::showState() {
    const Size box = getContentSize();
    for (Node* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (!picture) continue;
        // Centred again on each call, so a changed content size takes effect at the next state
        // change.
        picture->setPosition(box.width / 2, box.height / 2);
        picture->setVisible(false);
    }
    Node* shown = normal_.get();
    // Disabled wins over pressed, and a state without a picture of its own falls back to the
    // normal one.
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (highlighted_ && pressed_) shown = pressed_.get();
    if (shown) shown->setVisible(true);
    if (normal_) {
        const bool pressedLook = highlighted_ && !pressed_ && pressedAction_;
        // Both branches set scale and colour, so the normal picture recovers from the grey look on
        // release.
        normal_->setScale(pressedLook ? kPressedScale : 1.0f);
        normal_->setColor(pressedLook ? colors::kGray : colors::kWhite);
    }
}

std::string Button::describe() const {
    return std::string("Button enabled=") + (enabled_ ? "1" : "0") + " highlighted=" + (highlighted_ ? "1" : "0");
}

}  // namespace engine
