#pragma once
// The window's size between runs, kept in the settings store of the data directory, and the
// shape every window keeps: the portrait design screen of 640 x 1136.
#include "engine/base/Geometry.h"
#include "engine/core/View.h"

namespace host {

constexpr float kWindowAspect = 640.0f / 1136.0f;

// The size the window had at the end of the last run, or `fallback` when none was kept or the
// kept one is not a plausible window (a hand-edited store).
engine::Size rememberedWindowSize(engine::Size fallback);
// Keeps `size` (window points) for the next run and flushes the store.
void rememberWindowSize(engine::Size size);

// A window on the desktop keeps the portrait shape and opens at its last size, unless the
// player asked for a size.
void shapeDesktopWindow(engine::View::Options& window, bool sizeAsked);

}  // namespace host
