#pragma once
// The game's one font, its text sizes and the palette its texts are drawn in, shared by
// every screen so a change of look is made in one place.
#include "engine/base/Geometry.h"

namespace style {

// The game font name; the asset build resolves it to the Chinese serif face.
inline constexpr const char* kFont = "fonts/GenEiAntiqueN-Medium.otf";

// Text sizes at design resolution.
inline constexpr float kSizeSmall = 20;     // soul gains, area list rows, name plates
inline constexpr float kSizeMarker = 24;    // the talk box's ">>"
inline constexpr float kSizeNote = 24;      // notes under a window's title
inline constexpr float kSizeCaption = 28;   // cut-in lines, the opening's lines
inline constexpr float kSizeBody = 30;      // window texts, talk box lines
inline constexpr float kSizeQuestion = 32;  // confirmations, the opening's skip
inline constexpr float kSizeTitle = 36;     // titles of the opening's pages
inline constexpr float kSizeLarge = 44;     // the opening's big lines

// Palette.
inline constexpr engine::Color4B kPaper{255, 245, 230, 255};  // page and window paper
// Body text and window ink: the brown of the art's ink, darkened to 4.5 : 1 and more on paper,
// behind white badge text and on the balloons, so every text reads at phone size.
inline constexpr engine::Color4B kInk{120, 96, 80, 255};       // body text, window ink
inline constexpr engine::Color4B kHeading{77, 63, 30, 255};    // headings, area names
inline constexpr engine::Color4B kNamePlate{43, 43, 43, 255};  // name plate characters
inline constexpr engine::Color4B kGold{235, 189, 77, 255};     // fever, gains
inline constexpr engine::Color4B kNote{205, 165, 0, 255};      // notes
inline constexpr engine::Color4B kWarning{185, 45, 35, 255};   // not enough virtue, still locked

}  // namespace style
