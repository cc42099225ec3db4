/*
 * Assembles a window from a SmallLayer and a frame, and hands back a small value object that
 * points at both. Pictures, texts and the close button are added to the layer beside the frame, so
 * they share its coordinates and do not move when the frame is resized. open() comes first;
 * shrinkTo() belongs after the last content is placed and before addCloseButton(), which reads the
 * frame's edges once.
 */
#include "game/ui/PageWindow.h"

#include <cmath>

#include "engine/scene/Menu.h"
#include "game/ui/MenuButton.h"
#include "game/ui/SmallLayer.h"
#include "game/ui/Style.h"

PageWindow PageWindow::open(engine::Node* screen, engine::Size frameSize, engine::Vec2 centre, Tags tags) {
    PageWindow window;
    window.tags_ = tags;
    auto layer = SmallLayer::createWindow();
    // The window returned here has null pointers, which the other methods test: adding yields
    // null, and shrinking or closing does nothing.
    if (!layer || !screen) return window;
    screen->addChild(layer, tags.layer, tags.layer);
    auto frame = engine::NineSliceSprite::create("window_waku.png", 60, 60, 60, 60);
    frame->setContentSize(frameSize);
    frame->setPosition(centre);
    layer->addChild(frame, tags.frame, tags.frame);
    // Plain pointers: the nodes belong to the screen's tree, and closing does not reset these, so
    // the object is of use only while its window is on the screen.
    window.layer_ = layer.get();
    window.frame_ = frame.get();
    return window;
}

engine::Vec2 PageWindow::centre() const { return frame_ ? frame_->getPosition() : engine::Vec2{}; }

float PageWindow::top() const {
    // The frame's position is its centre: at y 500 with height 600 the top is 800.
    return frame_ ? frame_->getPositionY() + frame_->getContentSize().height * 0.5f : 0.0f;
}

float PageWindow::right() const {
    return frame_ ? frame_->getPositionX() + frame_->getContentSize().width * 0.5f : 0.0f;
}

engine::Sprite* PageWindow::addPicture(const std::string& frameName, engine::Vec2 anchor, engine::Vec2 position,
                                       int tag) {
    if (!layer_) return nullptr;
    auto picture = engine::Sprite::create(frameName);
    picture->setAnchorPoint(anchor);
    picture->setPosition(position);
    layer_->addChild(picture, tag, tag);
    return picture.get();
}

engine::Label* PageWindow::addText(const std::string& text, float size, engine::Vec2 anchor, engine::Vec2 position,
                                   float width, int tag) {
    if (!layer_) return nullptr;
    auto label = engine::Label::createWithTTF(text, style::kFont, size, {width, 0});
    label->setTextColor(style::kInk);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    layer_->addChild(label, tag, tag);
    return label.get();
}

void PageWindow::shrinkTo(const engine::Node& last) {
    if (!frame_) return;
    // `last` must be anchored at its top edge and lie in the layer's coordinates. With the top at
    // 800 and `last` at y 400, 100 high, bottom is 300 and the new height 520. The frame's
    // position stays, so top() gives another value afterwards.
    const float bottom = std::trunc(last.getPositionY() - last.getContentSize().height);
    frame_->setContentSize({frame_->getContentSize().width, top() - bottom + 20});
}

void PageWindow::addCloseButton() {
    if (!layer_) return;
    // The callback captures the layer and not this object, which is passed around by value and may
    // be gone when the button is pressed.
    auto* window = layer_;
    auto close = makeMenuButton("return.png", [window](engine::MenuItem*) { window->closeWindow("se/click2.mp3"); });
    close->setPosition(right() - 20, top() - 20);
    close->setTag(tags_.close);  // so that scripts can reach it
    auto menu = engine::Menu::create({close});
    // With the menu at the layer's origin, the button's position can be given in the layer's
    // coordinates.
    menu->setPosition(0, 0);
    layer_->addChild(menu, tags_.close, tags_.close);
}

void PageWindow::close(const std::string& sound) const {
    if (layer_) layer_->closeWindow(sound);
}
