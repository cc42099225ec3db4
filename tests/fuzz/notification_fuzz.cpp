// Feeds arbitrary bytes as the desktop's notification store ("notifications.json"). Loading
// must not crash, an unreadable file must be kept aside whole, and a notice scheduled after
// it must survive a reload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "host/NotificationStore.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setChecksFatal(true);
    engine::setLogLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzzsupport::freshScratchDir() + "notifications.json";
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& files = engine::FileUtils::instance();
    files.writeStringToFile(text, path);

    host::NotificationStore store(path);
    store.load();
    if (!files.isFileExist(path) && files.getStringFromFile(path + ".bad") != text) std::abort();
    store.takeDue(1700000000);
    store.schedule(3, "盗墓者正在盗墓", 1700007200);

    host::NotificationStore again(path);
    again.load();
    bool kept = false;
    for (const auto& n : again.pending()) kept = kept || (n.id == 3 && n.due == 1700007200);
    if (!kept) std::abort();
    return 0;
}
