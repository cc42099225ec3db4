// Desktop habits of the window: F11 for full screen (letterboxed), the space bar as a key of
// its own, and a resized window that keeps the portrait shape without fighting the window
// manager.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/core/View.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/Sandbox.h"

namespace {

using engine::Director;
using engine::Size;

class WindowHabitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        view = rendertest::installInputWindow(640.0f / 1136.0f);  // in place of the sandbox's null renderer
        ASSERT_NE(view, nullptr);
        auto keys = std::make_shared<engine::EventListenerKeyboard>();
        keys->onKeyPressed = [this](engine::KeyCode k) { this->keys.push_back(static_cast<int>(k)); };
        Director::instance().events().addKeyboardListener(keys);
    }

    SDL_Window* window() const { return static_cast<SDL_Window*>(view->sdlWindow()); }
    void push(SDL_Event e) {
        SDL_PushEvent(&e);
        view->pollEvents({});
    }
    void key(SDL_Keycode code) {
        SDL_Event e{};
        e.key.windowID = SDL_GetWindowID(window());
        e.key.keysym.sym = code;
        e.type = SDL_KEYDOWN;
        push(e);
        e.type = SDL_KEYUP;
        push(e);
    }
    // The window manager reports a size (a drag of the window's edge, or its answer).
    void resizedTo(int width, int height) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window());
        e.window.event = SDL_WINDOWEVENT_RESIZED;
        e.window.data1 = width;
        e.window.data2 = height;
        push(e);
    }
    Size windowSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    engine::View* view = nullptr;
    std::vector<int> keys;
};

TEST_F(WindowHabitsTest, F11TogglesFullScreenWithTheWholePictureLetterboxed) {
    key(SDLK_F11);
    EXPECT_TRUE(view->isFullscreen());
    EXPECT_TRUE(Director::instance().isLetterboxed());
    EXPECT_EQ(Director::instance().getVisibleSize(), Size(640, 1136));
    EXPECT_TRUE(keys.empty());  // the window's own key, not the game's

    key(SDLK_F11);
    EXPECT_FALSE(view->isFullscreen());
    EXPECT_FALSE(Director::instance().isLetterboxed());
    EXPECT_EQ(Director::instance().getFrameSize(), Size(320, 568));
    EXPECT_EQ(view->windowedSize(), Size(320, 568));
}

TEST_F(WindowHabitsTest, SpaceBarIsAKeyTheGameHears) {
    key(SDLK_SPACE);
    EXPECT_EQ(keys, std::vector<int>{static_cast<int>(engine::KeyCode::Space)});
}

TEST_F(WindowHabitsTest, ADraggedEdgeIsSquaredToThePortraitShapeOnce) {
    resizedTo(320, 700);  // the player dragged the bottom edge
    EXPECT_EQ(windowSize(), Size(394, 700));
    resizedTo(394, 700);  // the window manager's answer
    EXPECT_EQ(view->windowedSize(), Size(394, 700));

    resizedTo(600, 700);  // dragged wider, beyond what the screen can show at that shape
    int display = SDL_GetWindowDisplayIndex(window());
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable), 0);
    const Size asked = windowSize();
    EXPECT_LE(asked.height, usable.h);
    EXPECT_NEAR(asked.width / asked.height, 640.0 / 1136.0, 0.01);
    resizedTo(600, 700);  // a window manager that will not: its size stands, nothing is asked again
    EXPECT_EQ(windowSize(), asked);
    EXPECT_EQ(view->windowedSize(), Size(600, 700));
}

}  // namespace
