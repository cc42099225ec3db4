/*
 * Keeps the running scene, the frame loop and the mapping between window pixels and the design
 * area. A first scene is entered at once; later ones are parked in next_ or fade_ until mainLoop
 * swaps them in through setNextScene. Each mainLoop drains posted work, makes a pending switch,
 * advances the fade, scheduler and actions unless paused, then draws. Drawing lays the letterbox
 * bars and the fade colour over the scene, serves captures and presents. While a fade runs, the
 * event dispatcher is blocked, so whatever ends or cancels the fade must also unblock it.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Events.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/platform/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

namespace engine {

// elapsed covers both halves of the fade, and switched turns true once, when the scenes change in
// the middle.
struct Director::Fade {
    std::shared_ptr<Scene> scene;
    float duration = 0;
    Color3B colour;
    double elapsed = 0;
    std::uint64_t createdFrame = 0;
    bool switched = false;
};

namespace {
// Summed frame times can land a hair short of a boundary. Anything within this many seconds counts
// as reached, so the switch or the end does not slip by a frame.
constexpr double kFadeEpsilon = 1e-5;
}

Director& Director::instance() {
    static Director director;
    return director;
}

// The texture cache gets a function, not a pointer, because renderer_ is still null here and may
// be replaced later. framesCache_ refers to *textures_, so textures_ must stay declared before it.
Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()),
      textures_(std::make_unique<TextureCache>([this] { return renderer_.get(); })),
      framesCache_(std::make_unique<SpriteFrameCache>(*textures_)),
      pool_(std::make_unique<ReleasePool>()) {}

// Static destruction: take the scene down while the scheduler, actions, listeners and caches
// it talks to still exist. Nothing else here: other singletons may already be gone.
Director::~Director() {
    dropScenes();
    pool_->drain();
}

// ---- view ----

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // The context was built on the old renderer, so it goes first; drawScene makes a new one when
    // needed.
    context_.reset();
    renderer_ = std::move(renderer);
}

void Director::setView(std::unique_ptr<View> view) {
    view_ = std::move(view);
    // Clearing the view leaves the installed renderer in place.
    if (!view_) return;
    if (auto r = view_->takeRenderer()) {
        context_.reset();
        renderer_ = std::move(r);
        setFrameSize(static_cast<float>(renderer_->outputWidth()), static_cast<float>(renderer_->outputHeight()));
    }
}

void Director::setDesignResolution(float width, float height) {
    // Sizes that are not positive are ignored, which keeps the divisions in getViewScale away from
    // zero.
    if (width > 0 && height > 0) design_ = {width, height};
    textures_->setPictureScale(getViewScale());
}

// Pictures are held no larger than the view draws them.
void Director::setFrameSize(float width, float height) {
    if (width > 0 && height > 0) frame_ = {width, height};
    textures_->setPictureScale(getViewScale());
}

void Director::setLetterbox(bool on) {
    letterbox_ = on;
    textures_->setPictureScale(getViewScale());
}

float Director::getViewScale() const {
    // With a 640x1136 design in a 1280x1704 frame, across is 2 and down is 1.5. No-border takes 2
    // and crops the height; letterbox takes 1.5 and leaves room at the sides.
    const float across = frame_.width / design_.width, down = frame_.height / design_.height;
    return letterbox_ ? std::min(across, down) : std::max(across, down);
}

Size Director::getVisibleSize() const {
    if (letterbox_) return design_;
    // In the same 1280x1704 frame at scale 2, 640x852 of the design shows, and getVisibleOrigin
    // gives (0, 142).
    const float scale = getViewScale();
    return {frame_.width / scale, frame_.height / scale};
}

Vec2 Director::getVisibleOrigin() const {
    const Size visible = getVisibleSize();
    return {(design_.width - visible.width) / 2, (design_.height - visible.height) / 2};
}

// Where the design origin lands in window pixels: the design area is centred and cropped.
Vec2 Director::viewOffset() const {
    const float scale = getViewScale();
    // A negative offset means that side is cropped: 1704 - 1136 * 2 gives -284 at the bottom.
    // Letterboxed at 1.5, x is 160, the width of a side bar.
    return {(frame_.width - design_.width * scale) / 2, (frame_.height - design_.height * scale) / 2};
}

Vec2 Director::convertToDesign(Vec2 windowPixel) const {
    const float scale = getViewScale();
    const Vec2 offset = viewOffset();
    // Window y runs down and design y runs up, hence the flip by the frame height. In a 1280x1704
    // frame at scale 2, pixel (0, 0) becomes (0, (1704 + 284) / 2) = (0, 994), the top of the
    // visible part.
    return {(windowPixel.x - offset.x) / scale, (frame_.height - windowPixel.y - offset.y) / scale};
}

Vec2 Director::convertToWindowPixel(Vec2 design) const {
    const float scale = getViewScale();
    const Vec2 offset = viewOffset();
    return {design.x * scale + offset.x, frame_.height - (design.y * scale + offset.y)};
}

// ---- scenes ----

void Director::runWithScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        logWarnOnce("runWithScene: no scene to run; the running one stays");
        return;
    }
    if (running_ || fade_) {
        replaceScene(scene);
        return;
    }
    // Nothing is running, so the scene's onEnter is called before this returns.
    next_ = scene;
    setNextScene(true);
}

void Director::replaceScene(const std::shared_ptr<Scene>& scene) {
    if (!scene) {
        logWarnOnce("replaceScene: no scene to go to; the running one stays");
        return;
    }
    // advanceFade will not reach the end of a cancelled fade, so input has to be unblocked here.
    if (fade_) {
        fade_ = nullptr;
        events_->setBlocked(false);
    }
    next_ = scene;
}

void Director::replaceSceneWithFade(const std::shared_ptr<Scene>& scene, float duration, Color3B colour) {
    if (!scene) {
        logWarnOnce("replaceSceneWithFade: no scene to fade to; the running one stays");
        return;
    }
    // With no running scene there is nothing to fade from.
    if (duration <= 0 || !running_) {
        replaceScene(scene);
        return;
    }
    // Drops a switch still pending, which mainLoop would otherwise make before the fade starts. A
    // fade already running is replaced and the time starts again from zero.
    next_ = nullptr;
    fade_ = std::make_shared<Fade>();
    fade_->scene = scene;
    fade_->duration = duration;
    fade_->colour = colour;
    fade_->createdFrame = frames_;
    events_->setBlocked(true);
}

void Director::setNextScene(bool finishTransition) {
    std::shared_ptr<Scene> old = std::move(running_);
    // Both pointers are settled before any callback runs. The old scene's onExit already sees the
    // new one as running, and a replaceScene made from a callback stays in next_ for the next
    // frame.
    running_ = std::move(next_);
    next_ = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
        // Inside a frame the pool keeps the old scene until the frame ends; outside any scope hold
        // does nothing.
        pool_->hold(old);
    }
    if (running_) {
        // onEnter may make the director let go of running_, for example through reset, so a local
        // reference keeps the scene alive for both calls.
        std::shared_ptr<Scene> keep = running_;
        keep->onEnter();
        // During a fade this is left to advanceFade, which calls it once the fade is over.
        if (finishTransition) keep->onEnterTransitionDidFinish();
    }
}

void Director::advanceFade(float dt) {
    if (!fade_ || frames_ <= fade_->createdFrame) return;  // starts counting on the frame after the call
    // Scene callbacks may clear or replace fade_, so the work goes on with a reference of its own.
    std::shared_ptr<Fade> fade = fade_;
    fade->elapsed += dt;
    const double half = fade->duration / 2.0;
    // With a duration of 1 and steps of 0.25, the switch comes at 0.5 and the end at 1.0. One very
    // long step does both in the same call.
    if (!fade->switched && fade->elapsed >= half - kFadeEpsilon) {
        fade->switched = true;
        next_ = fade->scene;
        setNextScene(false);
        if (fade_ != fade) return;  // the new scene's onEnter replaced it again
    }
    if (fade->elapsed >= fade->duration - kFadeEpsilon) {
        // Cleared and unblocked before the callback, so that a fade started from
        // onEnterTransitionDidFinish survives with its input block.
        fade_ = nullptr;
        events_->setBlocked(false);
        if (std::shared_ptr<Scene> keep = running_) keep->onEnterTransitionDidFinish();
    }
}

float Director::getTransitionOverlayOpacity() const {
    if (!fade_) return 0;
    const double half = fade_->duration / 2.0;
    // Rises to full at the switch and falls afterwards: for a duration of 1, both 0.25 and 0.75
    // elapsed give 0.5, or 127.5 of 255. The clamp takes care of steps that overshoot.
    const double t = fade_->switched ? (fade_->duration - fade_->elapsed) / half : fade_->elapsed / half;
    return static_cast<float>(std::clamp(t, 0.0, 1.0) * 255.0);
}

// ---- loop ----

void Director::mainLoop(float dt, bool draw) {
    ReleasePool::Scope frame(*pool_);  // nodes removed during the frame go when it ends
    // Counted before anything else runs, so a fade started during this frame has createdFrame
    // equal to frames_ and waits for the next one.
    ++frames_;
    // Runs before the check of next_, so a replaceScene posted from elsewhere takes effect in this
    // same frame. Neither step is held back by the pause.
    MainThreadQueue::instance().drain();
    if (next_) setNextScene(true);
    if (!paused_) {
        advanceFade(dt);
        scheduler_->update(dt);
        actions_->update(dt);
    }
    if (renderer_) {
        // A waiting capture forces a draw even when paused or when draw is false.
        if ((draw && !paused_) || !captures_.empty()) drawScene();
    } else {
        runCaptures();  // nothing to capture from: report failure rather than wait for ever
    }
    textures_->frameDone();
}

void Director::drawScene() {
    if (!renderer_) return;
    renderer_->setTarget(nullptr, getViewScale(), viewOffset());
    renderer_->clear({0, 0, 0, 255});
    // One context kept across frames, so its batch buffers are not regrown every frame.
    if (!context_) context_ = std::make_unique<RenderContext>(*renderer_);
    RenderContext& ctx = *context_;
    if (running_) running_->visit(ctx, Affine::identity(), DrawState{});
    if (letterbox_) {
        // Bars over whatever the scene drew beyond the design area.
        const float w = design_.width, h = design_.height, far = 10 * std::max(w, h);
        // Left, right, bottom, top. The side bars also cover the corners, so the other two need
        // only the design width. For 640x1136, far is 11360 and the left bar spans y from -11360
        // to 12496.
        const Rect bars[4] = {
            {-far, -far, far, h + 2 * far}, {w, -far, far, h + 2 * far}, {0, -far, w, far}, {0, h, w, far}};
        for (const Rect& bar : bars) {
            const Vec2 corners[4] = {{bar.getMinX(), bar.getMinY()},
                                     {bar.getMaxX(), bar.getMinY()},
                                     {bar.getMaxX(), bar.getMaxY()},
                                     {bar.getMinX(), bar.getMaxY()}};
            ctx.drawSolidQuad(corners, Color4B(0, 0, 0, 255));
        }
    }
    if (fade_) {
        // The design area is enough: without letterbox the frame shows no more than that, and with
        // it the rest is already black.
        const Vec2 corners[4] = {{0, 0}, {design_.width, 0}, {design_.width, design_.height}, {0, design_.height}};
        const auto alpha = static_cast<std::uint8_t>(std::lround(getTransitionOverlayOpacity()));
        ctx.drawSolidQuad(corners, Color4B(fade_->colour, alpha));
    }
    // Batched quads must reach the renderer before the pixels are read, and the read comes before
    // present, after which a back buffer need not keep its contents.
    ctx.flush();
    runCaptures();
    renderer_->present();
}

void Director::runCaptures() {
    if (captures_.empty()) return;
    // Taken out first, so a callback may ask for another capture; that one waits for a later
    // frame.
    auto batch = std::move(captures_);
    captures_.clear();
    std::shared_ptr<Image> picture;
    if (renderer_) {
        // One picture serves the whole batch. It stays null without a renderer, and each request
        // then reports failure.
        picture = renderer_->isNull() ? std::make_shared<Image>(renderer_->outputWidth(), renderer_->outputHeight())
                                      : renderer_->readPixels();
    }
    for (auto& [path, done] : batch) {
        const bool ok = picture && picture->savePNG(path);
        if (!ok) log("screen capture to %s failed", path.c_str());
        if (done) done(ok, path);
    }
}

void Director::captureScreen(const std::string& fullPath, std::function<void(bool, const std::string&)> done) {
    captures_.emplace_back(fullPath, std::move(done));
}

void Director::end() {
    ending_ = true;
    if (endHandler_) {
        // Called through a copy, since the handler may itself replace or clear endHandler_.
        auto handler = endHandler_;
        handler();
    }
}

// ---- reset ----

void Director::dropScenes() {
    fade_ = nullptr;
    next_ = nullptr;
    std::shared_ptr<Scene> old = std::move(running_);
    // Unlike in setNextScene, no scene counts as running while the old one exits, and the old one
    // is not put in the pool.
    running_ = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
}

void Director::reset() {
    // Scenes go first, while the services their onExit and cleanup may use still hold their
    // entries.
    dropScenes();
    pool_->drain();
    scheduler_->clear();
    actions_->clear();
    events_->removeAllListeners();
    // Dropping a fade does not lift its input block. The design size, frame size and animation
    // interval are kept.
    events_->setBlocked(false);
    captures_.clear();
    endHandler_ = nullptr;
    paused_ = ending_ = false;
    letterbox_ = false;
    frames_ = 0;
    framesCache_->removeAllSpriteFrames();
    textures_->removeAllTextures();
    MainThreadQueue::instance().clear();
    setTextInputTarget(nullptr);
}

void Director::shutdown() {
    // Textures are dropped while the renderer still exists; then the context goes before the
    // renderer it refers to, and the renderer before the view.
    reset();
    context_.reset();
    renderer_.reset();
    view_.reset();
}

}  // namespace engine
