#pragma once
// The cut-in: a picture with a line of text that slides down from above the top edge onto
// a dimmer, stays 2 s and slides back up. `closing` runs at the end and is handed the
// dimmer, which it removes. The pop sound plays as the dimmer comes and again as the picture
// starts to move; `popOnOpen` false leaves out the first.
#include <functional>
#include <string>

namespace engine {
class Node;
}

struct CutInTags {
    int dimmer;   // on `layer`; also its z-order
    int picture;  // on the dimmer
    int text;     // on the picture
};

void showCutInPicture(engine::Node* layer, const std::string& picture, const std::string& text, const CutInTags& tags,
                      std::function<void(engine::Node* dimmer)> closing, bool popOnOpen = true);
