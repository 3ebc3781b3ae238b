// Cost of the engine's frame step and of the scene operations a level change makes.
#include "engine/host/FrameLoop.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Application.h"

#include <benchmark/benchmark.h>

namespace {

struct Spin : Engine::CloneableComponent<Spin> {
    float angle = 0.0f;
    void Update() override {
        angle += GetTime().DeltaTime();
        GetNode().SetLocalRotation(Engine::Quaternion::Euler(0, 0, angle));
    }
};

struct Waiter : Engine::Component {
    static Engine::Routine Tick() {
        for (;;)
            co_await Engine::WaitForSeconds{0.01f};
    }
    void Start() override { StartRoutine(Tick()); }
};

// A board-sized scene: `cells` nodes under one container, each with an updating component,
// plus a few routines.
void BM_FrameStep(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    Engine::Application app;
    app.GetSceneManager().RegisterScene("S", [cells](Engine::Scene& s) {
        Engine::Node& board = s.CreateRoot("board");
        for (int i = 0; i < cells; ++i)
            board.CreateChild("cell").AddComponent<Spin>();
        for (int i = 0; i < 8; ++i)
            s.CreateRoot("w").AddComponent<Waiter>();
    });
    app.GetSceneManager().LoadScene("S");
    Engine::FrameLoop loop(app);
    for (auto _ : state)
        loop.Step(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000);

// What a view does at each new level: destroy the old cells, copy a template per cell.
void BM_RebuildBoard(benchmark::State& state) {
    const int cells = static_cast<int>(state.range(0));
    Engine::Application app;
    auto prefab = std::make_unique<Engine::Node>("SpriteSquare");
    prefab->AddComponent<Spin>();
    app.GetResources().Register("Prefabs/SpriteSquare", std::move(prefab));
    app.GetSceneManager().RegisterScene("S", [](Engine::Scene& s) { s.CreateRoot("board"); });
    app.GetSceneManager().LoadScene("S");
    Engine::FrameLoop loop(app);
    loop.Step(0.0f);
    Engine::Node& board = *app.GetSceneManager().ActiveScene()->FindNode("board");
    const Engine::Node& square = *app.GetResources().Load("Prefabs/SpriteSquare");
    for (auto _ : state) {
        board.DestroyChildren();
        for (int i = 0; i < cells; ++i)
            Engine::Instantiate(square, &board).SetLocalPosition({float(i % 10), float(i / 10), 0});
        loop.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * cells);
}
BENCHMARK(BM_RebuildBoard)->Arg(100);

} // namespace
