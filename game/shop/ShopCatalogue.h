#pragma once
// Reading the shop's catalogue entries (item.plist, grave.plist, area.plist).
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "engine/base/Value.h"
#include "game/state/DataManager.h"

namespace shop {

// The text under `key`; "" when the entry has none.
inline std::string text(const engine::ValueMap& entry, const char* key) {
    return engine::valueAt(entry, key).asString();
}

// The entry's price; one that cannot be read can never be paid.
inline unsigned long long price(const engine::ValueMap& entry) {
    try {
        return DataManager::stoull(text(entry, "price"));
    } catch (const std::exception&) {
        return ULLONG_MAX;
    }
}

// A frame or file name from a printf pattern with one number.
inline std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

}  // namespace shop
