// Building generated boards: the largest ones on every grid kind, and all of
// the generated levels one after another.

#include "levels/GameFabrics.h"
#include "levels/Level.h"
#include "play/core/LevelsList.h"

#include <benchmark/benchmark.h>

using namespace Vantor::Quiltor;

namespace {

void BM_BuildRandomLargest(benchmark::State& state) {
    Level level;
    level.isGenerated = true;
    level.SizeX = 15;
    level.SizeY = 15;
    level.FigureCount = 8;
    level.GameMode = static_cast<GameMode>(state.range(0));
    // Made outside the timed loop, so only BuildRandom is measured.
    const auto builder = CreateGameFabric(level.GameMode)->BuildGameBoard(15, 15);
    int seed = 0;
    for (auto _ : state) {
        // Seeds run from 0 to 999 and start over, which spreads the time over many boards instead
        // of one.
        level.Seed = seed++ % 1000;
        benchmark::DoNotOptimize(builder->BuildRandom(level));
    }
    // The argument is the GameMode value cast above, so these labels must follow the order of that
    // enum.
    state.SetLabel(state.range(0) == 0 ? "square" : state.range(0) == 1 ? "hexagon" : "triangle");
}
BENCHMARK(BM_BuildRandomLargest)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BuildAllGeneratedLevels(benchmark::State& state) {
    for (auto _ : state) {
        // The sum gives the compiler a result it must keep.
        std::size_t figures = 0;
        for (int n = 0; n < LevelsList::RandomLevelsCount; ++n) {
            Level level;
            level.BuildRandom(n);
            // Unlike the benchmark above, making the fabric and the builder is part of the
            // measured time here.
            const auto build = CreateGameFabric(level.GameMode)
                                   ->BuildGameBoard(level.SizeX, level.SizeY)
                                   ->BuildRandom(level);
            figures += build.Figures.size();
        }
        benchmark::DoNotOptimize(figures);
    }
}
BENCHMARK(BM_BuildAllGeneratedLevels)->Unit(benchmark::kMillisecond);

} // namespace
