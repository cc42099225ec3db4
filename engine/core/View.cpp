#include "engine/core/View.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/platform/Image.h"
#include "engine/render/DamageRenderer.h"

namespace engine {
namespace {

SDL_Window* asWindow(void* w) { return static_cast<SDL_Window*>(w); }

Vec2 windowPixel(SDL_Window* window, float x, float y) {
    // Mouse positions are in window points; the director works in drawable pixels.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    const float sx = w > 0 ? static_cast<float>(pw) / w : 1, sy = h > 0 ? static_cast<float>(ph) / h : 1;
    return {x * sx, y * sy};
}

Vec2 toDesign(SDL_Window* window, float x, float y) {
    return Director::instance().convertToDesign(windowPixel(window, x, y));
}

}  // namespace

std::unique_ptr<View> View::create(const Options& options) {
    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("no video: %s", SDL_GetError());
        return nullptr;
    }
    if (!options.nullRenderer) {
        // OpenGL (Mesa) stays loaded for the process: a new window (tests, scripted runs) does
        // not load it again, and leak reports from inside it stay readable.
        static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        (void)glLoaded;
    }
    // Touch screens send their own finger events; the mouse copies of them would touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    int width = options.width, height = options.height;
    SDL_Rect usable;
    if (!options.headless && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // A remembered or asked-for size larger than this screen: the largest that fits, same shape.
        const double fit = std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        width = std::max(1, static_cast<int>(width * fit));
        height = std::max(1, static_cast<int>(height * fit));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!options.nullRenderer) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, flags);
    if (!window && (flags & SDL_WINDOW_OPENGL)) {
        // No OpenGL at all: a plain window for the software renderer.
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags & ~SDL_WINDOW_OPENGL);
    }
    if (!window) {
        log("no window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<View> view(new View());
    view->options_ = options;
    view->window_ = window;
    view->windowed_ = {static_cast<float>(width), static_cast<float>(height)};
    if (options.nullRenderer) {
        int pw = 0, ph = 0;
        SDL_GetWindowSizeInPixels(window, &pw, &ph);
        view->renderer_ = createNullRenderer(pw, ph);
    } else {
        view->renderer_ = createSdlRenderer(window, options.vsync);
        if (view->renderer_ && options.redrawOnlyChanges.value_or(!options.headless))
            view->renderer_ = std::make_unique<DamageRenderer>(std::move(view->renderer_));
    }
    if (!view->renderer_) {
        log("no renderer for the window");
        return nullptr;  // the view's destructor closes the window
    }
    return view;
}

View::~View() {
    if (window_) SDL_DestroyWindow(asWindow(window_));
}

void View::setIcon(const Image& picture) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.data()),
                                                              picture.width(), picture.height(), 32,
                                                              picture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(asWindow(window_), surface);
    SDL_FreeSurface(surface);
}

void View::toggleFullscreen() {
    SDL_Window* window = asWindow(window_);
    const bool leaving = isFullscreen();
    if (SDL_SetWindowFullscreen(window, leaving ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("full screen: %s", SDL_GetError());
    }
    // Back to the window as it was (not every video driver restores it by itself).
    if (leaving) SDL_SetWindowSize(window, static_cast<int>(windowed_.width), static_cast<int>(windowed_.height));
    // The window system reports the new size as events; the renderer fits its viewport to
    // them as they come in, before the next frame is drawn.
    SDL_PumpEvents();
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    Director::instance().setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
    updateLetterbox();
}

bool View::isFullscreen() const { return (SDL_GetWindowFlags(asWindow(window_)) & SDL_WINDOW_FULLSCREEN) != 0; }

// Letterboxed whenever the window does not have the design's shape: full screen, maximised,
// or sized by a window manager that will not keep the shape. Then the whole picture shows
// instead of being cropped.
void View::updateLetterbox() {
    auto& director = Director::instance();
    const Uint32 flags = SDL_GetWindowFlags(asWindow(window_));
    const Size frame = director.getFrameSize(), design = director.getDesignSize();
    const float shape = (frame.width / frame.height) / (design.width / design.height);
    const bool letterbox = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) != 0 || std::abs(shape - 1) > 0.02f;
    if (letterbox == director.isLetterboxed()) return;
    director.setLetterbox(letterbox);
    // Everything moves: the next frame is drawn whole, bars included.
    if (Renderer* renderer = director.getRenderer()) renderer->invalidate();
}

