#pragma once
// Places rectangles on a sheet without overlap (skyline, bottom-left rule), trying several
// orders and sheet widths and keeping the smallest sheet. Pure geometry: no pictures here.
#include <optional>
#include <vector>

namespace sheetpack {

struct Placement {
    int x = 0, y = 0;  // top-left corner of the cell, top-left origin
};

struct PackResult {
    int width = 0, height = 0;
    std::vector<Placement> placements;  // same order as the input sizes
};

struct CellSize {
    int width = 0, height = 0;
};

// Every cell must fit within maxSide x maxSide; nullopt if they cannot all fit.
std::optional<PackResult> pack(const std::vector<CellSize>& cells, int maxSide);

}  // namespace sheetpack
