/*
 * Gets and sets clipboard text through SDL, unless the in-memory clipboard is switched on, when
 * both functions use that string and leave SDL alone.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/platform/ClipboardMemory.h"

namespace engine::clipboard {

bool setText(const std::string& text) {
    if (auto* memory = detail::memory()) {
        *memory = text;
        return true;
    }
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
}

void requestText(std::function<void(std::optional<std::string>)> done) {
    if (auto* memory = detail::memory()) {
        done(*memory);
        return;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) {
        done(std::nullopt);
        return;
    }
    char* text = SDL_GetClipboardText();
    std::optional<std::string> held;
    // SDL returns an empty string on failure too, so empty text is reported as nullopt.
    if (text && *text) held = std::string(text);
    SDL_free(text);
    done(std::move(held));
}

}  // namespace engine::clipboard
