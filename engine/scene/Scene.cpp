/*
 * Provides containers the size of the design area and a layer filled with one colour. Scene and
 * Layer take their size from the Director in init; LayerColor runs Layer::init first, then stores
 * its colour in the node's colour and opacity, and draws a single quad from the state it is given.
 */
#include "engine/scene/Scene.h"

#include <cstdio>

#include "engine/core/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return make<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getDesignSize());
    return true;
}

std::string Scene::describe() const { return "Scene"; }

std::shared_ptr<Layer> Layer::create() { return make<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getDesignSize());
    return true;
}

std::string Layer::describe() const { return "Layer"; }

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour) {
    auto layer = std::make_shared<LayerColor>();
    if (!layer->initWithColor(colour)) return nullptr;
    return layer;
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
    auto layer = std::make_shared<LayerColor>();
    if (!layer->initWithColor(colour, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(Color4B colour) {
    // Resets the anchor and size as well, so calling this again on a resized layer returns it to
    // the design size.
    if (!Layer::init()) return false;
    setColor(colour.rgb());
    setOpacity(colour.a);
    return true;
}

bool LayerColor::initWithColor(Color4B colour, float width, float height) {
    if (!initWithColor(colour)) return false;
    // Must come after the other overload, which sets the design size and would overwrite this one.
    setContentSize({width, height});
    return true;
}

// Kept as an integer and cast back in draw.
void LayerColor::setBlendMode(BlendMode mode) { blend_ = static_cast<int>(mode); }

void LayerColor::draw(RenderContext& ctx, const Affine& transform, const DrawState& state) {
    const Size s = getContentSize();
    // Corners run counter-clockwise from the bottom left.
    const Vec2 corners[4] = {transform.apply({0, 0}), transform.apply({s.width, 0}),
                             transform.apply({s.width, s.height}), transform.apply({0, s.height})};
    ctx.drawSolidQuad(corners, Color4B(state.color, state.opacity), static_cast<BlendMode>(blend_));
}

std::string LayerColor::describe() const {
    char buffer[64];
    const Color3B c = getColor();
    std::snprintf(buffer, sizeof buffer, "LayerColor color=(%d,%d,%d,%d)", c.r, c.g, c.b, getOpacity());
    return buffer;
}

}  // namespace engine
