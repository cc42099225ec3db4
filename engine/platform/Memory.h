#pragma once
// The heap's free memory handed back to the system: after a burst of big temporary buffers
// (pictures decoded while a screen loads) the C library keeps the pages for itself otherwise.
namespace engine {

void releaseFreeHeap();

}  // namespace engine
