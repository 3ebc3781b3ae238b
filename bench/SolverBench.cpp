// The solver over the whole level list, authored and generated: the total for
// all of them, and the slowest single level, which bounds a hint.

#include "engine/prefs/MemoryPreferences.h"
#include "levels/LevelsListFile.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "play/core/LevelSetup.h"
#include "play/core/LevelsList.h"
#include "solver/BoardSolver.h"
#include "solver/Hint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

using namespace Vantor::Quiltor;

namespace {

// Every level of the list as the play scene opens it, built once.
const std::vector<OpenedLevel>& AllLevels() {
    static const std::vector<OpenedLevel> levels = [] {
        Engine::MemoryPreferences preferences;
        const LevelsList list(
            LoadAuthoredLevels(std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"), preferences);
        std::vector<OpenedLevel> opened;
        for (int index = 0; index < list.Count(); ++index)
            opened.push_back(OpenLevel(*list[index]));
        return opened;
    }();
    return levels;
}

double SolveMilliseconds(const OpenedLevel& level) {
    const auto start = std::chrono::steady_clock::now();
    const BoardSolver solver(*level.Board, level.Pool->FigurePoolElements(), level.Mode);
    const auto solution = solver.Solve();
    const auto stop = std::chrono::steady_clock::now();
    if (!solution)
        throw std::runtime_error("a level of the list has no solution");
    return std::chrono::duration<double, std::milli>(stop - start).count();
}

// One iteration solves every level once; the counters name the slowest.
void BM_SolveWholeList(benchmark::State& state) {
    const auto& levels = AllLevels();
    double slowest = 0.0;
    int slowestId = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const double ms = SolveMilliseconds(levels[i]);
            if (ms > slowest) {
                slowest = ms;
                slowestId = static_cast<int>(i) + 1;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_level"] = slowestId;
}
BENCHMARK(BM_SolveWholeList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The slowest level alone, timed as a benchmark of its own.
void BM_SolveSlowestLevel(benchmark::State& state) {
    const auto& levels = AllLevels();
    std::size_t slowest = 0;
    double worst = 0.0;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (const double ms = SolveMilliseconds(levels[i]); ms > worst) {
            worst = ms;
            slowest = i;
        }
    for (auto _ : state)
        benchmark::DoNotOptimize(SolveMilliseconds(levels[slowest]));
    state.SetLabel("level " + std::to_string(slowest + 1));
}
BENCHMARK(BM_SolveSlowestLevel)->Unit(benchmark::kMillisecond);

// The hint on every level after drops that are mistakes: the first figures of
// the pool, as they lie, each dropped on the first cell where it fits that is
// not where a solution puts it. That is where a hint searches hardest: it
// proves the board unsolvable, then tries lifting one figure after another.
struct Misplaced {
    OpenedLevel level;
    int id;
};

std::vector<Misplaced> MisplacedLevels(int mistakes) {
    std::vector<Misplaced> out;
    Engine::MemoryPreferences preferences;
    const LevelsList list(LoadAuthoredLevels(std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"),
                          preferences);
    for (int index = 0; index < list.Count(); ++index) {
        OpenedLevel level = OpenLevel(*list[index]);
        const auto solution =
            BoardSolver(*level.Board, level.Pool->FigurePoolElements(), level.Mode).Solve();
        const int count = std::min<int>(mistakes, static_cast<int>(solution->Placements.size()));
        for (int k = 0; k < count; ++k) {
            const FigurePlacement& right = solution->Placements[static_cast<std::size_t>(k)];
            const FigurePtr figure = level.Pool->FigurePoolElements()[k].Figure();
            bool dropped = false;
            for (int y = 0; y < level.Board->SizeY() && !dropped; ++y)
                for (int x = 0; x < level.Board->SizeX() && !dropped; ++x)
                    if (!(Position{x, y} == right.Anchor && right.Rotations == 0) &&
                        level.Board->TrySpawn(figure, {x, y})) {
                        level.Pool->SetPlacedStatus(k, true);
                        dropped = true;
                    }
        }
        out.push_back({std::move(level), index + 1});
    }
    return out;
}

void BM_HintAfterMistakes(benchmark::State& state) {
    const std::vector<Misplaced> levels = MisplacedLevels(static_cast<int>(state.range(0)));
    double slowest = 0.0;
    int slowestId = 0;
    int lifts = 0;
    for (auto _ : state) {
        lifts = 0;
        for (const Misplaced& m : levels) {
            const auto start = std::chrono::steady_clock::now();
            const Hint hint =
                FindHint(*m.level.Board, m.level.Pool->FigurePoolElements(), m.level.Mode);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (hint.Kind == Hint::Kinds::None)
                throw std::runtime_error("no hint for level " + std::to_string(m.id));
            lifts += hint.Kind == Hint::Kinds::Lift ? 1 : 0;
            if (ms > slowest) {
                slowest = ms;
                slowestId = m.id;
            }
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["lift_hints"] = lifts;
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_level"] = slowestId;
}
BENCHMARK(BM_HintAfterMistakes)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
