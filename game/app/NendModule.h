#pragma once
// The banner ad SDK's interface. The banner itself is the host's (HostServices).
#include "engine/base/Geometry.h"

class NendModule {
public:
    // Creates the banner view at `position` (window coordinates).
    static void createNADView(const char* apiKey, const char* spotId, engine::Vec2 position);
    static void hideNADView();
    static void showNADView();
};
