#pragma once
// Shared fixture of the engine core tests: a null renderer, a fixed clock, a running scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace coretest {

namespace drv = engine::testing;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
    }
    // The scene goes while the fixture's own members, which its nodes may point at, still exist.
    void TearDown() override { drv::tearDown(); }
    engine::Director& director() { return engine::Director::instance(); }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    std::shared_ptr<engine::Scene> scene;
};

// A node that writes its tag into a shared log whenever it is drawn, and keeps what it was
// drawn with.
class Recorder : public engine::Node {
public:
    static std::shared_ptr<Recorder> create(std::vector<int>* log, int tag, engine::Size size = {100, 100}) {
        auto node = engine::make<Recorder>();
        node->log_ = log;
        node->setTag(tag);
        node->setContentSize(size);
        return node;
    }
    void draw(engine::RenderContext&, const engine::Affine& transform, const engine::DrawState& state) override {
        if (log_) log_->push_back(getTag());
        lastState = state;
        lastTransform = transform;
    }
    engine::DrawState lastState;
    engine::Affine lastTransform;

private:
    std::vector<int>* log_ = nullptr;
};

// A renderer that keeps what it was asked to do: clip rectangles and solid shapes.
class RecordingRenderer final : public engine::Renderer {
public:
    struct Solid {
        engine::Color4B colour;
        engine::Vec2 firstCorner;
    };
    bool isNull() const override { return true; }
    int outputWidth() const override { return 640; }
    int outputHeight() const override { return 1136; }
    engine::TexturePtr createTexture(const engine::Image&, const std::string& key) override {
        return std::make_shared<engine::Texture>(1, 1, nullptr, key);
    }
    engine::TexturePtr createTexture(int w, int h, const std::string& key) override {
        return std::make_shared<engine::Texture>(w, h, nullptr, key);
    }
    engine::TexturePtr createTargetTexture(int w, int h) override {
        return std::make_shared<engine::Texture>(w, h, nullptr, "");
    }
    bool owns(const engine::Texture& t) const override { return t.handle() == nullptr; }
    void setTarget(engine::Texture* target, float scale, engine::Vec2 offset) override {
        rememberTarget(target, scale, offset);
    }
    void clear(engine::Color4B) override { solids.clear(); }
    void setClipRect(const engine::Rect* r) override {
        clips.push_back(r ? std::make_shared<engine::Rect>(*r) : nullptr);
    }
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* v, int vertexCount, const int*, int,
                       engine::BlendMode) override {
        if (!texture)
            for (int i = 0; i + 3 < vertexCount; i += 4) solids.push_back({v[i].color, {v[i].x, v[i].y}});
    }
    void present() override { countFrame(); }
    std::shared_ptr<engine::Image> readPixels() override { return nullptr; }

    std::vector<std::shared_ptr<engine::Rect>> clips;  // nullptr entries: clip switched off
    std::vector<Solid> solids;                         // of the last frame drawn
};

// Installs a RecordingRenderer for one test and puts a null renderer back afterwards.
class RecordingRendererScope {
public:
    RecordingRendererScope() {
        auto r = std::make_unique<RecordingRenderer>();
        renderer = r.get();
        engine::Director::instance().setRenderer(std::move(r));
    }
    ~RecordingRendererScope() { engine::Director::instance().setRenderer(engine::createNullRenderer(640, 1136)); }
    RecordingRenderer* renderer;
};

}  // namespace coretest
