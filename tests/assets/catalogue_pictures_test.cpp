// Every picture the item, grave and area catalogues name is a frame of some built sheet, so
// no shop, play or reward window ever asks for a picture that does not exist.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = TOMBVALE_ASSET_DIR;

std::set<std::string> builtFrames() {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(kAssets / "images")) {
        if (e.path().extension() != ".plist") continue;
        const auto sheet = engine::FileUtils::instance().getValueMapFromFile(e.path().string());
        const auto& frames = engine::valueAt(sheet, "frames");
        if (frames.getType() != engine::Value::Type::Map) continue;
        for (const auto& [name, rect] : frames.asValueMap()) names.insert(name);
    }
    return names;
}

engine::ValueVector catalogue(const char* name) {
    return engine::FileUtils::instance().getValueVectorFromFile((kAssets / name).string());
}

std::string text(const engine::ValueMap& map, const char* key) { return engine::valueAt(map, key).asString(); }

struct Named {
    std::string where, picture;
};

// The pictures of the three catalogues, with where each is named. An area's "{n}" picture
// is shown as 1off (locked) and 1 to 4 (its levels).
std::vector<Named> cataloguePictures() {
    std::vector<Named> list;
    const auto items = catalogue("item.plist");
    for (std::size_t i = 0; i < items.size(); ++i)
        for (const char* key : {"image", "bonus_image"})
            list.push_back({"item.plist " + std::to_string(i) + " " + key, text(items[i].asValueMap(), key)});
    const auto graves = catalogue("grave.plist");
    for (std::size_t g = 0; g < graves.size(); ++g)
        list.push_back({"grave.plist " + std::to_string(g) + " image", text(graves[g].asValueMap(), "image")});
    const auto areas = catalogue("area.plist");
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const auto& area = areas[a].asValueMap();
        const std::string where = "area.plist " + std::to_string(a);
        list.push_back({where + " back_image", text(area, "back_image")});
        const std::string pop = text(area, "pop_image");
        for (const char* n : {"1off", "1", "2", "3", "4"}) {
            std::string name = pop;
            if (auto at = name.find("{n}"); at != std::string::npos) name.replace(at, 3, n);
            list.push_back({where + " pop_image " + n, name});
        }
        for (const char* k : {"0", "1", "2", "3"})
            list.push_back({where + " stamp " + k, text(engine::valueAt(area, k).asValueMap(), "image")});
    }
    return list;
}

TEST(CataloguePictures, EveryNamedPictureIsAFrameOfABuiltSheet) {
    if (!fs::is_directory(kAssets / "images")) GTEST_SKIP() << "no built pictures in " << kAssets;
    const auto frames = builtFrames();
    const auto named = cataloguePictures();
    // 4 items x 2, 10 graves, 10 areas x (1 + 5 + 4).
    ASSERT_EQ(named.size(), 8u + 10u + 100u) << "a catalogue is missing or changed shape";
    for (const auto& n : named) {
        EXPECT_FALSE(n.picture.empty()) << n.where;
        EXPECT_TRUE(frames.count(n.picture)) << n.where << ": \"" << n.picture << "\" is in no built sheet";
    }
}

}  // namespace
