// The view's share of one frame while a figure is carried: the preview is
// cleared and drawn again, the figure moves, the pointer is mapped to a cell.
// On the largest generated boards of each grid kind.
#include "composition/Config.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "view/AbstractGameView.h"
#include "view/CellTemplates.h"
#include "view/IGame.h"
#include "view/ViewFactory.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Vantor::Quiltor;

namespace {

// Everything a view needs, built once per benchmark run. The application is declared first and so
// destroyed last, after the view, board and pool; config points into its scene and is not owned.
struct World : IGame {
    Engine::Application app;
    Vantor::Quiltor::Config* config = nullptr;
    std::shared_ptr<Vantor::Quiltor::GameBoard> board;
    std::shared_ptr<Vantor::Quiltor::FigurePool> pool;
    std::shared_ptr<Vantor::Quiltor::Level> level = std::make_shared<Vantor::Quiltor::Level>();
    std::shared_ptr<IView> view;

    explicit World(GameMode mode) {
        // The largest generated board of that kind among the first thousand.
        int best = -1, area = 0;
        for (int n = 0; n < 1000; ++n) {
            Vantor::Quiltor::Level candidate;
            candidate.BuildRandom(n);
            // Modes are compared after EffectiveGameMode, because a generated level may carry a
            // mode that stands for one of the grid kinds.
            if (EffectiveGameMode(candidate.GameMode) == mode &&
                candidate.SizeX * candidate.SizeY > area) {
                best = n;
                area = candidate.SizeX * candidate.SizeY;
            }
        }
        // Only the number was kept in the search, so the chosen level is generated again from it.
        level->BuildRandom(best);
        auto build =
            CreateGameFabric(mode)->BuildGameBoard(level->SizeX, level->SizeY)->BuildRandom(*level);
        board = std::make_shared<Vantor::Quiltor::GameBoard>(std::move(build.Cells));
        pool = std::make_shared<Vantor::Quiltor::FigurePool>(build.Figures);

        // The sizes below and the pointer in DragFrame are chosen for this screen: 540 is half its
        // width.
        app.GetInput().SetScreenSize(1080, 1920);
        RegisterCellTemplates(app.GetResources());
        // Runs when the scene loads, still within this constructor, and sets config for the view.
        app.GetSceneManager().RegisterScene("Bench", [this](Engine::Scene& scene) {
            scene.CreateRoot("Camera").AddComponent<Engine::Camera>();
            Engine::Node& background = scene.CreateRoot("Board");
            background.SetPosition({0.0f, 0.0f, 1.0f});
            Engine::Node& figures = scene.CreateRoot("Figures");
            Engine::Node& canvas = scene.CreateRoot("Canvas");
            canvas.AddComponent<Engine::RectTransform>();
            canvas.AddComponent<Engine::Canvas>();
            auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
            auto& rect = canvas.CreateChild("Board view").AddComponent<Engine::RectTransform>();
            // On a canvas 1920 high these anchors span 600 to 1800, which leaves 1200 for the
            // board.
            rect.SetAnchors({0.0f, 0.3125f}, {1.0f, 0.9375f});
            rect.SetSizeDelta({0.0f, 0.0f});
            Engine::Node& strip = canvas.CreateChild("Pool");
            auto& stripRect = strip.AddComponent<Engine::RectTransform>();
            stripRect.SetPivot({0.5f, 0.0f});
            stripRect.SetSizeDelta({1080.0f, 350.0f});
            // Last in the scene, since Config takes the addresses of the objects made above.
            config = &scene.CreateRoot("Config").AddComponent<Vantor::Quiltor::Config>(
                Vantor::Quiltor::Config::Objects{&background, &strip, &rect, &figures, &scaler,
                                                 nullptr, nullptr});
        });
        app.GetSceneManager().LoadScene("Bench");
        // LoadScene only asks for the scene; this loads it at once, as no frame loop runs here.
        // Without it config would still be null when the view is built.
        app.GetSceneManager().ApplyPendingLoad();
        view = BuildView(mode, *this);
        view->Visualize();
        // Gives the clock one frame of 1/60 second. The measured loop never begins another, so
        // time stands still in it.
        app.GetTime().BeginFrame(1.0f / 60.0f);
    }

    IGameBoard* GameBoard() const override { return board.get(); }
    IFigurePool* FigurePool() const override { return pool.get(); }
    IConfig* Config() const override { return config; }
    const Vantor::Quiltor::Level* Level() const override { return level.get(); }
};

void DragFrame(benchmark::State& state) {
    // Searching a thousand levels and building the scene happen here, outside the timed loop.
    World world(static_cast<GameMode>(state.range(0)));
    // The same figure that VisualizeDragging moves by its index 0.
    const FigurePtr figure = world.pool->FigurePoolElements()[0].Figure();
    const Engine::Vector2 pointer{540.0f, 1200.0f};
    for (auto _ : state) {
        world.view->VisualizeDragging(0, pointer);
        const Position cell = world.view->GetCorePositionByScreenPosition(pointer);
        // Clears what the previous round drew, so each round starts without a preview and the
        // drawn cells do not pile up.
        world.view->ClearPreview();
        // Pointer and figure stay the same and nothing is placed, so every round takes the same
        // branch. If the figure does not fit at that cell, drawing the preview is not part of the
        // measured time.
        if (world.board->CanSpawn(figure, cell))
            world.view->VisualizePreview(cell, figure);
        benchmark::DoNotOptimize(cell);
    }
    // The board size differs between grid kinds, so it is shown beside the times.
    state.SetLabel(std::to_string(world.board->SizeX()) + " x " +
                   std::to_string(world.board->SizeY()));
}

} // namespace

// The arguments are GameMode values, one run for each grid kind.
BENCHMARK(DragFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
