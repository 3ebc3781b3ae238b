// A level's start in the play scene (the board and pool built, the view drawn and
// the pool shuffled), for generated boards of each grid kind and size, and one
// press of a rotation button; and a start onto a level left in play.
#include "GeneratedLevel.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Application.h"
#include "input/InputHandler.h"
#include "input/RotationArgs.h"
#include "levels/Level.h"
#include "model/IFigurePool.h"
#include "play/Game.h"
#include "play/core/LevelResultGrade.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Vantor::Quiltor;
using Bench::GeneratedLevelId;

struct Play {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host;

    Play() : host(app, 1080, 1920) {
        RegisterGameScene(
            app,
            GameSceneContext{levels, &prefs, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
    }
    void Start(int levelId) {
        LevelsList::CurrentLevelId = levelId;
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
    }
};

// Presses "next level" from level id - 1 onto level id, again and again.
void TimeNextLevelPresses(benchmark::State& state, Play& play, GameSceneParts& parts, int id) {
    for (auto _ : state) {
        LevelsList::CurrentLevelId = id - 1;
        parts.game->PlayNextLevel();
        // The frame that releases the last level's nodes, untimed.
        state.PauseTiming();
        play.host.Step();
        state.ResumeTiming();
    }
    LevelsList::CurrentLevelId = 1;
}

// The game's own level change, as the win panel's next-level button makes it.
void BM_LevelStart(benchmark::State& state) {
    const auto mode = static_cast<GameMode>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    const int id = GeneratedLevelId(mode, side);
    if (id < 2) {
        state.SkipWithError("no generated level of that kind and size");
        return;
    }
    Play play;
    play.Start(id - 1);
    play.levels->SetResult(id - 1, LevelResultGrade{1});
    auto* parts = play.app.GetSceneManager().FindComponent<GameSceneParts>();
    TimeNextLevelPresses(state, play, *parts, id);
}
BENCHMARK(BM_LevelStart)
    ->ArgNames({"kind", "side"})
    ->ArgsProduct({{0, 1, 2}, {5, 10, 15}})
    ->Unit(benchmark::kMicrosecond);

// The same change onto a level left in play with every figure turned once: the
// saved turns are put back as the level opens.
void BM_ResumedLevelStart(benchmark::State& state) {
    const int id = GeneratedLevelId(static_cast<GameMode>(state.range(0)), 15);
    Play play;
    play.Start(id);
    auto* parts = play.app.GetSceneManager().FindComponent<GameSceneParts>();
    const int figures = static_cast<int>(parts->game->FigurePool()->FigurePoolElements().size());
    for (int i = 0; i < figures; ++i) {
        RotationArgs turn(i, 1);
        parts->inputHandler->RotateFigure().Raise(parts->inputHandler, turn);
    }
    play.levels->SetResult(id - 1, LevelResultGrade{1});
    TimeNextLevelPresses(state, play, *parts, id);
}
BENCHMARK(BM_ResumedLevelStart)
    ->ArgNames({"kind"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMicrosecond);

// One press: the game turns the figure and the view redraws what changed.
void BM_Rotation(benchmark::State& state) {
    const int id = GeneratedLevelId(static_cast<GameMode>(state.range(0)), 15);
    Play play;
    play.Start(id);
    auto* parts = play.app.GetSceneManager().FindComponent<GameSceneParts>();
    for (auto _ : state) {
        RotationArgs turn(0, 1);
        parts->inputHandler->RotateFigure().Raise(parts->inputHandler, turn);
        // The frame that releases what the turn destroyed, untimed.
        state.PauseTiming();
        play.host.Step();
        state.ResumeTiming();
    }
    LevelsList::CurrentLevelId = 1;
}
BENCHMARK(BM_Rotation)->ArgNames({"kind"})->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

} // namespace
