// Feeds arbitrary bytes as the player's settings store ("settings.plist") and as the
// services' settings file ("tombvale.json"). Neither may crash; a setting written after a
// bad file must still read back after a restart.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "host/ServiceConfig.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setChecksFatal(true);
    engine::setLogLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string dir = fuzzsupport::freshScratchDir();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& files = engine::FileUtils::instance();
    files.setWritablePath(dir);
    files.writeStringToFile(text, dir + "settings.plist");

    auto& settings = engine::Settings::instance();
    settings.reload();
    (void)settings.getInteger("bgmKey", 1);
    (void)settings.getBool("seKey", true);
    (void)settings.getDouble("pushKey", 1);
    (void)settings.getString("formNameKey", "无名");
    settings.setString("formNameKey", "守墓人");
    settings.flush();
    settings.reload();
    if (settings.getString("formNameKey") != "守墓人") std::abort();

    files.writeStringToFile(text, dir + "tombvale.json");
    host::HostConfig config = host::defaultHostConfig();
    bool found = false;
    std::string error;
    std::vector<std::string> warnings;
    host::loadHostConfig(dir + "tombvale.json", config, found, error, warnings);
    if (!found) std::abort();
    return 0;
}
