/*
 * Keeps key-value settings in memory, backed by a property list in the writable directory. Every
 * getter, setter and flush() goes through ensureLoaded() first, which reads the file on first use
 * and again when the directory changes. Setters and remove() touch only values_; nothing reaches
 * the disk until flush().
 */
#include "engine/platform/Settings.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::string settingsFile() {
    const std::string dir = FileUtils::instance().getWritablePath();
    // Joined without a separator, so the writable path has to end with one.
    return dir.empty() ? std::string() : dir + "settings.plist";
}

}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

void Settings::ensureLoaded() {
    // A new writable directory is another player's store: read it afresh. (Compared as it
    // is: the header asks for a setting every frame.)
    const std::string& dir = FileUtils::instance().getWritablePath();
    if (loaded_ && dir == loadedDir_) return;
    const std::string file = settingsFile();
    // Replaces the whole map, so changes not flushed before the directory changed are dropped.
    // With no directory the settings start empty and live in memory only.
    values_ = file.empty() ? ValueMap{} : FileUtils::instance().getValueMapFromFile(file);
    loadedFrom_ = file;
    loadedDir_ = dir;
    loaded_ = true;
}

int Settings::getInteger(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    // The default is returned only for an absent key and is not stored, so hasKey() stays false
    // after the call.
    return it == values_.end() ? defaultValue : it->second.asInt();
}

void Settings::setInteger(const std::string& key, int value) {
    ensureLoaded();
    values_[key] = value;
}

bool Settings::getBool(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asBool();
}

void Settings::setBool(const std::string& key, bool value) {
    ensureLoaded();
    values_[key] = value;
}

double Settings::getDouble(const std::string& key, double defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asDouble();
}

void Settings::setDouble(const std::string& key, double value) {
    ensureLoaded();
    values_[key] = value;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second.asString();
}

void Settings::setString(const std::string& key, const std::string& value) {
    ensureLoaded();
    values_[key] = value;
}

bool Settings::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) != 0;
}

void Settings::remove(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

void Settings::flush() {
    // Sets loadedFrom_ again after reload() has cleared it; otherwise the check below would report
    // a missing directory.
    ensureLoaded();
    if (loadedFrom_.empty()) {
        logError("settings not saved: no writable directory is set");
        return;
    }
    FileUtils::instance().writeValueMapToFile(values_, loadedFrom_);
}

void Settings::reload() {
    // Nothing is read here: the next access loads the file, and changes not yet flushed are lost.
    loaded_ = false;
    loadedFrom_.clear();
    values_.clear();
}

}  // namespace engine
