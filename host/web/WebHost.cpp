#include "host/web/WebHost.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdio>

#include "engine/base/Frame.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/platform/FileUtils.h"
#include "host/web/PageBridge.h"

namespace host::web {
namespace {

constexpr float kFrame = engine::kFrameSeconds;
constexpr int kFramesPerSecond = engine::kFramesPerSecond;
// A long stall (a tab in the background, a debugger) counts as one short frame, not a jump.
constexpr double kLongestFrameMs = 250;

// The running game, for the page's calls back: the browser keeps running the module after
// main() has returned, so the host lives on the heap for as long as the page does.
WebHost* runningHost = nullptr;

void tickRunning(void* host) { static_cast<WebHost*>(host)->tick(); }


}  // namespace

WebHost::WebHost(Options options)
    : options_(options),
      session_(std::move(options),
               [this](HostConfig config, const std::string& writableDir) {
                   services_ = std::make_shared<WebServices>(std::move(config), writableDir);
                   return services_;
               }),
      files_("", nullptr) {}

bool WebHost::start(std::optional<std::vector<ScriptCommand>> script, std::string& error) {
    // Every change in the save folder goes to the page's IndexedDB copy (from the start on:
    // a page can be closed at any moment, with no event to save on).
    const std::string dataDir = options_.dataDir.empty() ? Session::defaultDataDir() : options_.dataDir;
    std::error_code ec;
    files_ = FileSync(engine::FileUtils::withTrailingSlash(
                          std::filesystem::absolute(dataDir, ec).lexically_normal().string()),
                      [] { tv_sync_files(); });
    engine::FileUtils::instance().setChangeListener([this](const std::string& path) { files_.changed(path); });
    if (!session_.start(error)) return false;
    if (auto* view = engine::Director::instance().getView()) {
        view->setTextFieldHandler([this](const engine::View::TextField* field) { showTextField(field); });
    }
    // A page that goes out of sight may be frozen or closed before its next tick: the move to
    // the background (SDL turns visibilitychange into a window event) and the save it makes
    // are handled, and their sync asked for, at once.
    emscripten_set_visibilitychange_callback(this, false,
                                             [](int, const EmscriptenVisibilityChangeEvent* e, void* host) {
                                                 auto* self = static_cast<WebHost*>(host);
                                                 if (e->hidden && !self->ended_) self->pageHidden();
                                                 return EM_FALSE;
                                             });
    if (script) player_ = std::make_unique<ScriptPlayer>(session_, std::move(*script));
    scripted_ = player_ != nullptr;
    session_.frame(kFrame);  // the loading scene's first frame
    tv_first_frame();
    files_.request();  // what starting wrote (settings, stale files removed)
    lastTick_ = emscripten_get_now();
    return true;
}

namespace {

struct CanvasScale {
    double cssWidth = 0, cssHeight = 0;
    double perPixel = 1;  // CSS pixels per drawable pixel
};

CanvasScale canvasScale() {
    CanvasScale s;
    int pw = 0, ph = 0;
    emscripten_get_element_css_size("#canvas", &s.cssWidth, &s.cssHeight);
    emscripten_get_canvas_element_size("#canvas", &pw, &ph);
    if (pw > 0) s.perPixel = s.cssWidth / pw;
    return s;
}

}  // namespace

void WebHost::showTextField(const engine::View::TextField* field) {
    if (!field) {
        fieldDesign_.reset();
        tv_text_input_end();
        return;
    }
    // Kept in design points, so that the field can follow the edit box when the canvas changes.
    const CanvasScale scale = canvasScale();
    auto& director = engine::Director::instance();
    const auto toDesign = [&](float x, float y) {
        return director.convertToDesign(
            {static_cast<float>(x / scale.perPixel), static_cast<float>(y / scale.perPixel)});
    };
    const engine::Vec2 a = toDesign(field->area.getMinX(), field->area.getMinY());
    const engine::Vec2 b = toDesign(field->area.getMaxX(), field->area.getMaxY());
    fieldDesign_ = engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    fieldCssWidth_ = scale.cssWidth;
    fieldCssHeight_ = scale.cssHeight;
    tv_text_input_begin(field->area.getMinX(), field->area.getMinY(), field->area.size.width, field->area.size.height,
                        field->maxChars, field->text.c_str());
}

void WebHost::followTextField() {
    if (!fieldDesign_) return;
    const CanvasScale scale = canvasScale();
    if (scale.cssWidth == fieldCssWidth_ && scale.cssHeight == fieldCssHeight_) return;
    fieldCssWidth_ = scale.cssWidth;
    fieldCssHeight_ = scale.cssHeight;
    auto& director = engine::Director::instance();
    const engine::Rect& d = *fieldDesign_;
    const engine::Vec2 a = director.convertToWindowPixel({d.getMinX(), d.getMaxY()});
    const engine::Vec2 b = director.convertToWindowPixel({d.getMaxX(), d.getMinY()});
    const auto k = static_cast<float>(scale.perPixel);
    tv_text_input_move(a.x * k, a.y * k, (b.x - a.x) * k, (b.y - a.y) * k);
}

void WebHost::tick() {
    if (ended_) return;
    const double now = emscripten_get_now();
    const float dt = static_cast<float>(std::clamp(now - lastTick_, 0.0, kLongestFrameMs) / 1000.0);
    lastTick_ = now;
    if (left_) {
        left_ = false;
        EmscriptenVisibilityChangeEvent visibility{};
        const bool hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
                            visibility.hidden;
        if (!hidden) session_.toForeground();
    }
    if (player_) {
        // A script plays one of its frames each tick, so the page draws what it does.
        if (!player_->step()) scriptEnded();
    } else {
        session_.pollEvents();
        session_.frame(dt);
    }
    followTextField();
    if (session_.inBackground()) services_->showDueNotifications();
    if (session_.quitRequested()) gameEnded();
    files_.request();
}

void WebHost::pageHidden() {
    session_.pollEvents();
    files_.request();
}

void WebHost::pageLeaving() {
    if (ended_ || session_.inBackground()) return;
    session_.toBackground();
    left_ = true;
}

void WebHost::scriptEnded() {
    const ScriptResult result = player_->result();
    player_.reset();
    std::string message = result.ok ? "script done"
                                    : "script line " + std::to_string(result.line) + ": " + result.message;
    bool ok = result.ok;
    const auto missing = engine::missingAssets();
    if (ok && !missing.empty()) {
        message = std::to_string(missing.size()) + " asset(s) were asked for and missing: " + *missing.begin();
        ok = options_.allowMissing;
    }
    std::printf("tombvale: %s\n", message.c_str());
    std::fflush(stdout);
    tv_script_finished(ok ? 1 : 0, message.c_str());
    // From here on the page plays on for the player, who is looking at it: a script that
    // ended with the game in the background brings it back (a hidden page stays there).
    EmscriptenVisibilityChangeEvent visibility{};
    const bool hidden = emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS && visibility.hidden;
    if (session_.inBackground() && !hidden) session_.toForeground();
}

// The game ended itself: saved as on a move to the background, and the page keeps its last picture.
void WebHost::gameEnded() {
    ended_ = true;
    emscripten_cancel_main_loop();
    session_.shutdown();
    files_.request();
    engine::log("the game has ended; reload the page to play again");
    if (!scripted_) tv_game_ended();  // a test's script keeps its page
}

int runInPage(const std::vector<std::string>& args) {
    std::string error;
    auto options = parseCommandLine(args, error);
    if (!options) {
        std::fprintf(stderr, "tombvale: %s\n", error.c_str());
        tv_script_finished(0, error.c_str());
        return 2;
    }
    std::optional<std::vector<ScriptCommand>> commands;
    if (!options->script.empty()) {
        auto source = engine::FileUtils::instance().getStringFromFile(options->script);
        if (!source) error = "cannot read the script " + options->script;
        else if (!(commands = parseScript(*source, error))) error = options->script + ": " + error;
        if (!commands) {
            // The page still plays; the script's failure is reported as its end.
            std::fprintf(stderr, "tombvale: %s\n", error.c_str());
            tv_script_finished(0, error.c_str());
        }
    }
    auto* host = new WebHost(*options);
    if (!host->start(std::move(commands), error)) {
        std::fprintf(stderr, "tombvale: %s\n", error.c_str());
        delete host;
        return 2;
    }
    runningHost = host;
    // Never returns: the browser calls tick 30 times a second from here on.
    emscripten_set_main_loop_arg(tickRunning, host, kFramesPerSecond, 1);
    return 0;
}

}  // namespace host::web

