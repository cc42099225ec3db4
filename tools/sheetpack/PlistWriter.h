#pragma once
// Writes a sheet's XML property list in the format the engine's sprite-frame cache reads.
#include <ostream>
#include <string>
#include <vector>

namespace sheetpack {

struct FrameRect {
    std::string name;
    int x, y, width, height;  // pixels, top-left origin
    // A frame packed without its transparent margins: its whole size, and where the packed
    // pixels lie in it (top-left origin). Written only when it differs from the packed size.
    int sourceWidth = 0, sourceHeight = 0, offsetX = 0, offsetY = 0;
};

void writeSheetPlist(std::ostream& out, const std::vector<FrameRect>& frames, const std::string& textureFileName,
                     int width, int height);

}  // namespace sheetpack
