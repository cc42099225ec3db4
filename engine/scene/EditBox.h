#pragma once
#include <memory>
#include <string>
#include "engine/core/Events.h"
#include "engine/core/View.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace engine {

// Single-line text entry on a nine-slice background; at most `maxLength` characters
// (UTF-8 characters, not bytes; -1: no limit). Tapping it starts editing (SDL text input);
// tapping elsewhere, the return key or leaving the scene ends it. Line breaks, control
// characters and malformed UTF-8 are not taken. The text is shown left-aligned and
// vertically centred; the placeholder shows while the text is empty.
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
    // While another box has taken the keyboard this one is not editing any more.
    bool isEditing() const { return editing_ && getTextInputTarget() == &input_; }
    // Typed text as if from the keyboard (the driver and the host call this).
    void insertText(const std::string& utf8);
    void deleteBackward();
    // The whole text as edited in the platform's own field, under the same rules as typing.
    void replaceText(const std::string& utf8);
    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

private:
    void refresh();
    // The characters of `utf8` that may be typed after `count` characters already there.
    std::string acceptable(const std::string& utf8, std::size_t count) const;
    void pressReturn();
    bool inside(Vec2 world) const;
    std::shared_ptr<NineSliceSprite> background_;
    std::shared_ptr<Label> label_;
    std::string text_, placeholder_, font_;
    float fontSize_ = 24;
    Color4B fontColor_{0, 0, 0, 255}, placeholderColor_{128, 128, 128, 255};
    int maxLength_ = -1;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
    TextInputTarget input_;
    std::shared_ptr<EventListenerTouch> listener_;
};

}  // namespace engine
