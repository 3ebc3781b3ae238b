// What the game does between its window opening and its first frame of the
// level map, on the headless host: the map's generated images, the level list,
// and the whole first frame (scene build, fonts, sprite images, drawing).
#include "engine/assets/AssetPaths.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/MemoryPreferences.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/SpriteImages.h"
#include "engine/scene/Application.h"
#include "frontend/MapArt.h"
#include "play/core/LevelsList.h"
#include "scenes/MapScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Vantor::Quiltor;

const std::filesystem::path Assets = std::filesystem::path(QUILTOR_SOURCE_DIR) / "assets";

void BM_LockTexture(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeLockTexture(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_LockTexture)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_LevelsListLoad(benchmark::State& state) {
    Engine::MemoryPreferences prefs;
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelsList::Load(Assets, prefs));
}
BENCHMARK(BM_LevelsListLoad)->Unit(benchmark::kMillisecond);

// The two sprite images the map draws, decoded, halved down to 8 pixels and
// uploaded on a fresh device.
void BM_SpriteImages(benchmark::State& state) {
    Engine::SetAssetRoot(Assets);
    for (auto _ : state) {
        Engine::Application app;
        Engine::HeadlessHost host(app, 16, 16);
        benchmark::DoNotOptimize(host.Device().Sprites().Image("RoundedRect", 64.0f));
        benchmark::DoNotOptimize(host.Device().Sprites().Image("Circle", 64.0f));
    }
}
BENCHMARK(BM_SpriteImages)->Unit(benchmark::kMillisecond);

// A new host (so a new device: no font, sprite image or text kept from before)
// and the map built and drawn once.
void BM_MapFirstFrame(benchmark::State& state) {
    Engine::SetAssetRoot(Assets);
    Engine::MemoryPreferences prefs;
    LevelsList levels = LevelsList::Load(Assets, prefs);
    for (auto _ : state) {
        Engine::Application app;
        Engine::HeadlessHost host(app, 540, 960);
        app.GetSceneManager().RegisterScene(
            MapSceneName, [&](Engine::Scene& scene) { BuildMapScene(scene, levels, &prefs); });
        app.GetSceneManager().LoadScene(MapSceneName);
        host.Step();
        benchmark::DoNotOptimize(host.PixelAt(270, 480));
    }
}
BENCHMARK(BM_MapFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
