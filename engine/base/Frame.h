#pragma once
// The game runs at 30 frames a second: the director's interval, the hosts' loops, the test
// driver and the scripted mode all step by this one frame.

namespace engine {

constexpr int kFramesPerSecond = 30;
constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

}  // namespace engine
