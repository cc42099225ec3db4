// The window's events become the game's input: touches in design coordinates, the back key,
// text for the focused edit box, background, foreground, quit and resizes.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/View.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Director;
using engine::Vec2;

// Each test pushes hand-made SDL events into the queue, lets pollEvents() translate them, and
// compares the lines that the listeners and handlers wrote to log. Touches, keys and window
// changes share that one log, so a test checks their order relative to each other as well as their
// content.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sandbox's null renderer gives way to the view's.
        view = rendertest::installInputWindow();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use view
        // without checking it again.
        ASSERT_NE(view, nullptr);

        auto touches = std::make_shared<engine::EventListenerTouch>();
        touches->onTouchBegan = [this](engine::Touch* t) {
            log.push_back(record("began", t));
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t) { log.push_back(record("moved", t)); };
        touches->onTouchEnded = [this](engine::Touch* t) { log.push_back(record("ended", t)); };
        touches->onTouchCancelled = [this](engine::Touch* t) { log.push_back(record("cancelled", t)); };
        Director::instance().events().addTouchListener(touches, -1);
        auto keys = std::make_shared<engine::EventListenerKeyboard>();
        keys->onKeyPressed = [this](engine::KeyCode k) { log.push_back("key " + std::to_string(int(k))); };
        Director::instance().events().addKeyboardListener(keys);
        handlers.onBackground = [this] { log.push_back("background"); };
        handlers.onForeground = [this] { log.push_back("foreground"); };
        handlers.onQuit = [this] { log.push_back("quit"); };
    }
    void TearDown() override {
        // The tests register a target that lives on their own stack. It is gone by the time
        // TearDown runs, so the engine must let go of the pointer before anything else happens.
        engine::setTextInputTarget(nullptr);
        Director::instance().shutdown();
    }

    static std::string record(const char* what, engine::Touch* t) {
        char buffer[64];
        // Coordinates are rounded to whole points, so the expected strings do not depend on float
        // noise.
        std::snprintf(buffer, sizeof buffer, "%s %d (%.0f,%.0f)", what, t->getId(), t->getLocation().x,
                      t->getLocation().y);
        return buffer;
    }
    std::uint32_t windowId() const { return SDL_GetWindowID(static_cast<SDL_Window*>(view->sdlWindow())); }
    void mouse(Uint32 type, int x, int y) {
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the member filled in must match the type. The braces zero whatever is not
        // set.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void key(SDL_Keycode code, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = windowId();
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    void window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = windowId();
        e.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&e);
    }
    std::vector<std::string> poll() {
        // Clearing first means the result holds only what this call delivered, so a test can poll
        // several times and compare each batch by itself.
        log.clear();
        view->pollEvents(handlers);
        return log;
    }

    // The sandbox is built on the directory, so dir must be declared first: members are
    // constructed in this order and destroyed in reverse.
    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    engine::View* view = nullptr;
    engine::View::Handlers handlers;
    std::vector<std::string> log;
};

TEST_F(ViewTest, MouseAndFingersBecomeTouchesInDesignCoordinates) {
    // The window is half the design size: a pixel is two points, y turned upward.
    mouse(SDL_MOUSEBUTTONDOWN, 160, 284);
    mouse(SDL_MOUSEMOTION, 170, 0);
    mouse(SDL_MOUSEBUTTONUP, 0, 568);
    mouse(SDL_MOUSEMOTION, 10, 10);  // no button held: no touch
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, not pixels: 0.25 of 640 is x 160, and
    // 0.75 down from the top leaves 0.25 of 1136, which is y 284.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    SDL_PushEvent(&finger);
    // SDL_PushEvent copies the event into the queue, so the same variable can be changed and
    // pushed again with its finger id and position kept.
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    // The first press is at pixel (160,284): x is 160 * 2 = 320 and y is 1136 - 284 * 2 = 568.
    // Pixel row 0 is the top, 1136, and row 568 the bottom, 0. The finger's SDL id 77 is not
    // passed on; the game sees touch 1, apart from the mouse's touch 0.
    EXPECT_EQ(poll(), (std::vector<std::string>{"began 0 (320,568)", "moved 0 (340,1136)", "ended 0 (0,0)",
                                                "began 1 (160,284)", "ended 1 (160,284)"}));
}

