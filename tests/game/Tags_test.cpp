// The tag registry: no two nodes of a screen's registry share a value unless the registry
// says so by an alias, and every alias names a tag that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/Tags.h"

namespace {

struct Registry {
    const char* name;
    std::span<const tags::Entry> entries;
};

const std::vector<Registry>& registries() {
    static const std::vector<Registry> all = {{"Config", tags::configTags()},
                                              {"OpeningTags", tags::openingTags()},
                                              {"LoadingTags", tags::loadingTags()}};
    return all;
}

TEST(Tags, NoTwoTagsOfARegistryCollideButItsNamedAliases) {
    for (const auto& registry : registries()) {
        SCOPED_TRACE(registry.name);
        // Every value a tag or a run takes, with the name that owns it.
        std::map<int, std::string> owner;
        std::map<std::string, int> values;
        for (const auto& entry : registry.entries) {
            EXPECT_TRUE(values.emplace(entry.name, entry.value).second) << entry.name << " is named twice";
            if (entry.aliasOf) continue;
            ASSERT_LE(entry.value, entry.last) << entry.name;
            for (int value = entry.value; value <= entry.last; ++value) {
                auto [at, fresh] = owner.emplace(value, entry.name);
                EXPECT_TRUE(fresh) << entry.name << " takes " << value << ", which is " << at->second << "'s";
            }
        }
        for (const auto& entry : registry.entries) {
            if (!entry.aliasOf) continue;
            auto target = values.find(entry.aliasOf);
            ASSERT_NE(target, values.end()) << entry.name << " is an alias of an unknown tag " << entry.aliasOf;
            EXPECT_EQ(entry.value, target->second) << entry.name;
            EXPECT_EQ(owner.at(entry.value), entry.aliasOf)
                << entry.name << " must alias a tag, not the inside of a run";
        }
    }
}

TEST(Tags, TheDeliberateAliasesAreSpelledOut) {
    // The share dialog's overlay and the tutorial's layer are one value on the play layer.
    EXPECT_EQ(Config::kTagShareLoading, Config::kTagTutorial);
    const auto config = tags::configTags();
    const auto alias = std::find_if(config.begin(), config.end(),
                                    [](const tags::Entry& e) { return std::string(e.name) == "kTagShareLoading"; });
    ASSERT_NE(alias, config.end());
    EXPECT_STREQ(alias->aliasOf, "kTagTutorial");
}

TEST(Tags, ScriptsFindTagsByTheirNames) {
    EXPECT_EQ(tags::valueOf("kTagMain"), Config::kTagMain);
    EXPECT_EQ(tags::valueOf("Config::kTagExercises"), Config::kTagExercises);
    EXPECT_EQ(tags::valueOf("kTagShareLoading"), Config::kTagTutorial);
    EXPECT_EQ(tags::valueOf("kTagShopStampButtonArea0"), Config::kTagShopStampButtonArea0);
    EXPECT_EQ(tags::valueOf("OpeningTags::kTagPlateFirst"), OpeningTags::kTagPlateFirst);
    EXPECT_EQ(tags::valueOf("LoadingTags::kTagSplash"), LoadingTags::kTagSplash);
    for (const char* unknown : {"", "kTag", "kTagContent", "26", "OpeningTags::kTagMain", "kTagMain "}) {
        EXPECT_FALSE(tags::valueOf(unknown)) << '"' << unknown << '"';
    }
}

}  // namespace
