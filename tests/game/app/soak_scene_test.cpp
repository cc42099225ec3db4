// Thirty days of simulated play on the null renderer: each day a launch through the loading
// screen, two sessions of taps, purchases, fevers and robbers, each followed by a stay in the
// background of random length. After every step the rules of the game state hold: points
// never above the total, levels and counts in range, achievements never falling, and no
// catch-up crediting more than the followers earned. Memory ends where it was after day one.
#include <gtest/gtest.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "engine/base/Check.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Driver.h"
#include "game/app/GameApp.h"
#include "game/app/Screens.h"
#include "game/state/DataManager.h"
#include "game/state/LoginBonus.h"
#include "tests/support/Sandbox.h"
#include "tests/support/TempDir.h"

namespace {

using engine::testing::stepFrames;
using engine::testing::stepSeconds;
using engine::testing::tapPoint;

constexpr double kStart = testsupport::Sandbox::kStart;
constexpr int kDays = 30;
constexpr auto kTimeLimit = std::chrono::minutes(8);  // a bound, far above the usual run

class GameSoak : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance().setSearchPaths({TOMBVALE_ASSET_DIR});
        engine::Random::seed(30);
    }

    // A new process: nothing in memory, the loading screen reads the save and hands over.
    void launch() {
        engine::testing::tearDown();
        engine::testing::setUpHeadless();
        DataManager::resetForTesting();
        engine::Director::instance().runWithScene(Screens::create(ScreenId::Loading));
        stepSeconds(6.5f);
    }

    // Followers bought where the balance allows, as the area panel does, and the next area
    // opened when its first follower is affordable.
    void buy() {
        auto* dm = DataManager::getInstance();
        const int next = dm->getUnlockArea() + 1;
        if (next <= 9 && dm->getCurrentPoint() >= dm->getAreaNumPoint(next)) {
            dm->usePoint(dm->getAreaNumPoint(next));
            dm->setAreaUnlock(next);
        }
        for (int area = 0; area <= dm->getUnlockArea(); ++area) {
            const auto price = dm->getAreaNumPoint(area);
            if (price > 0 && dm->getCurrentPoint() >= price && dm->getAreaNum(area) < 1000) {
                dm->usePoint(price);
                dm->addAreaNum(area);
            }
        }
    }

    void session(std::mt19937& random) {
        auto* dm = DataManager::getInstance();
        for (int step = 0; step < 40; ++step) {
            for (int tap = 0; tap < 3; ++tap) tapPoint({320, 150});
            if (step % 10 == 5) buy();
            if (step == 12 && random() % 3 == 0 && dm->haveItem(2) > 0) dm->useItem(2);
            if (step == 20 && random() % 4 == 0) {
                dm->setImpedimentTime(engine::Clock::now() - 1);  // a robber comes
                dm->setStayImpedimentTime(engine::Clock::now() - 1);
            }
            stepFrames(10);
            if (!holds("session step " + std::to_string(step))) return;
        }
    }

    // Away for a random while; what the return credits is at most the followers' 40 %.
    void awayAndBack(std::mt19937& random) {
        auto* dm = DataManager::getInstance();
        GameApp app;
        app.applicationDidEnterBackground();
        const int away = 60 + static_cast<int>(random() % 36000);
        engine::Clock::advance(away);
        const double rate = dm->getAreaTotalPoint();
        const auto before = dm->getCurrentPoint();
        app.applicationWillEnterForeground();
        const double most = rate * away * 0.4 + 1.0;
        EXPECT_LE(static_cast<double>(dm->getCurrentPoint()) - static_cast<double>(before), most)
            << "a catch-up of " << away << " s credited more than the followers earned";
        holds("after " + std::to_string(away) + " s away");
    }

    // The rules of the game state; false (and a failure, once) when one is broken.
    bool holds(const std::string& when) {
        const auto* dm = DataManager::getInstance();
        std::string broken;
        if (dm->getCurrentPoint() > dm->getMaxPoint()) broken = "points above the maximum";
        if (dm->getMaxPoint() > dm->getTotalPoint()) broken = "maximum above the total";
        if (dm->getTotalPoint() < lastTotal_) broken = "the total fell";
        if (dm->getMainLv() < 0 || dm->getMainLv() > 9 || dm->getMainGrave() > dm->getMainLv()) broken = "grave level";
        if (dm->getUnlockArea() < -1 || dm->getUnlockArea() > 9) broken = "open areas";
        for (int a = 0; a < 10; ++a) {
            const int least = a <= dm->getUnlockArea() ? 1 : 0;
            if (dm->getAreaNum(a) < 0 || dm->getAreaNum(a) > 1000) broken = "followers of area " + std::to_string(a);
            if (dm->getAreaLv(a) < least || dm->getAreaLv(a) > 4) broken = "level of area " + std::to_string(a);
        }
        for (int kind = 0; kind <= 3; ++kind) {
            if (dm->haveItem(kind) > 9 || dm->haveItem(kind) < (kind == 3 ? -1 : 0))
                broken = "items of kind " + std::to_string(kind);
        }
        for (int i = 0; i < 13; ++i) {
            if (dm->getAchivementIndex(i) < achievements_[i]) broken = "achievement " + std::to_string(i) + " fell";
            achievements_[i] = dm->getAchivementIndex(i);
        }
        if (engine::failedCheckCount() != 0) broken = "a check failed";
        lastTotal_ = dm->getTotalPoint();
        if (broken.empty()) return true;
        ADD_FAILURE() << when << " on day " << day_ + 1 << ": " << broken;
        return false;
    }

    testsupport::TempDir dir;
    testsupport::Sandbox sandbox{dir};
    int day_ = 0;
    unsigned long long lastTotal_ = 0;
    int achievements_[13] = {};
};

