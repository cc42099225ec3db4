#pragma once
// The key-value settings store, persisted as a property list ("settings.plist")
// in the writable directory. Changes are written on flush().
#include <string>

#include "engine/base/Value.h"

namespace engine {

class Settings {
public:
    static Settings& instance();

    int getInteger(const std::string& key, int defaultValue = 0);
    void setInteger(const std::string& key, int value);
    bool getBool(const std::string& key, bool defaultValue = false);
    void setBool(const std::string& key, bool value);
    double getDouble(const std::string& key, double defaultValue = 0);
    void setDouble(const std::string& key, double value);
    std::string getString(const std::string& key, const std::string& defaultValue = "");
    void setString(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void remove(const std::string& key);

    void flush();
    // Forget what is in memory and read the file again on next use (a restart, for tests;
    // also called when the writable directory changes).
    void reload();

private:
    Settings() = default;
    void ensureLoaded();
    bool loaded_ = false;
    std::string loadedFrom_;
    std::string loadedDir_;  // the writable directory it was read for
    ValueMap values_;
};

}  // namespace engine
