#pragma once
// Scenes and layers. A scene, a plain layer and a coloured layer start with the design
// size (640 x 1136) as content size and anchor (0, 0).
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    bool init() override;
    std::string describe() const override;
};

class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    bool init() override;
    std::string describe() const override;
};

// A layer filled with one colour (its own opacity is the colour's alpha).
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(Color4B colour);
    static std::shared_ptr<LayerColor> create(Color4B colour, float width, float height);
    bool initWithColor(Color4B colour);
    bool initWithColor(Color4B colour, float width, float height);
    void draw(RenderContext& ctx, const Affine& transform, const DrawState& state) override;
    void setBlendMode(BlendMode mode);
    std::string describe() const override;

private:
    int blend_ = 0;
};

}  // namespace engine
