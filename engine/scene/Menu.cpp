/*
 * Routes touches to tappable items and keeps each item's look in step with its state. A menu's
 * listener calls its touch handlers: a touch that begins on an item selects it, moves re-test what
 * lies under the finger, and the end releases the finger and activates the item. One main finger
 * is tracked with its item, and further fingers sit in a map by touch id; items are held weakly,
 * so they may vanish in mid-touch. The item types build on the base flags, so their overrides call
 * the base method first and then refresh images or pass the state to sub-items.
 */
#include "engine/scene/Menu.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/scene/Sprite.h"

namespace engine {

// ---- MenuItem ----

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    // Lets a fade or tint set on the item reach the images or label it holds as children.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void MenuItem::activate() {
    if (!enabled_) return;
    NodePtr keep = shared_from_this();  // the callback may remove the item (and its window)
    Callback cb = callback_;            // ...or replace the callback while it runs
    // The copy is tested because calling an empty std::function throws.
    if (cb) cb(this);
}

Rect MenuItem::rect() const { return getBoundingBox(); }

std::string MenuItem::describe() const {
    return std::string("MenuItem enabled=") + (enabled_ ? "1" : "0") + " selected=" + (selected_ ? "1" : "0");
}

// ---- MenuItemSprite ----

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(const NodePtr& normal, const NodePtr& selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
}

std::shared_ptr<MenuItemSprite> MenuItemSprite::create(const NodePtr& normal, const NodePtr& selected,
                                                       const NodePtr& disabled, Callback cb) {
    auto item = make<MenuItemSprite>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(cb));
    return item;
}

namespace {

// Passing null empties the slot, and passing the node already there does nothing. The old image is
// removed only if it is still this item's child, as it may have been given to another parent
// since. The zero anchor is needed because updateImages() computes positions for the lower-left
// corner.
void replaceImage(Node& item, NodePtr& slot, const NodePtr& image) {
    if (slot == image) return;
    if (slot && slot->getParent() == &item) item.removeChild(slot.get(), true);
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        item.addChild(image);
    }
}

}  // namespace

void MenuItemSprite::setNormalImage(const NodePtr& n) {
    replaceImage(*this, normal_, n);
    // The size must be set before updateImages(), which centres the images in it. With a null
    // image the previous size stays.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(const NodePtr& n) {
    replaceImage(*this, selectedImg_, n);
    updateImages();
}

void MenuItemSprite::setDisabledImage(const NodePtr& n) {
    replaceImage(*this, disabled_, n);
    updateImages();
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImages() reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    updateImages();
}

