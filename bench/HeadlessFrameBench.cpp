// Cost of one headless frame of the play scene, as the scene tests and autoplay
// run it: with every frame drawn, and with only the frames read back drawn.
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/scene/Application.h"
#include "play/core/LevelsList.h"
#include "scenes/GameScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace Vantor::Quiltor;

struct PlayScene {
    Engine::MemoryPreferences prefs;
    std::shared_ptr<LevelsList> levels =
        std::make_shared<LevelsList>(std::vector<std::shared_ptr<const Level>>{}, prefs);
    Engine::Application app;
    Engine::HeadlessHost host;

    PlayScene(int width, int height) : host(app, width, height) {
        RegisterGameScene(
            app,
            GameSceneContext{levels, &prefs, std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets"});
        app.GetSceneManager().RegisterScene("Map", [](Engine::Scene&) {});
        LevelsList::CurrentLevelId = 1;
        app.GetSceneManager().LoadScene(GameSceneName);
        host.Step();
    }
};

// Every frame drawn and read back at one pixel.
void BM_PlayFrameDrawn(benchmark::State& state) {
    PlayScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        scene.host.Step();
        benchmark::DoNotOptimize(scene.host.PixelAt(10, 10));
    }
}
BENCHMARK(BM_PlayFrameDrawn)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// Frames that nothing looks at, as in a scripted play between screenshots.
void BM_PlayFrameUnread(benchmark::State& state) {
    PlayScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        scene.host.Step();
}
BENCHMARK(BM_PlayFrameUnread)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

} // namespace
