#pragma once
// The picture that goes with a share: the screen capture with the game's band laid over its
// bottom edge (where the footer was), at design size whatever the window's pixels.
#include <memory>
#include <string>

namespace engine {
class RenderTarget;
}

// The shared picture's file in the writable directory; the capture is written there first and
// then replaced by the composed picture.
constexpr const char* kSharePictureFile = "screenshot.png";

// Composes the capture at `capturePath` and saves the result over the writable directory's
// "screenshot.png". Returns the composed picture for showing; nullptr when the capture cannot
// be read. A save that fails leaves the capture itself as the picture to share.
std::shared_ptr<engine::RenderTarget> composeSharePicture(const std::string& capturePath);