void MenuItemSprite::updateImages() {
    const Size box = getContentSize();
    for (Node* image : {normal_.get(), selectedImg_.get(), disabled_.get()}) {
        if (!image) continue;
        const Size s = image->getContentSize();
        // Scale is included, so an image 100 wide at scale 0.9 in a box of 100 sits at (100 - 90)
        // / 2 = 5.
        image->setPosition((box.width - s.width * image->getScaleX()) / 2,
                           (box.height - s.height * image->getScaleY()) / 2);
    }
    // The normal image is the fallback: a disabled item without a disabled image shows it even
    // while selected, and so does a selected item without a selected image.
    Node* shown = normal_.get();
    if (!enabled_ && disabled_) shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImg_) shown = selectedImg_.get();
    for (Node* image : {normal_.get(), selectedImg_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

// ---- MenuItemImage ----

namespace {
NodePtr spriteNamed(const std::string& name) {
    // A null result leaves the slot empty, so an item without a selected picture keeps showing its
    // normal one.
    if (name.empty()) return nullptr;
    return Sprite::create(name);
}
}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                                     Callback cb) {
    auto item = make<MenuItemImage>();
    item->setNormalImage(spriteNamed(normal));
    item->setSelectedImage(spriteNamed(selected));
    item->setCallback(std::move(cb));
    return item;
}

void MenuItemImage::setNormalSpriteFrame(const std::string& name) { setNormalImage(spriteNamed(name)); }

void MenuItemImage::setSelectedSpriteFrame(const std::string& name) { setSelectedImage(spriteNamed(name)); }

// ---- MenuItemLabel ----

std::shared_ptr<MenuItemLabel> MenuItemLabel::create(const NodePtr& label, Callback cb) {
    auto item = make<MenuItemLabel>();
    item->label_ = label;
    if (label) {
        // With a zero anchor at the origin, the label fills exactly the box that refreshSize()
        // gives the item.
        label->setAnchorPoint({0, 0});
        label->setPosition(0, 0);
        item->addChild(label);
    }
    item->refreshSize();
    item->setCallback(std::move(cb));
    return item;
}

void MenuItemLabel::refreshSize() {
    // A label changes size with its text without telling this item, so the size is copied again
    // whenever the menu looks for a touched item.
    if (label_) setContentSize(label_->getContentSize());
}

// ---- MenuItemToggle ----

std::shared_ptr<MenuItemToggle> MenuItemToggle::create(Callback cb, std::vector<std::shared_ptr<MenuItem>> items) {
    auto toggle = make<MenuItemToggle>();
    // Nulls are dropped here because the other methods dereference the entries unchecked.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    toggle->items_ = std::move(items);
    for (auto& item : toggle->items_) toggle->addChild(item);
    toggle->setCallback(std::move(cb));
    // Also hides all the other states and gives the toggle its first size.
    toggle->setSelectedIndex(0);
    return toggle;
}

void MenuItemToggle::setSelectedIndex(unsigned i) {
    if (items_.empty()) return;
    // Clamps instead of failing: index 5 with three items selects 2. An empty toggle has already
    // returned, so size() - 1 cannot wrap around.
    index_ = std::min<unsigned>(i, static_cast<unsigned>(items_.size() - 1));
    MenuItem* current = items_[index_].get();
    setContentSize(current->getContentSize());
    for (auto& item : items_) {
        item->setVisible(item.get() == current);
        // Centres the item only because MenuItem's constructor sets its anchor to the middle.
        item->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
}

MenuItem* MenuItemToggle::getSelectedItem() const { return items_.empty() ? nullptr : items_[index_].get(); }

void MenuItemToggle::activate() {
    if (!enabled_) return;
    if (!items_.empty()) {
        // The outgoing item is released first, so it does not come back looking pressed when its
        // turn returns.
        if (MenuItem* current = getSelectedItem()) current->unselected();
        // Wraps around: with three items, 2 is followed by 0.
        setSelectedIndex((index_ + 1) % static_cast<unsigned>(items_.size()));
    }
    // Runs after the step, so the callback sees the new index. Only the toggle's own callback
    // runs, not that of the sub-item.
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* current = getSelectedItem()) current->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* current = getSelectedItem()) current->unselected();
}

void MenuItemToggle::setEnabled(bool e) {
    MenuItem::setEnabled(e);
    // Every state is updated, not just the visible one, so later steps show the right look.
    for (auto& item : items_) item->setEnabled(e);
}

// ---- Menu ----

std::shared_ptr<Menu> Menu::create() { return make<Menu>(); }

std::shared_ptr<Menu> Menu::create(const std::vector<std::shared_ptr<MenuItem>>& items) {
    auto menu = make<Menu>();
    for (auto& item : items)
        if (item) menu->addChild(item);
    return menu;
}

Menu::Menu() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

bool Menu::init() {
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setContentSize(Director::instance().getDesignSize());
    listener_ = EventListenerTouch::create();
    listener_->setSwallowTouches(true);
    // The handlers capture a bare `this`: the menu owns the listener, so a shared pointer in here
    // would form a cycle and keep both alive.
    listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
    listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    trackingTouch_ = -1;  // a touch that was under way when the menu left is forgotten
    tracking_.reset();
    extraFingers_.clear();
    // Registered on entering, and again after a cleanup took it away.
    if (listener_ && !Director::instance().events().hasListener(listener_.get())) addTouchListener(listener_);
}

MenuItem* Menu::itemForTouch(Vec2 world) {
    // Goes from the last child to the first, so the later one wins where items overlap. Hidden and
    // disabled items are passed over and do not block those beneath them.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        // Must precede the hit test, which uses the content size.
        item->refreshSize();
        // Testing in the item's own space takes its position, scale and rotation into account.
        const Vec2 local = item->convertToNodeSpace(world);
        const Size s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
    }
    return nullptr;
}

