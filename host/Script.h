#pragma once
// The scripted mode's scripts: one command per line, "#" starts a comment.
//   wait SECONDS          run frames for that much game time
//   tap X Y               a tap at a design point
//   tap-tag T1/T2/...     a tap on the node reached from the running scene's first layer by tags,
//                         each a number or a name of game/Tags.h (kTagMain, OpeningTags::kTagContent)
//   drag X1 Y1 X2 Y2      a finger put down at the first point, moved to the second over 0.5 s, lifted
//   wheel X Y NOTCHES     the mouse wheel turned over a design point (positive: away from the user)
//   key back              the back key
//   key backspace         deletes a character in the edit box being edited (else the back key)
//   type TEXT             text typed into the edit box being edited (the rest of the line)
//   background            the move to the background; foreground: the return
//   clock +SECONDS        move the fake clock without running frames (or -SECONDS)
//   screenshot NAME       the screen as NAME.png in the screenshot directory
//   expect-tag T1/T2/...  fail unless that node exists
//   dump FILE             the node tree as text
//   quit                  end the script here
//   wait-network          let every network request in flight finish and its reply be handled
//   real-time             from here on frames run at 30 a second of real time, as a played game's do
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace host {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Drag,
        Wheel,
        TapTag,
        KeyBack,
        KeySpace,
        KeyFullScreen,
        Type,
        Background,
        Foreground,
        Clock,
        Screenshot,
        ExpectTag,
        Dump,
        Quit,
        KeyBackspace,
        WaitNetwork,
        RealTime
    };
    Kind kind = Kind::Quit;
    int line = 0;
    double seconds = 0;     // wait, clock; the wheel's notches
    engine::Vec2 point;     // tap, wheel; where a drag starts
    engine::Vec2 to;        // where a drag ends
    std::vector<int> tags;  // tap-tag, expect-tag
    std::string text;       // screenshot name, dump file, the tag path as written, typed text
};

// Reads the whole script; a line that is not a command fails with "line N: why".
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& source, std::string& error);

}  // namespace host