TEST_F(ViewTest, EscapeAndBackspaceAreTheBackKeyUnlessAnEditBoxTypes) {
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, false);
    key(SDLK_BACKSPACE);
    key(SDLK_a);  // not a key the game listens to
    // Four events give two entries: the presses of Escape and Backspace arrive as the same key
    // code, while the release of Escape and the letter add nothing.
    EXPECT_EQ(poll(), (std::vector<std::string>{"key 6", "key 6"}));

    std::string typed;
    engine::TextInputTarget target;
    target.onText = [&](const std::string& s) { typed += s; };
    target.onBackspace = [&] { typed += "<"; };
    target.onReturn = [&] { typed += "!"; };
    // The engine is given a pointer to a local, so target has to stay alive through the poll
    // below.
    engine::setTextInputTarget(&target);
    view->startTextInput();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "无名");
    SDL_PushEvent(&text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    key(SDLK_ESCAPE);  // still leaves the edit box's screen
    // Backspace no longer appears here: with a target set and text input started it goes to
    // onBackspace instead of the keyboard listener.
    EXPECT_EQ(poll(), (std::vector<std::string>{"key 6"}));
    // The text arrives whole in UTF-8, and the order of the events is kept: the two characters,
    // then Backspace as "<", then Return as "!".
    EXPECT_EQ(typed, "无名<!");
}

TEST_F(ViewTest, ATextFieldOfThePlatformIsShownTheBoxInWindowPointsAndTakesTheKeys) {
    std::vector<std::string> shown;
    // The handler is called with a field when the box is to be shown and with null when it is to
    // be hidden.
    view->setTextFieldHandler([&](const engine::View::TextField* field) {
        if (!field) {
            shown.push_back("hidden");
            return;
        }
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.0f,%.0f %.0fx%.0f max %d \"%s\"", field->area.getMinX(),
                      field->area.getMinY(), field->area.size.width, field->area.size.height, field->maxChars,
                      field->text.c_str());
        shown.push_back(buffer);
    });
    std::string typed;
    engine::TextInputTarget target;
    target.onText = [&](const std::string& s) { typed += s; };
    target.onBackspace = [&] { typed += "<"; };
    engine::setTextInputTarget(&target);
    // Design points from the bottom-left; the window of 320 x 568 shows the design at half size.
    view->startTextInput(engine::Rect(100, 200, 260, 80), 5, "魂");
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "x");
    SDL_PushEvent(&text);
    key(SDLK_BACKSPACE);
    // The log stays empty as well, so the Backspace did not turn into the back key when the target
    // was passed over.
    EXPECT_TRUE(poll().empty());
    EXPECT_EQ(typed, "");  // the field has the keys, not the window
    view->stopTextInput();
    view->stopTextInput();  // hidden once
    // Window points count from the top-left. The box's top edge is at 200 + 80 = 280 design
    // points, which is 1136 - 280 = 856 from the top and 428 at half size; x 100 becomes 50, and
    // 260 x 80 becomes 130 x 40.
    EXPECT_EQ(shown, (std::vector<std::string>{"50,428 130x40 max 5 \"魂\"", "hidden"}));
}

TEST_F(ViewTest, MinimiseRestoreAndCloseReachTheHandlersOnce) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);  // held while the window goes away
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_HIDDEN);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_SHOWN);
    window(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Minimised and hidden together count as one trip to the background, restored and shown as one
    // return, and close plus SDL_QUIT as one quit. The held touch is cancelled where it began,
    // (100 * 2, 1136 - 100 * 2), before the background handler runs, so the game is not left with
    // a finger down.
    EXPECT_EQ(poll(), (std::vector<std::string>{"began 0 (200,936)", "cancelled 0 (200,936)", "background",
                                                "foreground", "quit"}));
}

TEST_F(ViewTest, ResizingTheWindowUpdatesTheFrameSize) {
    SDL_SetWindowSize(static_cast<SDL_Window*>(view->sdlWindow()), 400, 568);
    // The frame size is read only after a poll, which is when the view takes in the window's
    // change. The log it returns does not matter here.
    poll();
    EXPECT_EQ(Director::instance().getFrameSize(), engine::Size(400, 568));
}

// This test stands outside the fixture and makes its own view, so it first shuts down whatever the
// Director still holds from an earlier test.
TEST(ViewOptionsTest, HeadlessWindowGetsTheGlRendererAtItsPixelSize) {
    Director::instance().shutdown();
    engine::View::Options options;
    options.headless = true;
    options.width = 200;
    options.height = 356;
    auto view = engine::View::create(options);
    // A machine without a usable graphics driver skips the test instead of failing it.
    if (!view) GTEST_SKIP() << "no renderer can be created here";
    // The renderer now belongs to the test, which therefore also has to see to the order of
    // destruction at the end.
    auto renderer = view->takeRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->isNull());
    EXPECT_EQ(renderer->outputWidth(), 200);
    EXPECT_EQ(renderer->outputHeight(), 356);
    renderer.reset();  // before its window
}

}  // namespace