Size View::sizeKeepingAspect(Size before, Size now, float aspect) {
    if (aspect <= 0 || now.width <= 0 || now.height <= 0) return now;
    const float across = before.width > 0 ? std::abs(now.width - before.width) / before.width : 1;
    const float down = before.height > 0 ? std::abs(now.height - before.height) / before.height : 0;
    if (across > down) return {now.width, std::round(now.width / aspect)};
    return {std::round(now.height * aspect), now.height};
}

// A resize by the player (or the window manager) while the window is an ordinary window:
// keep its shape and remember it.
void View::resized(int width, int height) {
    SDL_Window* window = asWindow(window_);
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED)) return;
    const Size now{static_cast<float>(width), static_cast<float>(height)};
    const Size before = windowed_;
    windowed_ = now;
    // The window manager's answer to the size we asked for: taken as it is, so that one that
    // insists on its own size (a tiling one) gets it and the picture is letterboxed, rather
    // than the window being fought over.
    const bool answer = asked_.width > 0;
    asked_ = {};
    if (answer) return;
    Size kept = sizeKeepingAspect(before, now, options_.keepAspect);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (kept.width > usable.w || kept.height > usable.h)) {
        const float fit = std::min(usable.w / kept.width, usable.h / kept.height);
        kept = {std::floor(kept.width * fit), std::floor(kept.height * fit)};
    }
    if (std::abs(kept.width - now.width) > 1 || std::abs(kept.height - now.height) > 1) {
        asked_ = kept;
        SDL_SetWindowSize(window, static_cast<int>(kept.width), static_cast<int>(kept.height));
    }
}

void View::startTextInput() { SDL_StartTextInput(); }

void View::startTextInput(Rect area, int maxChars, const std::string& text) {
    // Design points (origin bottom-left) -> drawable pixels (origin top-left) -> window points.
    auto& director = Director::instance();
    const Vec2 a = director.convertToWindowPixel({area.getMinX(), area.getMaxY()});
    const Vec2 b = director.convertToWindowPixel({area.getMaxX(), area.getMinY()});
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_Window* window = asWindow(window_);
    SDL_GetWindowSize(window, &w, &h);
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    const float sx = pw > 0 ? static_cast<float>(w) / pw : 1, sy = ph > 0 ? static_cast<float>(h) / ph : 1;
    TextField field{Rect(a.x * sx, a.y * sy, (b.x - a.x) * sx, (b.y - a.y) * sy), maxChars, text};
    SDL_Rect near{static_cast<int>(field.area.getMinX()), static_cast<int>(field.area.getMinY()),
                  static_cast<int>(field.area.size.width), static_cast<int>(field.area.size.height)};
    SDL_SetTextInputRect(&near);  // where an input method shows its candidates
    SDL_StartTextInput();
    if (textField_) {
        textFieldShown_ = true;
        textField_(&field);
    }
}

void View::stopTextInput() {
    SDL_StopTextInput();
    if (textFieldShown_) {
        textFieldShown_ = false;
        if (textField_) textField_(nullptr);
    }
}

