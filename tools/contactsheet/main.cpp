// contactsheet --font FONT --out OUT.png SHEET.plist... PICTURE...
//
// Draws every frame of every sheet, and every loose picture, shrunk into a cell with its name
// (and its size) under it, on a checkerboard so that transparency shows. For review only.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCell = 170;  // cell width and picture box height
constexpr int kBox = 150;   // largest side of a shrunk picture
constexpr int kLabel = 34;  // two text lines under the picture
constexpr int kColumns = 10;
constexpr int kHeading = 36;
// 170 * 10 = 1700 pixels. A row is kCell + kLabel = 204 pixels tall, and a picture of the full
// kBox size leaves 10 pixels free on each side of its cell.
constexpr int kWidth = kCell * kColumns;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Entry {
    std::string name;
    Surface picture;  // the frame alone, RGBA32
};

// One headed block of the page. Its entries own their surfaces through unique_ptr, so a section
// can be moved but not copied.
struct Section {
    std::string title;
    std::vector<Entry> entries;
};

// Takes ownership of `s` and frees it once converted. Null passes through, so the result of
// IMG_Load can be handed in directly and checked afterwards. The fixed format gives the R, G, B, A
// byte order that shrink reads.
Surface rgba(SDL_Surface* s) {
    Surface owned(s);
    if (!owned) return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// The frame as the game draws it: `r` of the sheet, put back at `offset` in a transparent
// picture of the frame's whole size when its margins were not packed.
Surface crop(SDL_Surface* sheet, SDL_Rect r, SDL_Point offset, int wholeWidth, int wholeHeight) {
    // Without a whole size in the sheet both values are 0 and the picture is just as large as `r`.
    // A 40 x 30 frame with whole size 64 x 64 and offset (12, 20) becomes a 64 x 64 picture,
    // filled from x 12 to 51 and y 20 to 49.
    const int w = std::max(r.w, wholeWidth), h = std::max(r.h, wholeHeight);
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(out.get(), nullptr, 0);
    // Copies the pixels with their alpha as they are. Blending onto the transparent black would
    // darken the colours of half-transparent edges.
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_Rect at{offset.x, offset.y, r.w, r.h};
    SDL_BlitSurface(sheet, &r, out.get(), &at);
    return out;
}

// Area-average shrink (alpha-weighted), so thin lines survive instead of vanishing.
Surface shrink(SDL_Surface* src, int w, int h) {
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    const auto* in = static_cast<const uint8_t*>(src->pixels);
    auto* px = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < h; ++y) {
        // The source rows that fall into output row y. From 500 rows down to 150, rows 0, 1 and 2
        // take 0-2, 3-5 and 6-9: the ranges meet, so no row is lost or counted twice. The max
        // keeps at least one row, so n is never 0 below.
        int y0 = y * src->h / h, y1 = std::max(y0 + 1, (y + 1) * src->h / h);
        for (int x = 0; x < w; ++x) {
            int x0 = x * src->w / w, x1 = std::max(x0 + 1, (x + 1) * src->w / w);
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = in + sy * src->pitch + sx * 4;
                    double al = p[3];
                    // Weighting by alpha keeps the colour hidden in transparent pixels out of the
                    // average. One opaque pixel with red 200 among three clear ones still gives
                    // red 200, while alpha, averaged plainly over n, becomes 255 / 4 = 63.
                    r += p[0] * al;
                    g += p[1] * al;
                    b += p[2] * al;
                    a += al;
                    ++n;
                }
            uint8_t* d = px + y * out->pitch + x * 4;
            d[0] = a > 0 ? static_cast<uint8_t>(r / a) : 0;
            d[1] = a > 0 ? static_cast<uint8_t>(g / a) : 0;
            d[2] = a > 0 ? static_cast<uint8_t>(b / a) : 0;
            d[3] = static_cast<uint8_t>(a / n);
        }
    }
    return out;
}

