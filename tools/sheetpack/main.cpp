// sheetpack --plist OUT.plist --png OUT.png [--max 4096] [--pad 2] [--no-trim] FRAME...
//
// Packs the frame pictures into one sheet. A frame's name is its file name (so a rendered
// "tab02.jpg" holding PNG data is the frame "tab02.jpg"). A frame's wholly transparent margins
// are left out (all but one pixel of them, so that filtering at the edge still fades into
// transparency as it did), and the sheet says where the rest lies in the frame; `--no-trim`
// keeps every frame whole. Each packed frame is surrounded by `pad` pixels copied from its
// own edges.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Packer.h"
#include "PlistWriter.h"
#include "SheetImage.h"

namespace fs = std::filesystem;
using namespace sheetpack;

namespace {

struct Options {
    std::string plist, png;
    int maxSide = 4096;
    int pad = 2;
    bool trim = true;
    std::vector<std::string> frames;
};

int usage() {
    std::fprintf(stderr, "usage: sheetpack --plist OUT.plist --png OUT.png [--max N] [--pad N] [--no-trim] FRAME...\n");
    return 2;
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--no-trim") {
            o.trim = false;
        } else if (a == "--plist" || a == "--png" || a == "--max" || a == "--pad") {
            const char* v = value();
            if (!v) return false;
            if (a == "--plist") o.plist = v;
            else if (a == "--png") o.png = v;
            else if (a == "--max") o.maxSide = std::atoi(v);
            else o.pad = std::atoi(v);
        } else {
            o.frames.push_back(a);
        }
    }
    return !o.plist.empty() && !o.png.empty() && o.maxSide > 0 && o.pad >= 0;
}

// Writes beside the target and renames, so a failed run never leaves half a sheet.
bool writePlistFile(const std::string& path, const std::vector<FrameRect>& rects, const std::string& texture, int w,
                    int h) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        writeSheetPlist(out, rects, texture, w, h);
        if (!out.flush()) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    if (IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "sheetpack: %s\n", IMG_GetError());
        return 1;
    }

    std::vector<Surface> pictures;
    std::vector<std::string> names;
    struct Source {
        int width, height, offsetX, offsetY;  // the whole frame, and where the packed part lies in it
    };
    std::vector<Source> sources;
    std::map<std::string, std::string> seen;
    for (const std::string& path : o.frames) {
        std::string name = fs::path(path).filename().string();
        if (auto [it, fresh] = seen.emplace(name, path); !fresh) {
            std::fprintf(stderr, "sheetpack: frame \"%s\" given twice (%s and %s)\n", name.c_str(), it->second.c_str(),
                         path.c_str());
            return 1;
        }
        std::string error;
        Surface s = loadRgba(path, error);
        if (!s) {
            std::fprintf(stderr, "sheetpack: cannot read %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        Bounds kept{0, 0, s->w, s->h};
        if (o.trim) {
            kept = visibleBounds(*s, 1);
            if (kept.width != s->w || kept.height != s->h) {
                Surface cropped = crop(*s, kept);
                if (!cropped) {
                    std::fprintf(stderr, "sheetpack: %s\n", SDL_GetError());
                    return 1;
                }
                sources.push_back({s->w, s->h, kept.x, kept.y});
                s = std::move(cropped);
            } else {
                sources.push_back({s->w, s->h, 0, 0});
            }
        } else {
            sources.push_back({s->w, s->h, 0, 0});
        }
        names.push_back(name);
        pictures.push_back(std::move(s));
    }

    std::vector<CellSize> cells;
    for (const Surface& s : pictures) cells.push_back({s->w + 2 * o.pad, s->h + 2 * o.pad});
    auto packed = pack(cells, o.maxSide);
    if (!packed) {
        std::fprintf(stderr, "sheetpack: %zu frames do not fit in %d x %d; split the sheet\n", cells.size(), o.maxSide,
                     o.maxSide);
        return 1;
    }

    Surface sheet = makeSheet(packed->width, packed->height);
    if (!sheet) {
        std::fprintf(stderr, "sheetpack: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<FrameRect> rects;
    for (size_t i = 0; i < pictures.size(); ++i) {
        int x = packed->placements[i].x + o.pad, y = packed->placements[i].y + o.pad;
        blitExtruded(*pictures[i], *sheet, x, y, o.pad);
        rects.push_back({names[i], x, y, pictures[i]->w, pictures[i]->h, sources[i].width, sources[i].height,
                         sources[i].offsetX, sources[i].offsetY});
    }
    std::sort(rects.begin(), rects.end(), [](const FrameRect& a, const FrameRect& b) { return a.name < b.name; });

    std::string error;
    std::string tmpPng = o.png + ".tmp.png";
    if (!savePng(*sheet, tmpPng, error)) {
        std::fprintf(stderr, "sheetpack: cannot write %s: %s\n", o.png.c_str(), error.c_str());
        return 1;
    }
    std::error_code ec;
    fs::rename(tmpPng, o.png, ec);
    if (ec || !writePlistFile(o.plist, rects, fs::path(o.png).filename().string(), packed->width, packed->height)) {
        std::fprintf(stderr, "sheetpack: cannot write %s\n", o.plist.c_str());
        return 1;
    }
    IMG_Quit();
    return 0;
}
