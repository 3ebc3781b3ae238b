/*
 * Builds a small but real scene and serves as the IGame that a view reads its board, pool, config
 * and level from. Construction loads the scene, and Build fills the pointers to the camera,
 * rectangles and config. A test then calls UseRows, UseGenerated or UseLevel, the first two ending
 * in UseLevel, which creates the board and pool. MakeView comes last, because it reads the mode of
 * the current level.
 */
#pragma once

#include "composition/Config.h"
#include "engine/host/FrameLoop.h"
#include "engine/render/Camera.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "levels/GameFabrics.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/Level.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "view/AbstractGameView.h"
#include "view/CellTemplates.h"
#include "view/IGame.h"
#include "view/ViewFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vantor::Quiltor::Testing {

// A loaded scene with what a view draws into, on a 1080 x 1920 screen: the
// board view rectangle spans the full width from y = 600 to y = 1800 pixels,
// the pool strip is 1000 x 300 canvas units with its origin at the middle of
// its bottom edge, 250 units above the screen's bottom.
struct ViewWorld : IGame {
    // Declared first and so destroyed last: the view, level, pool and board members release their
    // objects while the application still exists.
    Engine::Application app;
    // This and the other raw pointers refer to components created on scene nodes. They are null
    // until Build has run and are not deleted here.
    Engine::Camera* camera = nullptr;
    Vantor::Quiltor::Config* config = nullptr;
    Engine::RectTransform* boardRect = nullptr;
    Engine::RectTransform* strip = nullptr;
    std::shared_ptr<Vantor::Quiltor::GameBoard> board;
    std::shared_ptr<Vantor::Quiltor::FigurePool> pool;
    std::shared_ptr<const Vantor::Quiltor::Level> level;
    std::shared_ptr<IView> view;

    explicit ViewWorld(int width = 1080, int height = 1920) {
        app.GetInput().SetScreenSize(width, height);
        RegisterCellTemplates(app.GetResources());
        // The callback captures this, so the object must stay at its address for as long as the
        // scene may be loaded through it.
        app.GetSceneManager().RegisterScene("View", [this](Engine::Scene& scene) { Build(scene); });
        app.GetSceneManager().LoadScene("View");
        app.GetSceneManager().ApplyPendingLoad();
    }

    void Build(Engine::Scene& scene) {
        Engine::Node& cameraNode = scene.CreateRoot("Main Camera");
        cameraNode.SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cameraNode.AddComponent<Engine::Camera>();
        Engine::Node& background = scene.CreateRoot("Board");
        background.SetPosition({0.0f, 0.0f, 1.0f});
        Engine::Node& figures = scene.CreateRoot("Figures");

        Engine::Node& canvasNode = scene.CreateRoot("Canvas");
        canvasNode.AddComponent<Engine::RectTransform>();
        canvasNode.AddComponent<Engine::Canvas>();
        auto& scaler = canvasNode.AddComponent<Engine::CanvasScaler>();
        Engine::Node& rectNode = canvasNode.CreateChild("Board view");
        boardRect = &rectNode.AddComponent<Engine::RectTransform>();
        // Anchors are fractions of the parent and the size delta is zero, so the rectangle follows
        // the screen: 600 / 1920 of a height of 1920 is 600 pixels, of 960 it is 300.
        boardRect->SetAnchors({0.0f, 600.0f / 1920.0f}, {1.0f, 1800.0f / 1920.0f});
        boardRect->SetSizeDelta({0.0f, 0.0f});
        Engine::Node& stripNode = canvasNode.CreateChild("Pool");
        strip = &stripNode.AddComponent<Engine::RectTransform>();
        strip->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        strip->SetPivot({0.5f, 0.0f});
        strip->SetSizeDelta({1000.0f, 300.0f});
        strip->SetAnchoredPosition({0.0f, 250.0f});

        Engine::Node& configNode = scene.CreateRoot("Config");
        config = &configNode.AddComponent<Vantor::Quiltor::Config>(Vantor::Quiltor::Config::Objects{
            &background, &stripNode, boardRect, &figures, &scaler, nullptr, nullptr});
    }

