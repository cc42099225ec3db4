// Game state: writing and reading the full save file, and the offline catch-up after a
// minute and after ten years away (whose cost must not depend on the time away).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/base/Clock.h"
#include "engine/platform/FileUtils.h"
#include "game/state/DataManager.h"

namespace {

constexpr int kStart = 1700000000;

// A writable directory of its own for the run, removed at the end.
class BenchDir {
public:
    BenchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tombvale-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        engine::FileUtils::instance().setWritablePath(path_.string() + "/");
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }

private:
    std::filesystem::path path_;
};

// A player some weeks in: every area open with followers and levels, items and effects,
// points in the billions, the tutorial long done.
DataManager* fullState() {
    engine::Clock::setFake(kStart);
    DataManager::resetForTesting();
    DataManager* dm = DataManager::getInstance();
    dm->setTutorialState(21);
    dm->setOpFlg(1);
    for (int a = 0; a < 10; ++a) {
        dm->setAreaUnlock(a);
        for (int i = 0; i < 40; ++i) dm->addAreaNum(a);
        dm->addAreaLv(a);
        dm->setStoryDate(a);
    }
    for (int i = 0; i < 5; ++i) dm->addMainLv();
    for (int i = 0; i < 3000; ++i) dm->addCurrentTaped(i % 120);
    dm->addCurrentPoint(123456789012345ULL);
    dm->addItem(3);
    dm->addItem(12);
    return dm;
}

void BM_Save(benchmark::State& state) {
    BenchDir dir;
    DataManager* dm = fullState();
    for (auto _ : state) dm->save();
    engine::Clock::clearFake();
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    BenchDir dir;
    DataManager* dm = fullState();
    dm->save();
    for (auto _ : state) dm->load();
    engine::Clock::clearFake();
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

// The catch-up itself, with the robber's cycle replayed: a robber was present at the save
// and left during the absence. Saving is off here (the tutorial is not done), so the
// figure is the computation alone; after the tutorial the thefts add one save().
void BM_AddSleepPoint(benchmark::State& state) {
    const int away = static_cast<int>(state.range(0));
    BenchDir dir;
    DataManager* dm = fullState();
    dm->save();
    dm->load();  // the time of the last save comes from the file, as at a launch
    dm->setTutorialState(0);
    const auto end = dm->getEndTime();
    engine::Clock::setFake(end + away);
    for (auto _ : state) {
        dm->setStayImpedimentTime(end + 30);
        dm->setImpedimentTime(end - 10770);
        dm->addSleepPoint();
        benchmark::DoNotOptimize(dm->getSleepPoint());
    }
    engine::Clock::clearFake();
}
BENCHMARK(BM_AddSleepPoint)->Arg(60)->Arg(10 * 365 * 86400)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