int View::touchIdFor(std::int64_t finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the lowest id no finger holds
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const auto& entry) { return entry.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

void View::toBackground(const Handlers& handlers) {
    if (minimised_) return;
    minimised_ = true;
    auto& events = Director::instance().events();
    // A finger or button held while the window goes away never comes up: cancel those touches.
    for (const auto& [id, where] : lastTouch_) events.touchCancelled(id, where);
    mouseDown_ = false;
    fingers_.clear();
    lastTouch_.clear();
    if (handlers.onBackground) handlers.onBackground();
}

void View::toForeground(const Handlers& handlers) {
    if (!minimised_) return;
    minimised_ = false;
    if (handlers.onForeground) handlers.onForeground();
}

void View::quit(const Handlers& handlers) {
    if (quitSent_) return;
    quitSent_ = true;
    if (handlers.onQuit) handlers.onQuit();
}

// Touches pass through here on their way to the dispatcher, so that a move to the background
// can cancel the ones that are down where they were last seen.
struct View::Touches {
    EventDispatcher& dispatcher;
    std::map<int, Vec2>& last;
    void began(int id, Vec2 p) {
        last[id] = p;
        dispatcher.touchBegan(id, p);
    }
    void moved(int id, Vec2 p) {
        last[id] = p;
        dispatcher.touchMoved(id, p);
    }
    void ended(int id, Vec2 p) {
        last.erase(id);
        dispatcher.touchEnded(id, p);
    }
};

void View::pollEvents(const Handlers& handlers) {
    Touches touches{Director::instance().events(), lastTouch_};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP: onMouse(e, touches); break;
            case SDL_MOUSEWHEEL: onWheel(e); break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: onFinger(e, touches); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: onKey(e); break;
            case SDL_TEXTINPUT:
                if (textFieldShown_) break;
                if (const TextInputTarget* target = getTextInputTarget(); target && target->onText)
                    target->onText(e.text.text);
                break;
            case SDL_WINDOWEVENT: onWindowEvent(e, handlers); break;
            case SDL_APP_WILLENTERBACKGROUND: toBackground(handlers); break;
            case SDL_APP_DIDENTERFOREGROUND: toForeground(handlers); break;
            case SDL_QUIT: quit(handlers); break;
            default: break;
        }
    }
}

// The left button is a touch; the mouse events SDL makes from real touches are left to onFinger.
void View::onMouse(const SDL_Event& e, Touches& touches) {
    SDL_Window* window = asWindow(window_);
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
        touches.moved(0, toDesign(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return;
    }
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_ == down) return;
    mouseDown_ = down;
    const Vec2 p = toDesign(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (down) touches.began(0, p);
    else touches.ended(0, p);
}

void View::onWheel(const SDL_Event& e) {
    if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    float notches = e.wheel.preciseY;
    if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
    Director::instance().events().wheelScrolled(
        toDesign(asWindow(window_), static_cast<float>(mx), static_cast<float>(my)), notches);
}

void View::onFinger(const SDL_Event& e, Touches& touches) {
    SDL_Window* window = asWindow(window_);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 p = toDesign(window, e.tfinger.x * w, e.tfinger.y * h);
    const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (e.type == SDL_FINGERDOWN) {
        touches.began(id, p);
    } else if (e.type == SDL_FINGERMOTION) {
        touches.moved(id, p);
    } else {
        touches.ended(id, p);
        fingers_.erase(e.tfinger.fingerId);
    }
}

// While an edit box is being edited it takes Backspace and Return; F11 is the window's own;
// Escape, the back button and Backspace elsewhere are the phone's back key.
void View::onKey(const SDL_Event& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const SDL_Keycode key = e.key.keysym.sym;
    const TextInputTarget* target = SDL_IsTextInputActive() ? getTextInputTarget() : nullptr;
    if (target && textFieldShown_) return;  // the platform's field has the keys
    if (target && down && key == SDLK_BACKSPACE) {
        if (target->onBackspace) target->onBackspace();
        return;
    }
    if (target && down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
        if (target->onReturn) target->onReturn();
        return;
    }
    if (key == SDLK_F11) {
        if (down && !e.key.repeat) toggleFullscreen();
        return;
    }
    KeyCode code = KeyCode::None;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !target)) code = KeyCode::Back;
    else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !target) code = KeyCode::Enter;
    else if (key == SDLK_SPACE && !target) code = KeyCode::Space;
    if (code == KeyCode::None || (down && e.key.repeat)) return;
    auto& dispatcher = Director::instance().events();
    if (down) dispatcher.keyPressed(code);
    else dispatcher.keyReleased(code);
}

void View::onWindowEvent(const SDL_Event& e, const Handlers& handlers) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: toBackground(handlers); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED: toForeground(handlers); break;
        case SDL_WINDOWEVENT_RESIZED: resized(e.window.data1, e.window.data2); break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The window's picture may be gone: the next frame is drawn and shown whole.
            if (Renderer* renderer = Director::instance().getRenderer()) renderer->invalidate();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int pw = 0, ph = 0;
            SDL_GetWindowSizeInPixels(asWindow(window_), &pw, &ph);
            Director::instance().setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
            updateLetterbox();
            break;
        }
        case SDL_WINDOWEVENT_CLOSE: quit(handlers); break;
        default: break;
    }
}

}  // namespace engine