std::size_t heapInUse() { return mallinfo2().uordblks; }

TEST_F(GameSoak, ThirtyDaysOfPlayKeepTheRulesAndTheMemory) {
    auto* dm = DataManager::getInstance();
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    dm->setAreaUnlock(0);
    dm->addCurrentPoint(100);
    dm->save();

    std::mt19937 random(1027);
    const auto began = std::chrono::steady_clock::now();
    std::size_t afterFirstDay = 0, afterLastDay = 0;
    for (day_ = 0; day_ < kDays && !HasFailure(); ++day_) {
        ASSERT_LT(std::chrono::steady_clock::now() - began, kTimeLimit) << "the soak ran out of time on day " << day_;
        const double dayStart = kStart + 86400.0 * day_;
        if (engine::Clock::now() < dayStart) engine::Clock::setFake(dayStart);
        // Today's bonus is taken (its window would hold the taps), and the test's own record
        // of host calls starts afresh so that it does not count as the game's memory.
        if (LoginBonus::getInstance()->isLoginBonus()) LoginBonus::getInstance()->addItem();
        sandbox.recordingHost().calls.clear();
        launch();
        if (!holds("launch")) break;
        for (int s = 0; s < 2 && !HasFailure(); ++s) {
            session(random);
            awayAndBack(random);
        }
        // Measured at the same moment of each day: the play screen up after the last return.
        if (day_ == 0) afterFirstDay = heapInUse();
        afterLastDay = heapInUse();
    }
    EXPECT_GT(dm->getTotalTaped(), 30u * 2 * 40 * 3 / 2);  // the taps counted
    EXPECT_GE(dm->getUnlockArea(), 1);                     // and the purchases went through
#if !defined(__SANITIZE_ADDRESS__)
    // What a day of play allocates, it gives back.
    std::printf("heap in use after day 1: %zu bytes, after day %d: %zu bytes\n", afterFirstDay, kDays, afterLastDay);
    EXPECT_LE(afterLastDay, afterFirstDay + (256u << 10));
#else
    (void)afterFirstDay;
    (void)afterLastDay;
#endif
}

}  // namespace
