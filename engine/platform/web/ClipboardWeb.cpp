// The browser's clipboard: the asynchronous Clipboard API. Writing needs a secure page and,
// in some browsers, a recent tap; reading asks the player's permission. A refusal or an
// unsupported browser reads as no text.
#include "engine/platform/Clipboard.h"

#include <emscripten.h>

#include <map>

#include "engine/platform/ClipboardMemory.h"

namespace {

std::map<int, std::function<void(std::optional<std::string>)>>& pending() {
    static std::map<int, std::function<void(std::optional<std::string>)>> requests;
    return requests;
}

}  // namespace

// clang-format off
EM_JS(int, tv_engine_clipboard_write, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function () {});
    return 1;
});

EM_JS(void, tv_engine_clipboard_read, (int id), {
    var answer = function (text) {
        var pointer = text === null ? 0 : stringToNewUTF8(text);
        Module['_tv_engine_clipboard_text'](id, pointer);
        if (pointer) _free(pointer);
    };
    if (!navigator.clipboard || !navigator.clipboard.readText) { setTimeout(function () { answer(null); }, 0); return; }
    navigator.clipboard.readText().then(answer, function () { answer(null); });
});
// clang-format on

// The page's answer to a read (text is null when there was none, or it was refused).
extern "C" EMSCRIPTEN_KEEPALIVE void tv_engine_clipboard_text(int id, const char* text) {
    auto it = pending().find(id);
    if (it == pending().end()) return;
    auto done = std::move(it->second);
    pending().erase(it);
    done(text && *text ? std::optional<std::string>(text) : std::nullopt);
}

namespace engine::clipboard {

bool setText(const std::string& text) {
    if (auto* memory = detail::memory()) {
        *memory = text;
        return true;
    }
    return tv_engine_clipboard_write(text.c_str()) != 0;
}

void requestText(std::function<void(std::optional<std::string>)> done) {
    if (auto* memory = detail::memory()) {
        done(*memory);
        return;
    }
    static int nextId = 0;
    const int id = ++nextId;
    pending()[id] = std::move(done);
    tv_engine_clipboard_read(id);
}

}  // namespace engine::clipboard
