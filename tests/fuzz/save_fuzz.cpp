// Feeds arbitrary bytes to the game as its "data.plist": the loading scene reads the save and
// hands over, and a few seconds of the play screen run on it (taps, a fever, a robber). A
// crash, undefined behaviour, a failed check or a loading scene that never hands over is a
// finding. TOMBVALE_FUZZ_ASSETS names the built assets; without it every asset is missing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/support/PlayFromSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setChecksFatal(true);
    engine::setLogLevel(engine::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testsupport::PlayFromSaveOptions options;
    options.writableDir = fuzzsupport::freshScratchDir();
    if (const char* assets = std::getenv("TOMBVALE_FUZZ_ASSETS")) options.assetDir = assets;
    options.playSeconds = 3;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!testsupport::playFromSaveText(text, options)) std::abort();
    return 0;
}