// Reads the frames of one sheet into `section`. In a plist dict the keys and values are siblings
// in turn, so each value is found as the node following its key. Returns false if the XML or its
// texture does not load; a sheet without frames still succeeds, since pugixml's null nodes simply
// end the loops.
bool readSheet(const fs::path& plist, Section& section) {
    pugi::xml_document doc;
    if (!doc.load_file(plist.c_str())) return false;
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames, metadata;
    for (pugi::xml_node k = root.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.text().get(), "frames") == 0) frames = k.next_sibling("dict");
        if (std::strcmp(k.text().get(), "metadata") == 0) metadata = k.next_sibling("dict");
    }
    std::string texture;
    for (pugi::xml_node k = metadata.child("key"); k; k = k.next_sibling("key"))
        if (std::strcmp(k.text().get(), "textureFileName") == 0) texture = k.next_sibling().text().get();
    // The texture name is taken relative to the plist's own directory, not the working directory.
    Surface sheet = rgba(IMG_Load((plist.parent_path() / texture).c_str()));
    if (!sheet) return false;
    section.title = "images/" + plist.filename().string() + "  (" + std::to_string(sheet->w) + " x " +
                    std::to_string(sheet->h) + ")";
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        // Starts from zero for every frame, so a key the frame lacks leaves 0 and nothing carries
        // over from the previous one.
        SDL_Rect r{};
        SDL_Point offset{};
        int wholeWidth = 0, wholeHeight = 0;
        pugi::xml_node d = k.next_sibling("dict");
        for (pugi::xml_node f = d.child("key"); f; f = f.next_sibling("key")) {
            int v = f.next_sibling().text().as_int();
            std::string n = f.text().get();
            if (n == "x") r.x = v;
            else if (n == "y") r.y = v;
            else if (n == "width") r.w = v;
            else if (n == "height") r.h = v;
            else if (n == "offsetX") offset.x = v;
            else if (n == "offsetY") offset.y = v;
            else if (n == "sourceWidth") wholeWidth = v;
            else if (n == "sourceHeight") wholeHeight = v;
        }
        // A frame without a positive width and height has nothing to draw and is left out.
        if (r.w > 0 && r.h > 0)
            section.entries.push_back({k.text().get(), crop(sheet.get(), r, offset, wholeWidth, wholeHeight)});
    }
    return true;
}

void checker(SDL_Surface* s, SDL_Rect area) {
    for (int y = area.y; y < area.y + area.h; y += 10)
        for (int x = area.x; x < area.x + area.w; x += 10) {
            // Parity is counted from the area's own corner, so every cell starts with a light
            // square wherever it lies on the page. The min below trims the last squares to the
            // area.
            bool dark = ((x - area.x) / 10 + (y - area.y) / 10) % 2;
            SDL_Rect r{x, y, std::min(10, area.x + area.w - x), std::min(10, area.y + area.h - y)};
            SDL_FillRect(s, &r, dark ? SDL_MapRGB(s->format, 150, 150, 160) : SDL_MapRGB(s->format, 190, 190, 200));
        }
}

void text(SDL_Surface* target, TTF_Font* font, const std::string& s, int x, int y, int maxWidth, SDL_Color c) {
    Surface t(TTF_RenderUTF8_Blended(font, s.c_str(), c));
    if (!t) return;
    // Text that is too long is cut off at maxWidth, so a name cannot run into the next cell.
    SDL_Rect src{0, 0, std::min(t->w, maxWidth), t->h};
    SDL_Rect dst{x, y, src.w, src.h};
    SDL_BlitSurface(t.get(), &src, target, &dst);
}

}  // namespace