// ---- the page's calls (host/web/PageBridge.h) ----
// Each is handed to the frame loop through the main-thread queue, so none runs inside the
// call into the page that caused it (hiding the text field blurs it, and blurring ends it).

extern "C" EMSCRIPTEN_KEEPALIVE void tombvale_files_synced(int ok) {
    if (host::web::runningHost) host::web::runningHost->files().synced(ok != 0);
}

// Called from the page's pagehide/beforeunload handler, which must not return before the save
// is written: run at once, not through the queue.
extern "C" EMSCRIPTEN_KEEPALIVE void tombvale_page_leaving() {
    if (host::web::runningHost) host::web::runningHost->pageLeaving();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tombvale_share_finished(int completed) {
    engine::MainThreadQueue::instance().post([completed] {
        if (host::web::runningHost && host::web::runningHost->services())
            host::web::runningHost->services()->shareFinished(completed != 0);
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void tombvale_text_changed(const char* text) {
    std::string copy = text ? text : "";
    engine::MainThreadQueue::instance().post([copy = std::move(copy)] {
        // Whichever edit box has the keyboard now: one that ended meanwhile takes nothing.
        if (const auto* target = engine::getTextInputTarget(); target && target->onReplace) target->onReplace(copy);
    });
}

extern "C" EMSCRIPTEN_KEEPALIVE void tombvale_text_done() {
    engine::MainThreadQueue::instance().post([] {
        if (const auto* target = engine::getTextInputTarget(); target && target->onReturn) target->onReturn();
    });
}
