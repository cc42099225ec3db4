/*
 * Opens SDL_ttf fonts on demand and keeps them in one process-wide table, keyed by resolved path,
 * face index and outline width. A request resolves the name, picks the face set for it, finds or
 * opens the entry and sets it to the wanted point size. The table owns the fonts: a returned
 * pointer lasts until they are closed, and its size may change with the next request for the same
 * key.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Fonts.h"

namespace engine {
namespace {

class Registry {
public:
    ~Registry() { closeAll(); }

    // Stored under the given name and the resolved path, so a later lookup by either spelling
    // finds it.
    void setFace(const std::string& file, int index) {
        faces_[file] = index;
        const std::string full = FileUtils::instance().fullPathForFilename(file);
        if (!full.empty()) faces_[full] = index;
    }
    int face(const std::string& file, const std::string& full) const {
        // The name as given wins over the resolved path; with neither entered, face 0 is used.
        auto it = faces_.find(file);
        if (it == faces_.end()) it = faces_.find(full);
        return it == faces_.end() ? 0 : it->second;
    }

    TTF_Font* open(const std::string& file, int size, int outline, bool logMissingFont) {
        if (!TTF_WasInit() && TTF_Init() != 0) {
            log("font engine failed: %s", TTF_GetError());
            return nullptr;
        }
        const std::string full = FileUtils::instance().fullPathForFilename(file);
        if (full.empty()) {
            if (logMissingFont) logMissing("font", file);
            return nullptr;
        }
        const int index = face(file, full);
        // One open face serves every size: a CJK face holds megabytes of tables, and the
        // labels ask for a dozen sizes. A caller uses the font before it asks for another.
        const Key key{full, index, outline};
        Open* open = nullptr;
        if (auto it = fonts_.find(key); it != fonts_.end()) {
            open = &it->second;
        } else {
            Open made{TTF_OpenFontIndex(full.c_str(), size, index), size};
            if (!made.font) log("font %s (face %d) failed: %s", full.c_str(), index, TTF_GetError());
            else if (outline > 0) TTF_SetFontOutline(made.font, outline);
            open = &fonts_.emplace(key, made).first->second;  // a failure too: not retried on every layout
        }
        // For example, after a request at 24, one at 36 finds the same entry and resizes it. If
        // that fails, the recorded size stays 24, so the next request for 36 tries again.
        if (open->font && open->size != size) {
            if (TTF_SetFontSize(open->font, size) == 0) {
                open->size = size;
            } else {
                log("font %s cannot take size %d: %s", full.c_str(), size, TTF_GetError());
                return nullptr;
            }
        }
        if (!open->font && logMissingFont) logMissing("font", file);
        return open->font;
    }

    void closeAll() {
        for (auto& [key, open] : fonts_)
            if (open.font) TTF_CloseFont(open.font);
        // Failed entries go too, so a file that would not open gets another try.
        fonts_.clear();
    }

private:
    using Key = std::tuple<std::string, int, int>;  // path, face, outline
    struct Open {
        TTF_Font* font = nullptr;
        int size = 0;  // the size it is set to now
    };
    std::map<Key, Open> fonts_;
    std::unordered_map<std::string, int> faces_;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void setFontFaceIndex(const std::string& fontFile, int faceIndex) {
    registry().setFace(fontFile, faceIndex);  // fonts are keyed by face too: nothing stale is reused
}

int getFontFaceIndex(const std::string& fontFile) {
    return registry().face(fontFile, FileUtils::instance().fullPathForFilename(fontFile));
}

// The probe leaves the font in the table at size 12; the next request sets its own size.
bool isFontAvailable(const std::string& fontFile) { return registry().open(fontFile, 12, 0, false) != nullptr; }

void closeAllFonts() { registry().closeAll(); }

TTF_Font* fonts::open(const std::string& fontFile, int pointSize, int outline) {
    // A size of 0 or less becomes 1, and a negative outline becomes none.
    return registry().open(fontFile, std::max(1, pointSize), std::max(0, outline), true);
}

}  // namespace engine
