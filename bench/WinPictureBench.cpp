// The board picture of the win panel as a finish makes it: the board drawn into
// a target and read back, then cut into the panel's tiles on the next frame, for
// the largest generated boards of each grid kind on a small and a large screen.
#include "GeneratedLevel.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Application.h"
#include "levels/Level.h"
#include "play/Game.h"
#include "play/WinPanel.h"
#include "play/core/LevelResultGrade.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"
#include "view/AbstractGameView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace Vantor::Quiltor;
using Bench::GeneratedLevelId;

void BM_WinPicture(benchmark::State& state) {
    const int id = GeneratedLevelId(static_cast<GameMode>(state.range(0)), 15);
    const int width = static_cast<int>(state.range(1));
    if (id < 1) {
        state.SkipWithError("no generated level of that kind and size");
        return;
    }
    Engine::MemoryPreferences prefs;
    auto levels = std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host(app, width, width * 16 / 9);
    RegisterGameScene(app, GameSceneContext{levels, &prefs,
                                            std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
    app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
    LevelsList::CurrentLevelId = id;
    app.GetSceneManager().LoadScene(GameSceneName);
    host.Step();
    auto* parts = app.GetSceneManager().FindComponent<GameSceneParts>();
    for (auto _ : state) {
        auto [picture, size] =
            parts->View()->GetFigureScreenshot(*parts->game->Config(), *parts->winPanel);
        benchmark::DoNotOptimize(picture->RawData().data());
        parts->winPanel->Show(1.0f, LevelResultGrade::Perfect, std::move(picture), size, true);
        // The frame that cuts the tiles; the panel hides again, as the next level does.
        host.Step();
        parts->winPanel->Hide();
        state.PauseTiming();
        host.Step();
        state.ResumeTiming();
    }
    LevelsList::CurrentLevelId = 1;
}
BENCHMARK(BM_WinPicture)
    ->ArgNames({"kind", "width"})
    ->ArgsProduct({{0, 1, 2}, {540, 1080}})
    ->Unit(benchmark::kMillisecond);

} // namespace
