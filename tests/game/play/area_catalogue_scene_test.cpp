// An area catalogue with more rows than the game has areas: the panel shows the ten areas
// and nothing else, and the check reports the catalogue.
#include <filesystem>

#include "engine/base/Check.h"
#include "tests/game/play/PlayFixture.h"

using namespace playtest;
using namespace Config;

namespace {

class AreaCatalogueTest : public PlayTest {};

TEST_F(AreaCatalogueTest, RowsPastTheTenthAreaAreLeftOut) {
    engine::setChecksFatal(false);  // the release behaviour; debug builds stop at the check
    auto& files = engine::FileUtils::instance();
    engine::ValueVector rows = files.getValueVectorFromFile("area.plist");
    ASSERT_EQ(rows.size(), 10u);
    rows.push_back(rows.back());
    const auto extra = dir.path() / "assets";
    std::filesystem::create_directories(extra);
    ASSERT_TRUE(files.writeValueVectorToFile(rows, (extra / "area.plist").string()));
    files.setSearchPaths({extra.string(), TOMBVALE_ASSET_DIR});

    finishTutorial();
    startScene();
    EXPECT_EQ(engine::failedCheckCount(), 1);
    // An eleventh cell would take the tag of the list's own content layer.
    EXPECT_EQ(engine::testing::findAllByTag(game(), kTagAreaContent).size(), 1u);
    int cells = 0;
    for (int tag = kTagAreaCellFirst; tag <= kTagAreaCellArea0; ++tag)
        cells += static_cast<int>(engine::testing::findAllByTag(game(), tag).size());
    EXPECT_EQ(cells, 10);
}

}  // namespace
