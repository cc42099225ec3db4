#pragma once
// The game in a web page: the session, the frame loop the browser drives (30 a second), a
// script from the page's address played one frame a tick, the page's copy of the save
// folder kept up to date, and the page's calls back into the game.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/View.h"
#include "host/FileSync.h"
#include "host/ScriptRunner.h"
#include "host/Session.h"
#include "host/web/WebServices.h"

namespace host::web {

class WebHost {
public:
    explicit WebHost(Options options);

    // Starts the game and draws its first frame; false (with the reason) when it cannot.
    // With a script, the ticks play it before the player has the game.
    bool start(std::optional<std::vector<ScriptCommand>> script, std::string& error);
    // One tick of the browser's frame loop.
    void tick();

    // The page is being closed or reloaded, maybe while in sight: the game saves as on a move
    // to the background, at once (the page copies the save synchronously after this). A page
    // that stays after all (kept in the browser's memory) comes back at its next tick.
    void pageLeaving();

    FileSync& files() { return files_; }
    WebServices* services() { return services_.get(); }

private:
    void showTextField(const engine::View::TextField* field);
    void followTextField();
    void pageHidden();
    void scriptEnded();
    void gameEnded();

    Options options_;
    std::shared_ptr<WebServices> services_;
    Session session_;
    FileSync files_;
    std::unique_ptr<ScriptPlayer> player_;
    double lastTick_ = 0;  // ms, emscripten_get_now()
    bool ended_ = false;
    bool scripted_ = false;  // started with a script (a test)
    bool left_ = false;      // sent to the background by pageLeaving()
    // The edit box under the page's text field, in design points, and the canvas' CSS size
    // when the field was last placed.
    std::optional<engine::Rect> fieldDesign_;
    double fieldCssWidth_ = 0, fieldCssHeight_ = 0;
};

// main(): parses the page's arguments, reads the script, starts the host.
int runInPage(const std::vector<std::string>& args);

}  // namespace host::web
