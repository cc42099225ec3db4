#pragma once
// Plays a script against a running session in frames of 1/30 s: all at once on the desktop
// (runScript), or one frame at a time from a main loop that cannot block (a browser's).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Geometry.h"
#include "host/Script.h"
#include "host/Session.h"

namespace host {

struct ScriptResult {
    bool ok = true;
    int line = 0;         // the failing line
    std::string message;  // why
};

class ScriptPlayer {
public:
    ScriptPlayer(Session& session, std::vector<ScriptCommand> commands);

    // Plays on until one frame has run or the script has ended. Returns false once it has
    // ended (a failing command, "quit", the last line, or the game quitting).
    bool step();
    bool finished() const { return finished_; }
    // Since a "real-time" line: frames are to come at 30 a second of real time (runScript
    // paces them; a browser's frames come so anyway).
    bool realTime() const { return realTime_; }
    const ScriptResult& result() const { return result_; }

    // How long "wait-network" waits where the network cannot be waited for without frames.
    static constexpr int kNetworkWaitFrames = engine::kFramesPerSecond * 60;

private:
    // What one stage of the command being played did: ran a frame (the command goes on at
    // the next step) or ended the command.
    enum class Stage { Frame, Done };
    Stage play(const ScriptCommand& c);
    // One step of each kind of command.
    template <class Before>
    Stage oneFrame(Before&& before);
    Stage wait(const ScriptCommand& c);
    Stage tap(const ScriptCommand& c);
    Stage drag(const ScriptCommand& c);
    Stage backspace();
    void pressBack();
    Stage fullScreen(const ScriptCommand& c);
    Stage type(const ScriptCommand& c);
    Stage moveClock(const ScriptCommand& c);
    Stage expectTag(const ScriptCommand& c);
    Stage dump(const ScriptCommand& c);
    Stage waitNetwork(const ScriptCommand& c);
    void frame(bool draw = true);
    void fail(const ScriptCommand& c, std::string why);
    void nextCommand();
    Stage screenshot(const ScriptCommand& c);

    Session& session_;
    std::vector<ScriptCommand> commands_;
    std::size_t index_ = 0;
    int stage_ = 0;       // within the command being played
    int framesLeft_ = 0;  // of a wait, or of a screenshot's frames
    engine::Vec2 at_;     // where the current tap goes
    struct Capture {
        bool done = false, ok = false;
    };
    std::shared_ptr<Capture> capture_;  // of the screenshot being taken
    bool finished_ = false;
    bool realTime_ = false;
    ScriptResult result_;
};

// Plays the whole script, as fast as it can.
ScriptResult runScript(Session& session, const std::vector<ScriptCommand>& commands);

}  // namespace host
