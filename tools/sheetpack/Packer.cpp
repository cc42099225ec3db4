#include "Packer.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace sheetpack {
namespace {

struct Segment {
    int x, y, width;  // the skyline: from x to x + width the sheet is filled down to y
};

// Packs into a sheet of fixed width; returns the used height or nullopt if taller than maxHeight.
std::optional<int> packFixedWidth(const std::vector<CellSize>& cells, const std::vector<size_t>& order, int width,
                                  int maxHeight, std::vector<Placement>& out) {
    std::vector<Segment> sky{{0, 0, width}};
    int used = 0;
    for (size_t index : order) {
        const CellSize c = cells[index];
        int bestY = std::numeric_limits<int>::max(), bestX = 0;
        size_t bestSeg = sky.size();
        for (size_t s = 0; s < sky.size(); ++s) {
            if (sky[s].x + c.width > width) break;
            // The cell rests on the highest segment it spans.
            int y = 0, spanned = 0;
            for (size_t t = s; t < sky.size() && spanned < c.width; ++t) {
                y = std::max(y, sky[t].y);
                spanned += sky[t].width;
            }
            if (y < bestY) {
                bestY = y;
                bestX = sky[s].x;
                bestSeg = s;
            }
        }
        if (bestSeg == sky.size() || bestY + c.height > maxHeight) return std::nullopt;
        out[index] = {bestX, bestY};
        used = std::max(used, bestY + c.height);

        // Raise the skyline under the new cell.
        Segment raised{bestX, bestY + c.height, c.width};
        std::vector<Segment> next;
        next.reserve(sky.size() + 2);
        for (const Segment& s : sky) {
            int end = s.x + s.width, cellEnd = bestX + c.width;
            if (end <= bestX || s.x >= cellEnd) {
                next.push_back(s);
                continue;
            }
            if (s.x < bestX) next.push_back({s.x, s.y, bestX - s.x});
            if (s.x <= bestX) next.push_back(raised);
            if (end > cellEnd) next.push_back({cellEnd, s.y, end - cellEnd});
        }
        // Merge neighbours of equal height.
        sky.clear();
        for (const Segment& s : next) {
            if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().width == s.x)
                sky.back().width += s.width;
            else sky.push_back(s);
        }
    }
    return used;
}

}  // namespace

std::optional<PackResult> pack(const std::vector<CellSize>& cells, int maxSide) {
    PackResult best;
    if (cells.empty()) {
        best.width = best.height = 1;
        return best;
    }
    int widest = 0;
    long long area = 0;
    for (const CellSize& c : cells) {
        if (c.width <= 0 || c.height <= 0 || c.width > maxSide || c.height > maxSide) return std::nullopt;
        widest = std::max(widest, c.width);
        area += static_cast<long long>(c.width) * c.height;
    }
    // Several orders (tallest, widest, largest first; ties in input order): the same inputs
    // always give the same sheet.
    using Less = bool (*)(const CellSize&, const CellSize&);
    const Less orders[] = {
        [](const CellSize& a, const CellSize& b) {
            return a.height != b.height ? a.height > b.height : a.width > b.width;
        },
        [](const CellSize& a, const CellSize& b) {
            return a.width != b.width ? a.width > b.width : a.height > b.height;
        },
        [](const CellSize& a, const CellSize& b) {
            return static_cast<long long>(a.width) * a.height > static_cast<long long>(b.width) * b.height;
        },
    };

    // The smallest sheet wins, among those whose sides stay within kPhoneSide (the largest
    // texture every phone GPU takes) when any does; otherwise the one with the shortest longer side.
    constexpr int kPhoneSide = 2048;
    auto better = [&](int width, int height) {
        const int side = std::max(width, height), bestSide = std::max(best.width, best.height);
        const long long a = static_cast<long long>(width) * height,
                        bestArea = static_cast<long long>(best.width) * best.height;
        if (best.placements.empty()) return true;
        const bool fits = side <= kPhoneSide, bestFits = bestSide <= kPhoneSide;
        if (fits != bestFits) return fits;
        if (fits) return a < bestArea || (a == bestArea && side < bestSide);
        return side < bestSide || (side == bestSide && a < bestArea);
    };
    std::vector<Placement> trial(cells.size());
    for (Less less : orders) {
        std::vector<size_t> order(cells.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return less(cells[a], cells[b]); });
        for (int width = widest; width <= maxSide; width += 4) {
            if (static_cast<long long>(width) * maxSide < area) continue;
            auto height = packFixedWidth(cells, order, width, maxSide, trial);
            if (!height || !better(width, *height)) continue;
            best.width = width;
            best.height = *height;
            best.placements = trial;
        }
    }
    if (best.placements.empty()) return std::nullopt;
    return best;
}

}  // namespace sheetpack