int main(int argc, char** argv) {
    std::string fontPath, outPath;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // The conditional picks which string receives the value, and ++i steps over that value so
        // it is not taken for an input.
        if ((a == "--font" || a == "--out") && i + 1 < argc) (a == "--font" ? fontPath : outPath) = argv[++i];
        else inputs.push_back(a);
    }
    if (fontPath.empty() || outPath.empty()) {
        std::fprintf(stderr, "usage: contactsheet --font FONT --out OUT.png SHEET.plist... PICTURE...\n");
        return 2;
    }
    if (TTF_Init() != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "contactsheet: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 13);
    TTF_Font* heading = TTF_OpenFont(fontPath.c_str(), 20);
    if (!font || !heading) {
        std::fprintf(stderr, "contactsheet: cannot open %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }

    std::vector<Section> sections;
    // Loose pictures collect here wherever they stand among the arguments, and their section is
    // added after all the sheets.
    Section loose{"loose files", {}};
    for (const std::string& in : inputs) {
        fs::path p(in);
        if (p.extension() == ".plist") {
            Section s;
            if (!readSheet(p, s)) {
                std::fprintf(stderr, "contactsheet: cannot read sheet %s\n", in.c_str());
                return 1;
            }
            sections.push_back(std::move(s));
        } else {
            Surface pic = rgba(IMG_Load(in.c_str()));
            if (!pic) {
                std::fprintf(stderr, "contactsheet: cannot read %s\n", in.c_str());
                return 1;
            }
            loose.entries.push_back({"images/" + p.filename().string(), std::move(pic)});
        }
    }
    if (!loose.entries.empty()) sections.push_back(std::move(loose));

    int height = 0;
    for (const Section& s : sections)
        height += kHeading + static_cast<int>((s.entries.size() + kColumns - 1) / kColumns) * (kCell + kLabel);
    // With no inputs the height is 0; the max still gives a surface one pixel high.
    Surface page(SDL_CreateRGBSurfaceWithFormat(0, kWidth, std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(page.get(), nullptr, SDL_MapRGB(page->format, 60, 50, 70));

    int y = 0;
    const SDL_Color cream{255, 245, 230, 255}, gold{235, 189, 77, 255};
    for (const Section& s : sections) {
        text(page.get(), heading, s.title, 8, y + 6, kWidth - 16, gold);
        y += kHeading;
        for (size_t i = 0; i < s.entries.size(); ++i) {
            const Entry& e = s.entries[i];
            // Entry 13 lands in column 3 of the second row: cx = 510, cy = y + 204.
            int cx = static_cast<int>(i % kColumns) * kCell;
            int cy = y + static_cast<int>(i / kColumns) * (kCell + kLabel);
            checker(page.get(), {cx + 5, cy + 5, kCell - 10, kCell - 10});
            // Capped at 1, so small pictures keep their size instead of being enlarged. A 600 x
            // 300 picture gets f = 0.25 and is drawn 150 x 75.
            double f = std::min(1.0, static_cast<double>(kBox) / std::max(e.picture->w, e.picture->h));
            // A very thin picture would round down to nothing: 1000 x 2 gives f = 0.15 and a
            // height of 0.3, which is raised to 1.
            int w = std::max(1, static_cast<int>(e.picture->w * f)),
                h = std::max(1, static_cast<int>(e.picture->h * f));
            Surface small = f < 1.0 ? shrink(e.picture.get(), w, h) : nullptr;
            // `src` only borrows the surface, so `small` has to live until the blit is done.
            SDL_Surface* src = small ? small.get() : e.picture.get();
            // Blending lets the checkerboard show through the transparent parts.
            SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{cx + (kCell - w) / 2, cy + (kCell - h) / 2, w, h};
            SDL_BlitSurface(src, nullptr, page.get(), &dst);
            text(page.get(), font, e.name, cx + 4, cy + kCell - 2, kCell - 8, cream);
            // The size printed is that of the picture before shrinking, so it can be compared with
            // the sheet's data.
            text(page.get(), font, std::to_string(e.picture->w) + " x " + std::to_string(e.picture->h), cx + 4,
                 cy + kCell + 14, kCell - 8, cream);
        }
        y += static_cast<int>((s.entries.size() + kColumns - 1) / kColumns) * (kCell + kLabel);
    }

    if (IMG_SavePNG(page.get(), outPath.c_str()) != 0) {
        std::fprintf(stderr, "contactsheet: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        return 1;
    }
    // Fonts have to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_CloseFont(heading);
    TTF_Quit();
    IMG_Quit();
    return 0;
}
