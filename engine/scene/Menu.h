#pragma once
// Menus of tappable items. A menu claims a touch that begins on an enabled, visible item,
// shows the item selected while the finger stays on it, and activates it when the touch
// ends on it. Menus start at (0, 0) with anchor (0, 0) and the design size. Menus swallow
// the touches they claim. A menu follows one finger at a time, except on items that count
// every finger (a drum two thumbs strike in turn): each finger that lands on one is its own tap.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Touch;

class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem*)>;
    MenuItem();
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    virtual void activate();  // runs the callback (the item stays alive while it runs)
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    // A finger landing here while another finger holds the menu is taken too, and taps it.
    void setCountsEveryFinger(bool counts) { countsEveryFinger_ = counts; }
    bool countsEveryFinger() const { return countsEveryFinger_; }
    Rect rect() const;  // in the parent's space
    // Brings the content size up to date with what the item shows (labels that changed).
    virtual void refreshSize() {}
    std::string describe() const override;

protected:
    Callback callback_;
    bool selected_ = false, enabled_ = true, countsEveryFinger_ = false;
};

// An item showing one node normally and another while selected (or disabled). The item takes
// the normal image's size; each image is placed with its centre on the item's centre, so a
// selected image scaled down (a pressed look) shrinks in place.
class MenuItemSprite : public MenuItem {
public:
    static std::shared_ptr<MenuItemSprite> create(const NodePtr& normal, const NodePtr& selected,
                                                  Callback cb = nullptr);
    static std::shared_ptr<MenuItemSprite> create(const NodePtr& normal, const NodePtr& selected,
                                                  const NodePtr& disabled, Callback cb);
    void setNormalImage(const NodePtr& n);
    void setSelectedImage(const NodePtr& n);
    void setDisabledImage(const NodePtr& n);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImg_.get(); }
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;

protected:
    void updateImages();
    NodePtr normal_, selectedImg_, disabled_;
};

// An item of pictures by name (cached frame first, then file), like Sprite::create.
class MenuItemImage : public MenuItemSprite {
public:
    static std::shared_ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                                 Callback cb = nullptr);
    void setNormalSpriteFrame(const std::string& name);
    void setSelectedSpriteFrame(const std::string& name);
};

class MenuItemLabel : public MenuItem {
public:
    static std::shared_ptr<MenuItemLabel> create(const NodePtr& label, Callback cb = nullptr);
    Node* getLabel() const { return label_.get(); }
    void refreshSize() override;  // the label's current size

private:
    NodePtr label_;
};

// A two-or-more-state toggle: each activation moves to the next item, then runs the callback.
class MenuItemToggle : public MenuItem {
public:
    static std::shared_ptr<MenuItemToggle> create(Callback cb, std::vector<std::shared_ptr<MenuItem>> items);
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    unsigned getSelectedIndex() const { return index_; }
    void setSelectedIndex(unsigned i);  // shows that item (no callback)
    MenuItem* getSelectedItem() const;
    const std::vector<std::shared_ptr<MenuItem>>& getSubItems() const { return items_; }

private:
    std::vector<std::shared_ptr<MenuItem>> items_;
    unsigned index_ = 0;
};

class Menu : public Node {
public:
    static std::shared_ptr<Menu> create();
    static std::shared_ptr<Menu> create(const std::vector<std::shared_ptr<MenuItem>>& items);
    Menu();
    bool init() override;
    void onEnter() override;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);
    std::string describe() const override;

private:
    MenuItem* itemForTouch(Vec2 world);
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    void onTouchCancelled(Touch* touch);
    bool heldByAnother(const Node* item, int touch) const;
    // Forgets finger `touch` and hands back the item it was on; false if it is not this menu's.
    bool releaseFinger(int touch, NodePtr& tracked);
    bool enabled_ = true;
    std::weak_ptr<Node> tracking_;
    int trackingTouch_ = -1;
    // Further fingers, each on an item that counts every finger; they stay on that item.
    std::map<int, std::weak_ptr<Node>> extraFingers_;
    std::shared_ptr<EventListenerTouch> listener_;
};

}  // namespace engine
