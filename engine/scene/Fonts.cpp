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

    void setFace(const std::string& file, int index) {
        faces_[file] = index;
        const std::string full = FileUtils::instance().fullPathForFilename(file);
        if (!full.empty()) faces_[full] = index;
    }
    int face(const std::string& file, const std::string& full) const {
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
        const Key key{full, index, size, outline};
        TTF_Font* font = nullptr;
        if (auto it = fonts_.find(key); it != fonts_.end()) {
            font = it->second;
        } else {
            font = TTF_OpenFontIndex(full.c_str(), size, index);
            if (!font) log("font %s (face %d) failed: %s", full.c_str(), index, TTF_GetError());
            else if (outline > 0) TTF_SetFontOutline(font, outline);
            fonts_.emplace(key, font);  // a failure too: it is not retried on every layout
        }
        if (!font && logMissingFont) logMissing("font", file);
        return font;
    }

    void closeAll() {
        for (auto& [key, font] : fonts_)
            if (font) TTF_CloseFont(font);
        fonts_.clear();
    }

private:
    using Key = std::tuple<std::string, int, int, int>;  // path, face, size, outline
    std::map<Key, TTF_Font*> fonts_;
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

bool isFontAvailable(const std::string& fontFile) { return registry().open(fontFile, 12, 0, false) != nullptr; }

void closeAllFonts() { registry().closeAll(); }

TTF_Font* fonts::open(const std::string& fontFile, int pointSize, int outline) {
    return registry().open(fontFile, std::max(1, pointSize), std::max(0, outline), true);
}

}  // namespace engine
