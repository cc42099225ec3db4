// The achievement rewards that wait for their window, and how the save file keeps them: an
// array under "_achivementRewards" of { achievement, level, item }, oldest first. Saves of
// earlier versions have no such key and load with an empty list.
#include <string>

#include "game/state/DataManager.h"

namespace {
constexpr int kAchievements = 13;
constexpr int kTopLevel = 4;  // the single achievements are reached at level 4

bool isRewardItem(int item) { return item == 0 || item == 1 || (item >= 10 && item <= 17); }

int intIn(const engine::ValueMap& entry, const char* key, bool& ok) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->second.getType() != engine::Value::Type::Integer) {
        ok = false;
        return 0;
    }
    return it->second.asInt();
}
}  // namespace

void DataManager::addPendingReward(const PendingReward& reward) {
    if (pendingRewards.size() >= kMaxPendingRewards) return;
    pendingRewards.push_back(reward);
}

void DataManager::takePendingReward() {
    if (!pendingRewards.empty()) pendingRewards.erase(pendingRewards.begin());
    if (pendingRewards.empty()) lastGetFlower = -1;
}

bool DataManager::isOptionalSaveKey(const std::string& key) { return key == PENDING_REWARDS_KEY; }

engine::Value DataManager::pendingRewardsValue() const {
    engine::ValueVector list;
    for (const auto& r : pendingRewards)
        list.emplace_back(engine::ValueMap{{"achievement", engine::Value(r.achievement)},
                                           {"level", engine::Value(r.level)},
                                           {"item", engine::Value(r.item)}});
    return engine::Value(std::move(list));
}

void DataManager::readPendingRewards(const engine::ValueMap& map) {
    pendingRewards.clear();
    const auto it = map.find(PENDING_REWARDS_KEY);
    if (it == map.end() || it->second.getType() != engine::Value::Type::Vector) return;
    // Only rewards the game can give are taken; anything else in a file is dropped.
    for (const auto& value : it->second.asValueVector()) {
        if (value.getType() != engine::Value::Type::Map) continue;
        bool ok = true;
        const auto& entry = value.asValueMap();
        const PendingReward r{intIn(entry, "achievement", ok), intIn(entry, "level", ok), intIn(entry, "item", ok)};
        if (!ok || r.achievement < 0 || r.achievement >= kAchievements || r.level < 1 || r.level > kTopLevel ||
            !isRewardItem(r.item))
            continue;
        addPendingReward(r);
    }
    if (!pendingRewards.empty()) lastGetFlower = pendingRewards.back().item;
}
