#pragma once
// The system clipboard for text: SDL's on the desktop, the Clipboard API in the browser.
// A browser answers a read only later (and may ask the player first), so reading takes a
// callback; it always runs on the main thread, at once on the desktop.
#include <functional>
#include <optional>
#include <string>

namespace engine::clipboard {

// Puts `text` on the clipboard; false where the platform refused at once (no video
// subsystem, no clipboard). A browser that refuses later says nothing.
bool setText(const std::string& text);
// Hands the clipboard's text to `done`, or nullopt when there is none or it may not be read.
void requestText(std::function<void(std::optional<std::string>)> done);

// Test seam: from here on the clipboard is a string in memory (empty to start), whatever
// the platform; `on` false goes back to the platform's.
void useMemoryForTesting(bool on);

}  // namespace engine::clipboard
