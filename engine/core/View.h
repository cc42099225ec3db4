#pragma once
// The window and its renderer (the "GL view"). The host creates one, or the game does
// when none is installed. In headless mode SDL's offscreen video driver is used.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

union SDL_Event;

namespace engine {

class View {
public:
    struct Options {
        std::string title = "Tombvale";
        int width = 405, height = 720;  // window size in pixels
        bool headless = false;          // SDL offscreen driver, no window on screen
        bool nullRenderer = false;      // draw nothing at all (logic-only runs)
        bool resizable = true;
        bool vsync = false;
        // Width ÷ height the window keeps when resized (0: any shape). A full-screen or
        // maximised window cannot keep it; the director letterboxes the picture instead.
        float keepAspect = 0;
        // Draw only what changed since the last frame (engine/render/DamageRenderer.h). On by
        // default for a window; headless runs draw every frame whole unless asked.
        std::optional<bool> redrawOnlyChanges;
    };
    // Creates the window and its renderer; Director::setView installs both (and the frame
    // size). Returns nullptr (after logging why) when no window can be made.
    static std::unique_ptr<View> create(const Options& options);
    std::unique_ptr<Renderer> takeRenderer() { return std::move(renderer_); }
    ~View();

    struct Handlers {
        std::function<void()> onBackground;  // minimised or hidden
        std::function<void()> onForeground;  // restored
        std::function<void()> onQuit;        // window closed
    };
    // Handles pending window events: mouse and touch become touches, Escape and Backspace the
    // back key, text input goes to the focused edit box, resizes update the frame size.
    void pollEvents(const Handlers& handlers);

    // The picture the window shows in the task bar.
    void setIcon(const class Image& picture);
    // F11: full screen on the window's display and back. The picture is letterboxed there.
    void toggleFullscreen();
    bool isFullscreen() const;
    // The size in window points the window last had while it was neither full screen nor
    // maximised: what a host remembers for the next run.
    Size windowedSize() const { return windowed_; }
    // A window resized from `before` to `now`, brought back to `aspect` (width ÷ height) by the
    // side that moved the most.
    static Size sizeKeepingAspect(Size before, Size now, float aspect);

    void* sdlWindow() const { return window_; }
    bool isHeadless() const { return options_.headless; }
    // Text input for edit boxes: key events type into the focused TextInputTarget.
    void startTextInput();
    void stopTextInput();
    // The same for an edit box covering `area` (design points) that holds `text` and takes at
    // most `maxChars` characters (-1: any number). A text-field handler, where the platform
    // has one, is shown the box in window points.
    void startTextInput(Rect area, int maxChars, const std::string& text);
    // A platform that edits text in a control of its own (a web page's <input> over the
    // canvas) instead of through key events: called with the field to show, or nullptr to
    // hide it. While it shows, the window's own key and text events do not type.
    struct TextField {
        Rect area;  // window points, from the window's top-left corner
        int maxChars = -1;
        std::string text;
    };
    using TextFieldHandler = std::function<void(const TextField* field)>;
    void setTextFieldHandler(TextFieldHandler handler) { textField_ = std::move(handler); }

private:
    View() = default;
    void toBackground(const Handlers& handlers);
    void toForeground(const Handlers& handlers);
    void quit(const Handlers& handlers);
    int touchIdFor(std::int64_t finger, bool create);
    // pollEvents' steps, one for each kind of event.
    struct Touches;
    void onMouse(const SDL_Event& e, Touches& touches);
    void onWheel(const SDL_Event& e);
    void onFinger(const SDL_Event& e, Touches& touches);
    void onKey(const SDL_Event& e);
    void onWindowEvent(const SDL_Event& e, const Handlers& handlers);
    void resized(int width, int height);
    void updateLetterbox();
    Size windowed_;
    Size asked_;  // the size last asked of the window manager to keep the shape, until it answers
    Options options_;
    void* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool minimised_ = false;
    bool mouseDown_ = false;
    bool quitSent_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger ids -> touch ids (the mouse is touch 0)
    std::map<int, Vec2> lastTouch_;        // where each touch that is down was last seen
    TextFieldHandler textField_;
    bool textFieldShown_ = false;
};

// Where typed text goes (an edit box takes focus while it edits).
struct TextInputTarget {
    std::function<void(const std::string& utf8)> onText;
    std::function<void()> onBackspace;
    std::function<void()> onReturn;
    // The whole text as edited in a platform's own field (the same rules as typed text).
    std::function<void(const std::string& utf8)> onReplace;
};
void setTextInputTarget(const TextInputTarget* target);  // nullptr: none
const TextInputTarget* getTextInputTarget();

}  // namespace engine
