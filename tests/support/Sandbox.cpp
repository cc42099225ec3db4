#include "tests/support/Sandbox.h"

#include <cstdlib>

#include "engine/audio/Audio.h"
#include "engine/base/Check.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/base/BackgroundWork.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Driver.h"
#include "game/app/AudioManager.h"
#include "game/app/NativeLauncher.h"
#include "game/housead/LumoAdManager.h"
#include "game/state/DataManager.h"
#include "game/text/Strings.h"

namespace testsupport {
namespace {

void resetEngineRecords() {
    engine::setLogSink(nullptr);
    engine::setLogLevel(engine::LogLevel::Info);
    engine::setChecksFatal(engine::checksFatalByDefault());
    engine::resetFailedChecks();
    engine::clearMissingAssets();
    engine::clearWarnedOnce();
    auto& audio = engine::Audio::instance();
    audio.setCallLogEnabled(false);
    audio.clearCallLog();
}

// Requests of a finished case never answer into the next one.
void resetNetwork() {
    auto& http = engine::HttpClient::instance();
    http.cancelAll();
    http.waitIdle();
    engine::BackgroundWork::instance().waitIdle();  // nothing writes into the next case's folder
    engine::MainThreadQueue::instance().clear();
}

// The game's singletons, as at a fresh start (the house-ad catalogue empty).
void resetGameSingletons() {
    DataManager::resetForTesting();
    AudioManager::getInstance()->resetForTesting();
    LumoAdManager::getInstance()->resetForTesting();
    Strings::resetForTesting();
}

}  // namespace

Sandbox::Sandbox(const TempDir& writable, Options options) {
    resetEngineRecords();
    resetNetwork();
    engine::Clock::setFake(kStart);
    engine::Random::seed(kSeed);
    engine::clipboard::useMemoryForTesting(true);  // never the desktop's own clipboard

    // A renderer or view left by another case goes; the director starts empty and headless.
    engine::Director::instance().shutdown();
    engine::testing::setUpHeadless();

    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({});
    files.setWritablePath(writable.str());
    engine::Settings::instance().reload();
    engine::Audio::instance().setCallLogEnabled(options.recordAudio);

    host = std::make_shared<RecordingHost>();
    NativeLauncher::installHost(host);
    resetGameSingletons();
}

Sandbox::~Sandbox() {
    // Goes first, while the host, the paths and the fake clock are still in place for anything the
    // scenes do as they are torn down.
    engine::Director::instance().shutdown();
    resetNetwork();
    NativeLauncher::installHost(nullptr);
    resetGameSingletons();
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({});
    files.setWritablePath("");
    engine::Settings::instance().reload();
    engine::Clock::clearFake();
    resetEngineRecords();
}

}  // namespace testsupport
