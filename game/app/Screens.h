#pragma once
// The one place that builds the game's screens. Screens never include one another: a
// screen that hands over asks this factory for the next one, so adding a screen means
// adding an id here and one line in Screens.cpp.
#include <memory>

namespace engine {
class Scene;
}

enum class ScreenId {
    Loading,
    Opening,
    Play,
    Shop,
    Records,
};

namespace Screens {

// A new scene for `id`, or nullptr for a screen this build does not have.
std::shared_ptr<engine::Scene> create(ScreenId id);

// The scene a footer button leads to, by its `Config::kTag` screen tag (25 play, 100071
// records, 100080 shop); nullptr for a tag that names no screen.
std::shared_ptr<engine::Scene> createForTag(int tag);

}  // namespace Screens
