#pragma once
// Widget button, scroll view, clipping node, progress bar, render target and edit box.
#include <functional>
#include <string>

#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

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
    std::shared_ptr<class EventListenerTouch> listener_;
    bool enabled_ = true, highlighted_ = false, pressedAction_ = false, listenerAdded_ = false;
};

// A window onto a larger container that the finger drags (vertically, horizontally or both),
// clipped to the view size. The container's position is its offset: (0, view h - content h)
// shows the top.
class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };
    static std::shared_ptr<ScrollView> create(Size viewSize);
    ScrollView();
    bool init() override;
    void setDirection(Direction d) { direction_ = d; }
    void setBounceEnabled(bool b) { bounce_ = b; }
    void setViewSize(Size s);  // the visible area (also the content size of this node)
    Size getViewSize() const { return getContentSize(); }
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    Vec2 getInnerContainerPosition() const;
    void setInnerContainerPosition(Vec2 p);
    void jumpToTop();
    void jumpToBottom();
    void addContent(const NodePtr& child, int z, int tag);  // adds to the inner container
    bool isDragging() const { return dragging_; }
    void onEnter() override;
    void update(float dt) override;  // inertia and bounce-back
    void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) override;
    std::string describe() const override;

private:
    void clampOrBounce(bool immediate);
    NodePtr container_;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false, dragging_ = false, listenerAdded_ = false;
    Vec2 velocity_;
};

// Draws its children only where the stencil's alpha is above the threshold — or, inverted,
// only where it is not (a spotlight hole in a dark cover).
class ClippingNode : public Node {
public:
    static std::shared_ptr<ClippingNode> create(const NodePtr& stencil = nullptr);
    void setStencil(const NodePtr& stencil) { stencil_ = stencil; }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    void setAlphaThreshold(float t) { threshold_ = t; }
    float getAlphaThreshold() const { return threshold_; }
    void onEnter() override;
    void onExit() override;
    void visit(RenderContext& ctx, const Affine& parentTransform, const DrawState& inherited) override;
    std::string describe() const override;

private:
    NodePtr stencil_;
    bool inverted_ = false;
    float threshold_ = 1;
    TexturePtr target_;
};

// A bar that shows part of a sprite: percentage 0..100, filling from `midpoint` in the
// directions of `barChangeRate` (bar type) or around the centre (radial).
class ProgressBar : public Node {
public:
    enum class Type { Bar, Radial };
    static std::shared_ptr<ProgressBar> create(const std::shared_ptr<Sprite>& sprite);
    void setType(Type t) { type_ = t; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    void setPercentage(float p);
    float getPercentage() const { return percent_; }
    Sprite* getSprite() const { return sprite_.get(); }
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    std::string describe() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0, 0}, rate_{1, 0};
    float percent_ = 0;
};

// An off-screen picture that nodes are drawn into; readable and savable as PNG.
class RenderTarget : public Node {
public:
    static std::shared_ptr<RenderTarget> create(int width, int height);
    void beginWithClear(Color4B colour);
    void drawNode(Node& node);  // draws `node` (and its children) with its own transform into the target
    void end();
    std::shared_ptr<class Image> newImage() const;  // rows top to bottom; nullptr with the null renderer
    bool saveToFile(const std::string& fullPath) const;  // PNG with alpha
    const TexturePtr& getTexture() const { return texture_; }
    Sprite* getSprite() const { return sprite_.get(); }  // shows the target (flipped upright)
    std::string describe() const override;

private:
    TexturePtr texture_;
    std::shared_ptr<Sprite> sprite_;
    int width_ = 0, height_ = 0;
};

// Single-line text entry on a nine-slice background; at most `maxLength` characters
// (UTF-8 characters, not bytes). Tapping it starts editing (SDL text input).
class EditBox;
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxEditingDidEnd(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxReturn(EditBox*) = 0;
};

class EditBox : public Node {
public:
    static std::shared_ptr<EditBox> create(Size size, const std::shared_ptr<NineSliceSprite>& background);
    EditBox();
    ~EditBox() override;
    void setText(const std::string& utf8);  // cut to maxLength characters
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    void setFont(const std::string& fontFile, float size);
    void setFontColor(Color4B c);
    void setPlaceholderFontColor(Color4B c);
    void setMaxLength(int characters) { maxLength_ = characters; }
    int getMaxLength() const { return maxLength_; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }
    // Typed text as if from the keyboard (the driver and the host call this).
    void insertText(const std::string& utf8);
    void deleteBackward();
    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

private:
    void refresh();
    std::shared_ptr<NineSliceSprite> background_;
    std::shared_ptr<Label> label_;
    std::string text_, placeholder_, font_;
    float fontSize_ = 24;
    Color4B fontColor_{0, 0, 0, 255}, placeholderColor_{128, 128, 128, 255};
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false, listenerAdded_ = false;
    TextInputTarget input_;
};

}  // namespace engine
