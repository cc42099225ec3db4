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
    std::string face;     // frame of the speaker's face; "" keeps its place empty
    std::string speaker;  // shown over the text
    std::string text;     // revealed one character every 0.04 s
};

// Sizes and offsets of the texts. The defaults are the keeper's box of the tutorial and the
// opening; the story speaks in smaller type.
struct TalkBoxStyle {
    float speakerSize = 30;
    float textSize = 30;
    float textDrop = 20;  // from the speaker name's centre to the text's top
    float faceLift = 30;  // from the box's centre to the face's centre
    // Added to the font's own line pitch: at 30 points it is about 44, which pushes a third
    // line onto the box's rim; 36 keeps three lines on the paper.
    float lineSpacing = -8;
};

// Adds the box, centred at `centre` in `parent`'s space. With markerFade >= 0 the marker fades
// in over that many seconds, then `onReady` runs and the marker blinks every 2 s for good.
// Returns the typewriter label (null only when the font is missing).
LabelRPG* addTalkBox(engine::Node* parent, engine::Vec2 centre, const TalkBoxLine& line, const TalkBoxTags& tags,
                     float markerFade, std::function<void()> onReady, const TalkBoxStyle& style = {});
