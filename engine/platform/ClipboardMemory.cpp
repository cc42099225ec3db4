/*
 * Keeps the string that stands in for the clipboard and the switch that decides whether memory()
 * hands it out.
 */
#include "engine/platform/ClipboardMemory.h"

#include "engine/platform/Clipboard.h"

namespace engine::clipboard {
namespace detail {
namespace {
bool useMemory = false;
std::optional<std::string> text;
}  // namespace

std::optional<std::string>* memory() { return useMemory ? &text : nullptr; }
}  // namespace detail

void useMemoryForTesting(bool on) {
    detail::useMemory = on;
    // Emptied on every switch, on or off, so text from an earlier use does not carry over.
    detail::text = std::string();
}

}  // namespace engine::clipboard
