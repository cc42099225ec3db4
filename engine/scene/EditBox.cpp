/*
 * A single-line text field that keeps its text in text_ and draws it, or the placeholder, through
 * one label. A tap released inside takes the text input focus and starts the view's text input;
 * from then on input_ passes typed text, backspace, return and whole replacements to the methods
 * here. Edits that change the text go through refresh and then to the delegate, while changes made
 * through the setters only refresh.
 */
#include "engine/scene/EditBox.h"

#include <cstdio>

#include "engine/base/Utf8.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
constexpr float kTextPadding = 8;  // between the box's left edge and the text
}

std::shared_ptr<EditBox> EditBox::create(Size size, const std::shared_ptr<NineSliceSprite>& background) {
    auto box = make<EditBox>();
    box->setContentSize(size);
    box->background_ = background;
    if (background) {
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        background->setPreferredSize(size);
        // Behind the label, which refresh adds at 1.
        box->addChild(background, -1);
    }
    box->refresh();
    return box;
}

EditBox::EditBox() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    input_.onText = [this](const std::string& text) { insertText(text); };
    input_.onBackspace = [this] { deleteBackward(); };
    input_.onReturn = [this] { pressReturn(); };
    input_.onReplace = [this](const std::string& text) { replaceText(text); };
    listener_ = EventListenerTouch::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t) {
        // Claiming the touch only marks the start; editing begins on release, and only if the
        // finger is still inside, so sliding off leaves the box as it was.
        if (isVisibleInTree() && inside(t->getLocation())) return true;
        if (isEditing()) endEditing();  // a tap elsewhere puts the keyboard away
        return false;
    };
    listener_->onTouchEnded = [this](Touch* t) {
        if (inside(t->getLocation())) beginEditing();
    };
}

// input_ is a member, so focus left on it would point into a destroyed box.
EditBox::~EditBox() {
    // Only the focus pointer: the director may be gone already at exit.
    if (getTextInputTarget() == &input_) setTextInputTarget(nullptr);
}

bool EditBox::inside(Vec2 world) const {
    const Vec2 local = convertToNodeSpace(world);
    const Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void EditBox::onEnter() {
    Node::onEnter();
    if (!Director::instance().events().hasListener(listener_.get())) addTouchListener(listener_);
}

void EditBox::onExit() {
    // Done while the box is still in the scene, so the delegate hears of the end before the node
    // exits.
    if (isEditing()) endEditing();
    Node::onExit();
}

void EditBox::setText(const std::string& utf8) {
    // A negative maxLength_ means no limit.
    text_ = maxLength_ >= 0 ? utf8::prefix(utf8, static_cast<std::size_t>(maxLength_)) : utf8;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setFont(const std::string& fontFile, float size) {
    // The label is made for one font and size, so a change of either drops it and refresh makes
    // another.
    if (fontFile != font_ || size != fontSize_) {
        if (label_) removeChild(label_.get());
        label_ = nullptr;
    }
    font_ = fontFile;
    fontSize_ = size;
    refresh();
}

void EditBox::setFontColor(Color4B c) {
    fontColor_ = c;
    refresh();
}

void EditBox::setPlaceholderFontColor(Color4B c) {
    placeholderColor_ = c;
    refresh();
}

void EditBox::beginEditing() {
    if (isEditing()) return;
    editing_ = true;
    setTextInputTarget(&input_);
    if (View* view = Director::instance().getView()) view->startTextInput(getWorldBoundingBox(), maxLength_, text_);
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::endEditing() {
    if (!editing_) return;
    // Cleared before the delegate is called, so a call back into endEditing returns at once.
    editing_ = false;
    // Another input may have taken the focus since; its text input must not be stopped from here.
    if (getTextInputTarget() == &input_) {
        setTextInputTarget(nullptr);
        if (View* view = Director::instance().getView()) view->stopTextInput();
    }
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::pressReturn() {
    NodePtr keep = shared_from_this();  // the delegate may close the window holding the box
    endEditing();
    // Told even if the box was not editing, and after editBoxEditingDidEnd when it was.
    if (delegate_) delegate_->editBoxReturn(this);
}

// Filters incoming text and cuts it to the room left, where count is the number of characters
// already kept. With a limit of 5 and count 3, "ab", a newline and "cd" give "ab": the newline is
// dropped without being counted, and "c" meets the full limit and ends the loop. Lengths are in
// characters, so a multi-byte one is kept whole or not at all.
std::string EditBox::acceptable(const std::string& utf8, std::size_t count) const {
    std::string accepted;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t len = utf8::charLength(utf8, pos);
        if (len == 0) {  // malformed byte: skip it
            ++pos;
            continue;
        }
        const auto first = static_cast<unsigned char>(utf8[pos]);
        const bool control = len == 1 && (first < 0x20 || first == 0x7F);
        if (!control) {
            if (maxLength_ >= 0 && count >= static_cast<std::size_t>(maxLength_)) break;
            accepted.append(utf8, pos, len);
            ++count;
        }
        pos += len;
    }
    return accepted;
}

void EditBox::insertText(const std::string& utf8) {
    const std::string accepted = acceptable(utf8, utf8::length(text_));
    // Nothing but control characters, or a full box, changes nothing and is not reported.
    if (accepted.empty()) return;
    text_ += accepted;
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::replaceText(const std::string& utf8) {
    // Counted from 0 because the new text takes the place of the old rather than adding to it.
    std::string replaced = acceptable(utf8, 0);
    if (replaced == text_) return;
    text_ = std::move(replaced);
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    text_ = utf8::dropLast(text_);
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

// Brings the label in line with the text, colours and box height. The label is made on first need,
// and if that fails the next refresh tries again.
void EditBox::refresh() {
    const bool empty = text_.empty();
    const std::string& shown = empty ? placeholder_ : text_;
    if (!label_) {
        if (font_.empty()) return;  // nothing to draw with yet
        label_ = Label::createWithTTF(shown, font_, fontSize_);
        if (!label_) return;
        // Anchored at the middle of its left edge, so text grows rightwards from the padding and
        // stays centred in height.
        label_->setAnchorPoint({0, 0.5f});
        addChild(label_, 1);
    }
    label_->setString(shown);
    label_->setTextColor(empty ? placeholderColor_ : fontColor_);
    label_->setPosition(kTextPadding, getContentSize().height / 2);
}

std::string EditBox::describe() const {
    std::string out = "EditBox text=\"" + text_ + "\" placeholder=\"" + placeholder_ + "\"";
    // With a 32-bit int the longest result is 24 characters, so 48 leaves room.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, " max=%d%s", maxLength_, isEditing() ? " editing" : "");
    return out + buffer;
}

}  // namespace engine
