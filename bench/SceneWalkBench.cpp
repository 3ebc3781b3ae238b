// What a frame spends finding its components: the updates and starts, the sprites in
// drawing order (under and over the interface), the main camera and the interface
// walk, over a scene shaped like a large level (a board of cells with decorations,
// a pool, an interface canvas), with nothing drawn. The second argument is what
// changes between frames: 0 nothing, 1 a node switched off and on again (a preview
// ghost), 2 a node added and the last one removed (a finish rim).
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteDrawing.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

namespace {

struct Ticker : Engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

void BuildLevelLike(Engine::Scene& s, int cells) {
    s.CreateRoot("camera").AddComponent<Engine::Camera>();
    Engine::Node& board = s.CreateRoot("board");
    for (int i = 0; i < cells; ++i) {
        Engine::Node& cell = board.CreateChild("cell");
        cell.AddComponent<Engine::SpriteRenderer>();
        // The rim and mark of a preview, switched off until a figure hovers.
        for (const char* name : {"rim", "mark"}) {
            Engine::Node& part = cell.CreateChild(name);
            part.AddComponent<Engine::SpriteRenderer>();
            part.SetActive(false);
        }
    }
    Engine::Node& pool = s.CreateRoot("pool");
    for (int f = 0; f < 8; ++f) {
        Engine::Node& figure = pool.CreateChild("figure");
        for (int e = 0; e < 6; ++e) {
            Engine::Node& element = figure.CreateChild("element");
            element.AddComponent<Engine::SpriteRenderer>();
            element.CreateChild("mark").AddComponent<Engine::SpriteRenderer>();
        }
    }
    s.CreateRoot("game").AddComponent<Ticker>();
    Engine::Node& ui = s.CreateRoot("ui");
    ui.AddComponent<Engine::Canvas>().SetScreenSize(540, 960);
    ui.AddComponent<Engine::CanvasScaler>();
    ui.AddComponent<Engine::RectTransform>();
    for (int i = 0; i < 40; ++i) {
        Engine::Node& item = ui.CreateChild("item");
        item.AddComponent<Engine::RectTransform>();
        item.AddComponent<Engine::Image>();
        item.CreateChild("label").AddComponent<Engine::RectTransform>();
    }
}

void BM_SceneWalk(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    const int change = static_cast<int>(state.range(1));
    Engine::Application app;
    app.GetSceneManager().RegisterScene("S",
                                        [cells](Engine::Scene& s) { BuildLevelLike(s, cells); });
    app.GetSceneManager().LoadScene("S");
    Engine::FrameLoop loop(app);
    loop.Step(0.0f);
    const Engine::Scene& scene = *app.GetSceneManager().ActiveScene();
    Engine::Node& board = *scene.FindNode("board");
    Engine::Node& ghost = *board.Child(cells / 2).FindChild("rim");
    std::size_t found = 0;
    for (auto _ : state) {
        if (change == 1) {
            ghost.SetActive(true);
            ghost.SetActive(false);
        } else if (change == 2) {
            board.CreateChild("rim").AddComponent<Engine::SpriteRenderer>();
            board.Child(board.ChildCount() - 1).Destroy();
        }
        loop.Step(1.0f / 60.0f);
        found += Engine::SpritesInDrawOrder(scene, false).size();
        found += Engine::SpritesInDrawOrder(scene, true).size();
        found += Engine::Camera::MainOf(scene) != nullptr ? 1 : 0;
        for (Engine::Canvas* canvas : Engine::RootCanvasesInDrawOrder(scene))
            Engine::WalkCanvas(*canvas, [&](Engine::Node&) { ++found; });
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_SceneWalk)
    ->ArgNames({"cells", "change"})
    ->Args({225, 0})
    ->Args({225, 1})
    ->Args({225, 2})
    ->Unit(benchmark::kMicrosecond);

} // namespace
