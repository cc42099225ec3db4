// The catalogues in assets/data: the shape, keys and indexes the screens rely on, and
// prices the shop can read.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"

namespace {

using engine::ValueMap;
using engine::ValueVector;

engine::ValueVector catalogue(const std::string& name) {
    return engine::FileUtils::instance().getValueVectorFromFile(std::string(TOMBVALE_SOURCE_DIR) + "/assets/data/" +
                                                                name);
}

// Every listed key present as a non-empty string.
void expectTexts(const ValueMap& entry, std::initializer_list<const char*> keys, const std::string& where) {
    for (const char* k : keys) {
        const engine::Value& v = engine::valueAt(entry, k);
        EXPECT_EQ(v.getType(), engine::Value::Type::String) << where << " " << k;
        EXPECT_FALSE(v.asString().empty()) << where << " " << k;
    }
}

// A price the shop can buy with: decimal digits only, read back exactly.
unsigned long long price(const ValueMap& entry, const std::string& where) {
    const std::string text = engine::valueAt(entry, "price").asString();
    EXPECT_FALSE(text.empty()) << where;
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << where << " price " << text;
    const unsigned long long value = DataManager::stoull(text);
    EXPECT_EQ(std::to_string(value), text) << where;
    return value;
}

TEST(CatalogueTest, ItemsHaveTheFourKindsWithTheFixedTags) {
    const ValueVector items = catalogue("item.plist");
    ASSERT_EQ(items.size(), 4u);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ValueMap& item = items[i].asValueMap();
        expectTexts(item, {"name", "image", "tag_name", "bonus_image", "descript"}, "item " + std::to_string(i));
        // These pictures are also shown where no "{n}" is replaced.
        EXPECT_EQ(engine::valueAt(item, "bonus_image").asString().find("{n}"), std::string::npos);
    }
    // The shop finds the fever item's label by this name; the reward windows build
    // "title_fruits.png" and "title_sotoba.png" from these.
    EXPECT_EQ(engine::valueAt(items[2].asValueMap(), "tag_name").asString(), "fruits");
    EXPECT_EQ(engine::valueAt(items[3].asValueMap(), "tag_name").asString(), "sotoba");
}

TEST(CatalogueTest, TenGravesWithRisingPrices) {
    const ValueVector graves = catalogue("grave.plist");
    ASSERT_EQ(graves.size(), 10u);
    unsigned long long previous = 0;
    for (std::size_t g = 0; g < graves.size(); ++g) {
        const std::string where = "grave " + std::to_string(g);
        expectTexts(graves[g].asValueMap(), {"image", "name", "price", "descript"}, where);
        const unsigned long long p = price(graves[g].asValueMap(), where);
        if (g == 0) {
            EXPECT_EQ(p, 0u) << "grave 0 is owned from the start";
        } else {
            EXPECT_GT(p, previous) << where;
        }
        previous = p;
    }
    // Beyond 32 bits, shown without loss.
    const std::string last = engine::valueAt(graves[9].asValueMap(), "price").asString();
    ASSERT_GE(last.size(), 12u);
    EXPECT_EQ(DataManager::numberFormat(last), DataManager::numberFormat(DataManager::stoull(last)));
}

TEST(CatalogueTest, TenAreasWithFourStampsEach) {
    const ValueVector areas = catalogue("area.plist");
    ASSERT_EQ(areas.size(), 10u);
    for (std::size_t a = 0; a < areas.size(); ++a) {
        const ValueMap& area = areas[a].asValueMap();
        const std::string where = "area " + std::to_string(a);
        expectTexts(area, {"name", "back_image", "pop_image"}, where);
        EXPECT_NE(engine::valueAt(area, "pop_image").asString().find("{n}"), std::string::npos) << where;
        unsigned long long previous = 0;
        for (int k = 0; k < 4; ++k) {
            const ValueMap& stamp = engine::valueAt(area, std::to_string(k)).asValueMap();
            const std::string at = where + " stamp " + std::to_string(k);
            expectTexts(stamp, {"image", "name", "price", "descript"}, at);
            const unsigned long long p = price(stamp, at);
            // The first stamp comes with unlocking the area, so it shows the unlock price.
            if (k == 0) {
                EXPECT_EQ(p, DataManager::AREA_UNLOCK_POINT[a]) << at;
            } else {
                EXPECT_GT(p, previous) << at;
            }
            previous = p;
        }
    }
}

}  // namespace
