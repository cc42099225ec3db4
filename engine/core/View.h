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

    void* sdlWindow() const { return window_; }
    bool isHeadless() const { return options_.headless; }
    // Text input for edit boxes.
    void startTextInput();
    void stopTextInput();

private:
    View() = default;
    void toBackground(const Handlers& handlers);
    void toForeground(const Handlers& handlers);
    void quit(const Handlers& handlers);
    int touchIdFor(std::int64_t finger, bool create);
    Options options_;
    void* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool minimised_ = false;
    bool mouseDown_ = false;
    bool quitSent_ = false;
    std::map<std::int64_t, int> fingers_;  // SDL finger ids -> touch ids (the mouse is touch 0)
    std::map<int, Vec2> lastTouch_;        // where each touch that is down was last seen
};

// Where typed text goes (an edit box takes focus while it edits).
struct TextInputTarget {
    std::function<void(const std::string& utf8)> onText;
    std::function<void()> onBackspace;
    std::function<void()> onReturn;
};
void setTextInputTarget(const TextInputTarget* target);  // nullptr: none
const TextInputTarget* getTextInputTarget();

}  // namespace engine
