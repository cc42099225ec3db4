#pragma once
// Runs the scenes: one frame = input already dispatched by the host, main-thread queue,
// scheduler, actions, then drawing. Owns the caches, the dispatcher and the renderer.
// Include the header of what you reach through it (the caches, the scheduler...): this
// one only names them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Geometry.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class ReleasePool;
class RenderContext;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;
class View;

class Director {
public:
    static Director& instance();

    // ---- view ----
    void setRenderer(std::unique_ptr<Renderer> renderer);  // the host installs one
    Renderer* getRenderer() const { return renderer_.get(); }
    void setView(std::unique_ptr<View> view);  // also installs its renderer
    View* getView() const { return view_.get(); }
    bool hasView() const { return view_ != nullptr; }
    bool hasRenderer() const { return renderer_ != nullptr; }
    // Design resolution with the no-border policy: scale = max(frame w / design w, frame h / design h).
    void setDesignResolution(float width, float height);
    void setFrameSize(float width, float height);  // the window's size in pixels
    Size getDesignSize() const { return design_; }
    Size getFrameSize() const { return frame_; }
    Size getVisibleSize() const;  // the part of the design area that shows
    Vec2 getVisibleOrigin() const;
    Size getWinSize() const { return design_; }
    float getViewScale() const;
    // Letterbox: the whole design area shows, scaled to fit and centred, with black bars where
    // the frame is wider or taller (a full screen of another shape). Off (the default): the
    // no-border policy above.
    void setLetterbox(bool on);
    bool isLetterboxed() const { return letterbox_; }
    // Converts a window pixel (top-left origin) to design coordinates.
    Vec2 convertToDesign(Vec2 windowPixel) const;
    Vec2 convertToWindowPixel(Vec2 design) const;  // the inverse of convertToDesign

    // ---- scenes ----
    void runWithScene(const std::shared_ptr<Scene>& scene);
    void replaceScene(const std::shared_ptr<Scene>& scene);  // takes effect at the next frame
    // Fade out to `colour` over half of `duration`, switch, fade in over the other half.
    // Time counts from the next frame; touches and keys are dropped while it runs. A
    // duration of 0 is a plain replaceScene. A later replaceScene cancels the fade.
    void replaceSceneWithFade(const std::shared_ptr<Scene>& scene, float duration, Color3B colour);
    bool isInTransition() const { return fade_ != nullptr; }
    // Opacity (0..255) of the colour drawn over the screen by a running fade; 0 without one.
    float getTransitionOverlayOpacity() const;
    Scene* getRunningScene() const { return running_.get(); }
    std::shared_ptr<Scene> getRunningSceneShared() const { return running_; }

    // ---- loop ----
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // Runs one frame of `dt` seconds: main-thread queue, pending scene switch, scheduler,
    // actions, draw (if a renderer is installed) and present. `draw` false leaves the drawing
    // out (a scripted run hurrying through a wait); the next drawn frame shows it all.
    void mainLoop(float dt, bool draw = true);
    void drawScene();                         // draws the running scene without advancing anything
    void stopAnimation() { paused_ = true; }  // frames run no updates while stopped
    void startAnimation() { paused_ = false; }
    bool isAnimationStopped() const { return paused_; }
    void end();  // asks the host to quit after this frame
    bool isEnding() const { return ending_; }
    std::uint64_t getTotalFrames() const { return frames_; }
    // Called once per end() so the host can quit its loop.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    // Capture the next drawn frame of the screen to a PNG (full path); calls back with success
    // after that frame. The null renderer captures a blank picture of the frame size; with
    // no renderer at all the callback reports failure on the next frame.
    void captureScreen(const std::string& fullPath, std::function<void(bool, const std::string&)> done);

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }
    EventDispatcher& events() { return *events_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& spriteFrames() { return *framesCache_; }
    ReleasePool& releasePool() { return *pool_; }

    // Drops scenes, listeners, schedules, actions, caches and work posted to the main thread
    // (tests and shutdown). Keeps the renderer and the view.
    void reset();
    // reset(), then releases the renderer and the view (before the host shuts SDL down).
    void shutdown();
    ~Director();

private:
    Director();
    void setNextScene(bool finishTransition);
    void advanceFade(float dt);
    void runCaptures();
    void dropScenes();
    Vec2 viewOffset() const;
    std::unique_ptr<View> view_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<RenderContext> context_;  // drawing state reused from frame to frame
    Size design_{640, 1136};
    Size frame_{640, 1136};
    std::shared_ptr<Scene> running_, next_;
    struct Fade;
    std::shared_ptr<Fade> fade_;
    double interval_ = 1.0 / kFramesPerSecond;
    bool paused_ = false, ending_ = false;
    bool letterbox_ = false;
    std::uint64_t frames_ = 0;
    std::function<void()> endHandler_;
    std::vector<std::pair<std::string, std::function<void(bool, const std::string&)>>> captures_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> framesCache_;
    std::unique_ptr<ReleasePool> pool_;  // last, so emptied first while everything else still exists
};

}  // namespace engine
