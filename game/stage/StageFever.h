#pragma once
// The grave stage in a fever: the festive background with its slowly turning shine.
#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The shine: screen-blended, dimmed to half, turning 180° every 3 s for as long as it shows.
std::shared_ptr<engine::Sprite> makeFeverShine();

// Turns a running stage to fever at once: its background (child 27) shows "scene_fever.jpg"
// and keeps `backImage` as its name, to go back to when the fever ends; the shine is added to
// it near the stage's top. The fruits and sparkles follow from the play scene's next frame.
void showStageFever(engine::Node& stage, const std::string& backImage);
