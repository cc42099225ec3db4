#pragma once
// A fresh game state per test: fixed clock and random seed, its own writable directory.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Value.h"
#include "game/state/DataManager.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace statetest {

// 2023-11-14 22:13:20 UTC.
constexpr int kStart = static_cast<int>(testsupport::Sandbox::kStart);
constexpr unsigned long long kPointMax = 18446744073709551615ULL;

class StateTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Lets save() write: the first-play tutorial is through.
    void finishTutorial();
    // Puts `fields` into a fresh state the way a launch does: as the save file, then load().
    void loadState(const engine::ValueMap& fields);
    std::string savePath() const { return dir.file("data.plist"); }
    bool saveFileExists() const;
    engine::ValueMap savedMap() const;

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    DataManager* dm = nullptr;
};

}  // namespace statetest
