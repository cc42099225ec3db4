#include "engine/core/View.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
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
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (!options.nullRenderer) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, flags);
    if (!window && (flags & SDL_WINDOW_OPENGL)) {
        // No OpenGL at all: a plain window for the software renderer.
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!window) {
        log("no window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<View> view(new View());
    view->options_ = options;
    view->window_ = window;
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

void View::startTextInput() { SDL_StartTextInput(); }
void View::stopTextInput() { SDL_StopTextInput(); }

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

void View::pollEvents(const Handlers& handlers) {
    SDL_Window* window = asWindow(window_);
    auto& dispatcher = Director::instance().events();
    // Remembers where touches are so a move to the background can cancel them in place.
    struct Tracker {
        EventDispatcher& dispatcher;
        std::map<int, Vec2>& last;
        void touchBegan(int id, Vec2 p) { last[id] = p; dispatcher.touchBegan(id, p); }
        void touchMoved(int id, Vec2 p) { last[id] = p; dispatcher.touchMoved(id, p); }
        void touchEnded(int id, Vec2 p) { last.erase(id); dispatcher.touchEnded(id, p); }
        void keyPressed(KeyCode k) { dispatcher.keyPressed(k); }
        void keyReleased(KeyCode k) { dispatcher.keyReleased(k); }
    } events{dispatcher, lastTouch_};
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
                mouseDown_ = true;
                events.touchBegan(0, toDesign(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
                events.touchMoved(0, toDesign(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
                mouseDown_ = false;
                events.touchEnded(0, toDesign(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float notches = e.wheel.preciseY;
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                dispatcher.wheelScrolled(toDesign(window, static_cast<float>(mx), static_cast<float>(my)), notches);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int w = 0, h = 0;
                SDL_GetWindowSize(window, &w, &h);
                const Vec2 p = toDesign(window, e.tfinger.x * w, e.tfinger.y * h);
                const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                if (e.type == SDL_FINGERDOWN) events.touchBegan(id, p);
                else if (e.type == SDL_FINGERMOTION) events.touchMoved(id, p);
                else {
                    events.touchEnded(id, p);
                    fingers_.erase(e.tfinger.fingerId);
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                const SDL_Keycode key = e.key.keysym.sym;
                const TextInputTarget* target = SDL_IsTextInputActive() ? getTextInputTarget() : nullptr;
                if (target && down && key == SDLK_BACKSPACE) {
                    if (target->onBackspace) target->onBackspace();
                    break;
                }
                if (target && down && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    if (target->onReturn) target->onReturn();
                    break;
                }
                KeyCode code = KeyCode::None;
                if (key == SDLK_ESCAPE || key == SDLK_AC_BACK || (key == SDLK_BACKSPACE && !target)) code = KeyCode::Back;
                else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !target) code = KeyCode::Enter;
                if (code == KeyCode::None || (down && e.key.repeat)) break;
                if (down) events.keyPressed(code);
                else events.keyReleased(code);
                break;
            }
            case SDL_TEXTINPUT:
                if (const TextInputTarget* target = getTextInputTarget(); target && target->onText)
                    target->onText(e.text.text);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: toBackground(handlers); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: toForeground(handlers); break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        // The window's picture may be gone: the next frame is drawn and shown whole.
                        if (Renderer* renderer = Director::instance().getRenderer()) renderer->invalidate();
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        int pw = 0, ph = 0;
                        SDL_GetWindowSizeInPixels(window, &pw, &ph);
                        Director::instance().setFrameSize(static_cast<float>(pw), static_cast<float>(ph));
                        break;
                    }
                    case SDL_WINDOWEVENT_CLOSE: quit(handlers); break;
                    default: break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND: toBackground(handlers); break;
            case SDL_APP_DIDENTERFOREGROUND: toForeground(handlers); break;
            case SDL_QUIT: quit(handlers); break;
            default: break;
        }
    }
}

}  // namespace engine
