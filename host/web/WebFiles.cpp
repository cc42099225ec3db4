// The browser's side of files the player keeps: the save's transfer code offered as a
// download, and a file chosen with the browser's file chooser read back as text.
#include <emscripten.h>

#include <algorithm>
#include <map>

#include "engine/base/MainThreadQueue.h"
#include "host/web/WebServices.h"

namespace {

std::map<int, std::function<void(std::optional<std::string>)>>& chooserRequests() {
    static std::map<int, std::function<void(std::optional<std::string>)>> requests;
    return requests;
}

}  // namespace

// clang-format off
EM_JS(void, tv_web_offer_file, (const char* name, const char* text), {
    var blob = new Blob([UTF8ToString(text)], {type: "text/plain;charset=utf-8"});
    var link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 0);
});

EM_JS(void, tv_web_choose_file, (int id, int maxBytes), {
    var answer = function (text) {
        var pointer = text === null ? 0 : stringToNewUTF8(text);
        Module["_tv_web_file_chosen"](id, pointer);
        if (pointer) _free(pointer);
    };
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain";
    input.style.display = "none";
    var done = false;
    input.addEventListener("change", function () {
        done = true;
        var file = input.files && input.files[0];
        input.remove();
        if (!file || file.size > maxBytes) { answer(null); return; }
        file.text().then(answer, function () { answer(null); });
    });
    input.addEventListener("cancel", function () { if (!done) { done = true; input.remove(); answer(null); } });
    document.body.appendChild(input);
    input.click();
});
// clang-format on

// The page's answer to a file chooser (text is null when nothing was chosen or it could not be read).
extern "C" EMSCRIPTEN_KEEPALIVE void tv_web_file_chosen(int id, const char* text) {
    auto it = chooserRequests().find(id);
    if (it == chooserRequests().end()) return;
    auto done = std::move(it->second);
    chooserRequests().erase(it);
    done(text ? std::optional<std::string>(text) : std::nullopt);
}

namespace host::web {

bool WebServices::canOfferFiles() const { return true; }

void WebServices::offerFile(const std::string& fileName, const std::string& text) {
    tv_web_offer_file(fileName.c_str(), text.c_str());
}

void WebServices::chooseFile(std::size_t maxBytes, std::function<void(std::optional<std::string>)> done) {
    static int nextId = 0;
    const int id = ++nextId;
    chooserRequests()[id] = std::move(done);
    tv_web_choose_file(id, static_cast<int>(std::min<std::size_t>(maxBytes, 1 << 30)));
}

}  // namespace host::web
