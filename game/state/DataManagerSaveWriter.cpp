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

void DataManager::queueSaveWrite(const std::string& path, std::string text, Time savedAt, Time now, bool mayWait) {
    if (!saveWriter) {
        saveWriter = std::make_shared<SaveWriter>(
            [](const SaveWriter::Save& save) {
                int error = 0;
                if (!writeSave(save.text, save.path, save.madeAt, error)) return error != 0 ? error : -1;
                SaveBackups::keep(save.text, save.savedAt, save.madeAt);
                return 0;
            },
            // The singleton outlives its writers: a writer is dropped only with the state
            // (resetForTesting), and then reports nothing more.
            [](int error, std::int64_t) { getInstance()->saveWritten(error == 0, error > 0 ? error : 0); },
            kTapSaveGap);
    }
    saveWriter->submit({path, std::move(text), savedAt, now}, mayWait);
}

void DataManager::waitForSaves() {
    if (saveWriter) saveWriter->flush();
}
