#pragma once
// The share window: a small preview of the picture to share, the ready-made message, and the
// Facebook, Twitter and LINE buttons that hand both to the device's share dialogs.
#include <functional>
#include <memory>
#include <string>

class SmallLayer;

// The picture sheet of this window.
constexpr const char* kPictureSheet = "images/game_picture.plist";
constexpr const char* kPictureTexture = "images/game_picture.png";

// Builds the window for the capture at `capturePath` (composing the shared picture on the way).
// `showLoading` puts up the overlay that waits for a Facebook or Twitter dialog to report back.
// nullptr, with the sheet released again, when the capture cannot be read.
std::shared_ptr<SmallLayer> makeScreenShotWindow(const std::string& capturePath,
                                                 const std::function<void()>& showLoading);
