#pragma once
// Writes a sheet's XML property list in the format the engine's sprite-frame cache reads.
#include <ostream>
#include <string>
#include <vector>

namespace sheetpack {

struct FrameRect {
    std::string name;
    int x, y, width, height;  // pixels, top-left origin
};

void writeSheetPlist(std::ostream& out, const std::vector<FrameRect>& frames, const std::string& textureFileName,
                     int width, int height);

}  // namespace sheetpack