    // Cells and figures of a level as its factory builds them.
    void UseLevel(std::shared_ptr<const Vantor::Quiltor::Level> description) {
        // Stored first because the parameter is empty after the move; everything below reads the
        // member instead. A view made earlier is not rebuilt here, so call MakeView again after
        // changing the level.
        level = std::move(description);
        const auto builder =
            CreateGameFabric(level->GameMode)->BuildGameBoard(level->SizeX, level->SizeY);
        // The flag in the description picks the builder path, not the helper that was called.
        auto build =
            level->isGenerated ? builder->BuildRandom(*level) : builder->BuildByLevel(*level);
        board = std::make_shared<Vantor::Quiltor::GameBoard>(std::move(build.Cells));
        pool = std::make_shared<Vantor::Quiltor::FigurePool>(build.Figures);
        figureNumbers = std::move(build.FigureNumbers);
    }
    // An authored level from rows of text, top row first: a digit k is a cell of
    // figure k (0 leaves it to the growth), '#' a wall, '.' no cell.
    void UseRows(GameMode mode, const std::vector<std::string>& rows) {
        std::vector<LevelCell> cells;
        const int sizeY = static_cast<int>(rows.size());
        for (int row = 0; row < sizeY; ++row) {
            // Text runs downwards while y runs upwards. For the rows "12" and "#.", the 1 lands at
            // (0, 1), the 2 at (1, 1), the wall at (0, 0) and the '.' at (1, 0).
            const int y = sizeY - 1 - row;
            for (int x = 0; x < static_cast<int>(rows[row].size()); ++x) {
                const char c = rows[row][x];
                // Walls and '.' keep figure index 0. A '.' is still pushed as a cell with mode
                // normal, whereas a row shorter than the others adds nothing at its right end.
                LevelCell cell{x, y, ConstructorMode::active, 0};
                if (c == '.')
                    cell.Mode = ConstructorMode::normal;
                else if (c == '#')
                    cell.Mode = ConstructorMode::wall;
                else
                    cell.FigureIndex = c - '0';
                cells.push_back(cell);
            }
        }
        auto description = std::make_shared<Vantor::Quiltor::Level>();
        // Everything except the cells and the mode is fixed, so authored levels in different tests
        // vary in nothing else.
        description->Build(
            "test", cells, mode, 7, {0.1f, 0.2f, 0.3f, 1.0f}, Engine::Color::White(),
            {{0.9f, 0.3f, 0.2f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.2f, 0.4f, 0.9f, 1.0f}});
        UseLevel(std::move(description));
    }
    void UseGenerated(int number) {
        auto description = std::make_shared<Vantor::Quiltor::Level>();
        description->BuildRandom(number);
        UseLevel(std::move(description));
    }
    // Needs a level, since the pointer is dereferenced unchecked. The cast is unchecked too, so
    // BuildView must return a type derived from AbstractGameView for every mode used. The
    // reference lasts while the view is held; another call replaces the member.
    AbstractGameView& MakeView() {
        view = BuildView(level->GameMode, *this);
        return static_cast<AbstractGameView&>(*view);
    }

    // Board, pool and level are null before the first UseLevel. The accessors hand out plain
    // pointers without ownership, and a later UseLevel replaces the objects behind them, so fetch
    // them again afterwards.
    IGameBoard* GameBoard() const override { return board.get(); }
    IFigurePool* FigurePool() const override { return pool.get(); }
    IConfig* Config() const override { return config; }
    const Vantor::Quiltor::Level* Level() const override { return level.get(); }

    // Filled by UseLevel from the same build as the board and pool, so the three always describe
    // one level. None of the overrides above exposes it; tests read it directly.
    Grid<std::int32_t> figureNumbers;
};

} // namespace Vantor::Quiltor::Testing
