#pragma once
// One test's world: every global the engine and the game keep is reset when the sandbox is
// made and again when it goes, so no case sees what another left behind.
//
//   clock        fixed at kStart (engine::Clock::setFake)
//   random seed  engine::Random::seed(kSeed), the game's one random source
//   files        writable directory = the given one, no asset search paths
//   settings     reloaded from that directory
//   audio        call log empty, and kept only with Options::recordAudio
//   assets       the missing-asset record empty
//   log, checks  default sink and level; checks as fatal as the build makes them
//   host         a fresh RecordingHost, installed
//   game state   DataManager::resetForTesting(), the audio manager's current track, the
//                house-ad catalogue (pop-up included) empty, the strings table unloaded
//   director     no scenes, caches or listeners; a null renderer (headless)
//   network      requests in flight dropped, their replies too
//
// A fixture declares its TempDir before its Sandbox, and sets what it needs beyond this
// (search paths, another seed) in SetUp.
#include <memory>

#include "tests/support/RecordingHost.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class Sandbox {
public:
    static constexpr double kStart = 1700000000;  // 14 November 2023, 22:13:20 UTC
    static constexpr long kSeed = 1;

    struct Options {
        bool recordAudio = false;  // engine::Audio keeps its call log for the test to read
    };

    explicit Sandbox(const TempDir& writable) : Sandbox(writable, Options{}) {}
    Sandbox(const TempDir& writable, Options options);
    ~Sandbox();
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    RecordingHost& recordingHost() const { return *host; }

    std::shared_ptr<RecordingHost> host;
};

}  // namespace testsupport
