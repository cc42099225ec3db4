// The save's way to the disk: its text is made on the main thread, and written (atomically
// and flushed, then its rolling backups) on the writer's thread (SaveWriter).
#include <chrono>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"
#include "game/state/SaveBackups.h"
#include "game/state/SaveWriter.h"

namespace {

// While the player taps, a collection's save waits this long after the last write began: a
// burst of collections costs one write, and a kill loses at most these seconds of taps.
constexpr std::chrono::milliseconds kTapSaveGap{3000};

}  // namespace

void DataManager::queueSaveWrite(const std::string& path, std::string text, bool mayWait) {
    if (!saveWriter) {
        saveWriter = std::make_shared<SaveWriter>(
            [](const std::string& file, const std::string& saveText, std::int64_t savedAt) {
                if (!engine::FileUtils::instance().writeStringToFile(saveText, file)) return false;
                SaveBackups::keep(saveText, savedAt);
                return true;
            },
            // The singleton outlives its writers: a writer is dropped only with the state
            // (resetForTesting), and then reports nothing more.
            [](bool written, std::int64_t savedAt) { getInstance()->saveWritten(written, savedAt); }, kTapSaveGap);
    }
    saveWriter->submit(path, std::move(text), engine::Clock::now(), mayWait);
}

void DataManager::waitForSaves() {
    if (saveWriter) saveWriter->flush();
}
