#pragma once
// The places house ads are drawn in and how a picture fills one. A catalogue's picture may be
// any size up to the download limit: drawn at its own size, a 2048 x 2048 icon would cover
// the play screen and take its taps. Each picture is scaled into its slot instead, its shape
// kept: down as far as needed, up at most twice (a small picture stays sharp enough).
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace LumoAdSlots {

constexpr engine::Size ICON{80, 80};          // the header's icon, left of the virtue count
constexpr engine::Size SETTING_AD{250, 150};  // each of the settings window's two ads
constexpr engine::Size BANNER{640, 100};      // the loading screen's banner
constexpr float kMaxEnlargement = 2.0f;

// The scale that fits `size` into `slot` (1 for an empty size).
float fitScale(engine::Size size, engine::Size slot);
// Scales `picture` (its content size) to fit `slot`.
void fit(engine::Node& picture, engine::Size slot);

}  // namespace LumoAdSlots