// Used before unselecting, so an item pressed by two fingers stays pressed until the second one
// leaves it.
bool Menu::heldByAnother(const Node* item, int touch) const {
    if (trackingTouch_ >= 0 && trackingTouch_ != touch && tracking_.lock().get() == item) return true;
    for (const auto& [id, held] : extraFingers_)
        if (id != touch && held.lock().get() == item) return true;
    return false;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemForTouch(touch->getLocation());
    if (!item) return false;
    if (trackingTouch_ >= 0) {
        // While a main finger is down, a further one is accepted only on an item that counts every
        // finger; otherwise the menu does not claim it.
        if (!item->countsEveryFinger()) return false;
        extraFingers_[touch->getId()] = item->weak_from_this();
    } else {
        tracking_ = item->weak_from_this();
        trackingTouch_ = touch->getId();
    }
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch) {
    if (auto extra = extraFingers_.find(touch->getId()); extra != extraFingers_.end()) {
        // A further finger that slides off its item lets it go.
        NodePtr held = extra->second.lock();
        // An extra finger does not move on to another item. Once it slides off, its entry is
        // erased, and sliding back does not press the item again.
        if (held && itemForTouch(touch->getLocation()) == held.get()) return;
        extraFingers_.erase(extra);
        if (auto* item = dynamic_cast<MenuItem*>(held.get()); item && !heldByAnother(item, touch->getId()))
            item->unselected();
        return;
    }
    if (touch->getId() != trackingTouch_) return;
    MenuItem* current = itemForTouch(touch->getLocation());
    NodePtr tracked = tracking_.lock();
    // Also covers a finger still outside every item, where both sides are null.
    if (current == tracked.get()) return;
    if (auto* old = dynamic_cast<MenuItem*>(tracked.get()); old && !heldByAnother(old, touch->getId()))
        old->unselected();
    // Only the item is forgotten; trackingTouch_ stays, so the main finger can slide back or on to
    // another item and select that.
    tracking_.reset();
    if (current) {
        tracking_ = current->weak_from_this();
        current->selected();
    }
}

bool Menu::releaseFinger(int touch, NodePtr& tracked) {
    if (auto extra = extraFingers_.find(touch); extra != extraFingers_.end()) {
        tracked = extra->second.lock();
        extraFingers_.erase(extra);
        return true;
    }
    if (touch != trackingTouch_) return false;
    trackingTouch_ = -1;
    // May yield null although the finger was ours: it was off every item, or the item is gone.
    // Callers must check for that.
    tracked = tracking_.lock();
    tracking_.reset();
    return true;
}

void Menu::onTouchEnded(Touch* touch) {
    NodePtr tracked;
    if (!releaseFinger(touch->getId(), tracked)) return;
    auto* item = dynamic_cast<MenuItem*>(tracked.get());
    if (!item) return;
    // Unselecting comes before activate(), so the callback finds the item released. The finger's
    // own record is already erased, so only other fingers count here. activate() comes last
    // because its callback may remove the menu, and no member is read afterwards.
    if (!heldByAnother(item, touch->getId())) item->unselected();
    // The item must still belong to this menu and be tappable.
    if (item->getParent() == this && item->isEnabled() && item->isVisible() && enabled_) item->activate();
}

void Menu::onTouchCancelled(Touch* touch) {
    NodePtr tracked;
    // Releases the finger as onTouchEnded() does, but without activating anything.
    if (!releaseFinger(touch->getId(), tracked)) return;
    if (auto* item = dynamic_cast<MenuItem*>(tracked.get()); item && !heldByAnother(item, touch->getId()))
        item->unselected();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at minus one padding leaves gaps only between items. Two items 40 high with padding
    // 5 give 85, so y starts at 42.5 and the centres land at 22.5 and -22.5.
    float height = -padding;
    for (auto& c : children_) height += c->getContentSize().height * c->getScaleY() + padding;
    float y = height / 2;
    for (auto& c : children_) {
        const float h = c->getContentSize().height * c->getScaleY();
        // Items are stacked downwards around the menu's origin, not the middle of its box, and
        // this position is their centre only with a middle anchor.
        c->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (auto& c : children_) width += c->getContentSize().width * c->getScaleX() + padding;
    // Widths of 60 and 20 with padding 10 give 90, so x starts at -45 and the centres land at -15
    // and 35.
    float x = -width / 2;
    for (auto& c : children_) {
        const float w = c->getContentSize().width * c->getScaleX();
        c->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

std::string Menu::describe() const { return std::string("Menu enabled=") + (enabled_ ? "1" : "0"); }

}  // namespace engine
