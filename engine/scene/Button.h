#pragma once
#include <functional>
#include <string>
#include "engine/core/Events.h"
#include "engine/scene/Node.h"

namespace engine {

// A button of pictures (normal, pressed, disabled) with a touch-event callback.
class Button : public Node {
public:
    enum class TouchEvent { Began, Moved, Ended, Canceled };
    using Callback = std::function<void(Button*, TouchEvent)>;
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button();
    void addTouchEventListener(Callback cb) { callback_ = std::move(cb); }
    void setEnabled(bool e);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool s);
    // Pressed look when no pressed picture is given: grey tint at `scale`.
    void setPressedActionEnabled(bool on) { pressedAction_ = on; }
    bool isHighlighted() const { return highlighted_; }
    void setTitleText(const std::string& text, const std::string& font, float size, Color4B colour);
    void onEnter() override;
    std::string describe() const override;

private:
    void showState();
    NodePtr normal_, pressed_, disabled_, title_;
    Callback callback_;
    std::shared_ptr<EventListenerTouch> listener_;
    bool enabled_ = true, highlighted_ = false, pressedAction_ = false, listenerAdded_ = false;
};

}  // namespace engine
