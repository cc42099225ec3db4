#pragma once
#include <functional>
#include <string>
#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace engine {

// A button of pictures (normal, pressed, disabled) with a touch-event callback. It claims
// touches that begin inside it (and inside the view of any scroll view it sits in) and
// swallows them unless told otherwise. Ended means released inside; released outside or
// interrupted is Canceled.
class Button : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(Button*, TouchEvent)>;
    // Pictures by name (cached frame first, then file); "" for none.
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button();
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool s);
    // Pressed look when no pressed picture is given: the normal picture grey and at 0.95.
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isHighlighted() const { return highlighted_; }
    void setTitleText(const std::string& text, const std::string& font, float size, Color4B colour);
    void onEnter() override;
    std::string describe() const override;

private:
    void showState();
    bool hit(Vec2 world) const;
    void fire(TouchEvent event);
    NodePtr normal_, pressed_, disabled_, title_;
    Callback callback_;
    std::shared_ptr<EventListenerTouch> listener_;
    bool enabled_ = true, highlighted_ = false, pressedAction_ = false;
};

}  // namespace engine
