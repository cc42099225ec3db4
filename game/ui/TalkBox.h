#pragma once
// The talk box of the keeper's lines (tutorial and opening): the box picture, the speaker's
// face and name, the typewriter text and, optionally, a ">>" marker that fades in to say a
// touch will go on.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
class LabelRPG;

struct TalkBoxTags {
    int base;   // the box picture
    int parts;  // face, speaker name and marker
    int text;   // the typewriter label
};

struct TalkBoxLine {
    std::string face;     // frame of the speaker's face
    std::string speaker;  // shown over the text
    std::string text;     // revealed one character every 0.04 s
};

// Adds the box, centred at `centre` in `parent`'s space. With markerFade >= 0 the marker fades
// in over that many seconds, then `onReady` runs and the marker blinks every 2 s for good.
// Returns the typewriter label (null only when the font is missing).
LabelRPG* addTalkBox(engine::Node* parent, engine::Vec2 centre, const TalkBoxLine& line, const TalkBoxTags& tags,
                     float markerFade, std::function<void()> onReady);
