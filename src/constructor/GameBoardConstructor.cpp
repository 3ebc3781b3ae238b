/*
 * Builds a blank or loaded board, shows it through a view and turns mouse strokes into painted
 * cells. Both rebuilds replace the fabric, builder, board and view first and reset the records
 * last, because the records take their size from the new board. The painting lives in grids of
 * that size: modes, figure numbers and the fills laid over the view. Update passes each stretch of
 * a stroke to PaintStroke, which hands every cell it meets to Paint once per stroke. When a cell
 * changes its kind, Paint has the board and view replaced while the records stay.
 */
#include "constructor/GameBoardConstructor.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Container.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"
#include "levels/IAbstractGameFabric.h"
#include "levels/IGameBoardBuilder.h"
#include "model/Cell.h"
#include "model/FigurePool.h"
#include "model/GameBoard.h"
#include "model/ICell.h"
#include "view/IConfig.h"
#include "view/IView.h"
#include "view/ViewFactory.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace Vantor::Quiltor {

namespace {

std::string NodeName(const Engine::Node* node) {
    return node ? "'" + node->Name() + "'" : std::string("none");
}

template <typename T> std::string ComponentNode(const T* component) {
    return component ? NodeName(&component->GetNode()) : std::string("none");
}

// Entry (k - 1) mod count of the list for figure k >= 1.
Engine::Color FigureColor(const std::vector<Engine::Color>& colors, int figureIndex) {
    // With 12 colours, figure 1 takes entry 0 and figure 13 wraps round to entry 0 again. The list
    // must not be empty, since the remainder would divide by zero, and figure 0 would turn into a
    // huge unsigned number.
    return colors[static_cast<std::size_t>(figureIndex - 1) % colors.size()];
}

} // namespace

std::string DescribeConfig(const IConfig* config) {
    // Called on every blank rebuild, so a missing config must give a line too; single entries that
    // are null print as none.
    if (!config)
        return "Config: none";
    return "Config: BackgroundContainer " + NodeName(config->BackgroundContainer()) +
           ", FigureHandlerContainer " + NodeName(config->FigureHandlerContainer()) +
           ", GameboardViewRect " + ComponentNode(config->GameboardViewRect()) +
           ", FiguresContainer " + NodeName(config->FiguresContainer()) + ", CanvasScaler " +
           ComponentNode(config->CanvasScaler()) + ", ButtonSettings " +
           NodeName(config->ButtonSettings()) + ", TimerText " + ComponentNode(config->TimerText());
}

GameBoardConstructor::GameBoardConstructor()
    : debugLog_([](const std::string& line) { std::cerr << line << '\n'; }) {}

GameBoardConstructor::~GameBoardConstructor() = default;

void GameBoardConstructor::SetSceneObjects(Engine::Node* backgroundContainer,
                                           Engine::RectTransform* gameboardViewRect) {
    backgroundContainer_ = backgroundContainer;
    gameboardViewRect_ = gameboardViewRect;
}

IGameBoard* GameBoardConstructor::GameBoard() const {
    return gameBoard_.get();
}

IFigurePool* GameBoardConstructor::FigurePool() const {
    // Each call makes another empty pool, which this object owns. The caller's pointer stays good
    // while pools_ grows, as the pools are held by pointer, and ends when a later BuildViewAndDraw
    // drops the older ones.
    pools_.push_back(std::make_unique<Vantor::Quiltor::FigurePool>(std::vector<FigurePtr>{}));
    return pools_.back().get();
}

void GameBoardConstructor::Inject(Engine::Container& container) {
    config_ = container.Resolve<IConfig>();
}

void GameBoardConstructor::Start() {
    Log("Start");
    Rebuild();
}

void GameBoardConstructor::Rebuild() {
    // Mode and size are read here, so changes to them since the last rebuild take effect now.
    gameFabric_ = CreateGameFabric(mode_);
    boardMode_ = EffectiveGameMode(mode_);
    gameBoardBuilder_ = gameFabric_->BuildGameBoard(SizeX, SizeY);
    gameBoard_ =
        std::make_shared<Vantor::Quiltor::GameBoard>(gameBoardBuilder_->BuildBlank(SizeX, SizeY));
    level_ = std::make_shared<Vantor::Quiltor::Level>();
    Log(DescribeConfig(config_.get()));
    BuildViewAndDraw();
    FreshRecords();
}

void GameBoardConstructor::Rebuild(const Vantor::Quiltor::Level& level) {
    // The level's size and mode become the current settings, so a blank rebuild afterwards gives a
    // board of the same shape.
    SizeX = level.SizeX;
    SizeY = level.SizeY;
    mode_ = level.GameMode;
    gameFabric_ = CreateGameFabric(mode_);
    boardMode_ = EffectiveGameMode(mode_);
    gameBoardBuilder_ = gameFabric_->BuildGameBoard(level.SizeX, level.SizeY);
    gameBoard_ =
        std::make_shared<Vantor::Quiltor::GameBoard>(gameBoardBuilder_->BuildByLevel(level).Cells);
    // The view reads the description of the last blank rebuild; before any
    // there is none, and an empty one stands in.
    if (!level_)
        level_ = std::make_shared<Vantor::Quiltor::Level>();
    BuildViewAndDraw();
    FreshRecords();

    for (const LevelCell& cell : level.LevelCells) {
        // The level's list may name positions outside the grids; they are passed over.
        if (!cellsMode_.Contains(cell.X, cell.Y))
            continue;
        // Written straight to the records: Paint would use the author's current mode and figure
        // number instead of the cell's own.
        figureIndexes_(cell.X, cell.Y) = cell.FigureIndex;
        cellsMode_(cell.X, cell.Y) = cell.Mode;
        // A position that is not part of the board has no picture to colour,
        // and a wall shows itself.
        if (cell.FigureIndex >= 1 && cell.Mode != ConstructorMode::wall &&
            !level.FigureColors.empty() && HasCellSprite({cell.X, cell.Y}))
            FillCell({cell.X, cell.Y}, FigureColor(level.FigureColors, cell.FigureIndex));
    }
    FigureColors = level.FigureColors;
    Name = level.Name;
    BackgroundColor = level.BackgroundColor;
    WinFillColor = level.WinFillColor;
}

void GameBoardConstructor::BuildViewAndDraw() {
    // Counted before the view is built, because a view asks for its pool through FigurePool. With
    // one old pool and one new request, the count is 1 and only entry 0 is erased.
    const std::size_t poolsBefore = pools_.size();
    view_ = BuildView(mode_, *this);
    view_->Visualize();
    // Only the new view still holds a pool.
    pools_.erase(pools_.begin(), pools_.begin() + static_cast<std::ptrdiff_t>(poolsBefore));
}

void GameBoardConstructor::FreshRecords() {
    // Asked of the board and not of SizeX and SizeY, which may already hold the size meant for the
    // next rebuild.
    const int sizeX = gameBoard_->SizeX();
    const int sizeY = gameBoard_->SizeY();
    cellsMode_ = Grid<ConstructorMode>(sizeX, sizeY, ConstructorMode::normal);
    figureIndexes_ = Grid<std::int32_t>(sizeX, sizeY, 0);
    painted_ = Grid<std::optional<Engine::Color>>(sizeX, sizeY);
}

void GameBoardConstructor::Update() {
    const Engine::Input& input = GetInput();
    const Engine::Vector2 point = input.MousePosition().XY();
    if (input.GetMouseButtonDown(0)) {
        // A press on one of the scene's controls is meant for the control.
        const Engine::Scene* scene = GetNode().GetScene();
        stroke_ = view_ && !(scene && Engine::RaycastTargetAt(*scene, point));
        stroked_ = Grid<bool>(cellsMode_.SizeX(), cellsMode_.SizeY(), false);
        // The first stretch has no length, so a plain click paints just the cell under the
        // pointer.
        strokeLast_ = point;
    }
    // The frame of the release counts too; otherwise the last stretch, or a click that starts and
    // ends within one frame, would be lost.
    if (stroke_ && (input.GetMouseButton(0) || input.GetMouseButtonUp(0)))
        PaintStroke(strokeLast_, point);
    strokeLast_ = point;
    if (!input.GetMouseButton(0))
        stroke_ = false;
}

void GameBoardConstructor::PaintStroke(Engine::Vector2 from, Engine::Vector2 to) {
    // Samples the stretch so that a fast move skips no cells. If StrokeStep were 10, a distance of
    // 25 would give 3 steps and 4 samples, both ends included. At least one step keeps the
    // division below valid.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(Engine::Vector2::Distance(from, to) / StrokeStep)));
    for (int i = 0; i <= steps; ++i) {
        const Engine::Vector2 at =
            Engine::Vector2::LerpUnclamped(from, to, static_cast<float>(i) / steps);
        // The view is looked up anew for every sample, since Paint may have replaced it.
        const Position p = view_->GetCorePositionByScreenPosition(at);
        // A rebuild during the stroke makes grids of another size.
        if (!cellsMode_.Contains(p.X, p.Y) || !stroked_.Contains(p.X, p.Y) || stroked_(p.X, p.Y))
            continue;
        stroked_(p.X, p.Y) = true;
        Paint(p);
    }
}

void GameBoardConstructor::Paint(Position p) {
    if (!cellsMode_.Contains(p.X, p.Y))
        return;
    cellsMode_(p.X, p.Y) = constructorMode_;
    figureIndexes_(p.X, p.Y) = figureIndex_;
    const CellPtr cell = gameBoard_->Item(p.X, p.Y);
    // The board is redrawn only when a wall appears or goes, or when a wall or active cell is
    // painted where no active cell exists. Normal painted there changes the records alone.
    const bool wall = constructorMode_ == ConstructorMode::wall;
    // Off the board stays off; a wall painted over becomes a plain cell again.
    if ((cell && cell->IsActive() && cell->IsWall() != wall) ||
        (constructorMode_ != ConstructorMode::normal && !HasCellSprite(p)))
        ShowCellAs(p, wall);

    switch (constructorMode_) {
    case ConstructorMode::wall:
        break;
    case ConstructorMode::normal:
        if (HasCellSprite(p)) {
            view_->FillCellWithDefaultColor(p);
            painted_(p.X, p.Y).reset();
        }
        // Undoes the number stored above: a normal cell belongs to no figure.
        figureIndexes_(p.X, p.Y) = 0;
        break;
    case ConstructorMode::active:
        if (const std::optional<Engine::Color> color = ColorOfFigure(figureIndex_))
            FillCell(p, *color);
        break;
    }
}

void GameBoardConstructor::RecolorFigure(int figureIndex) {
    const std::optional<Engine::Color> color = ColorOfFigure(figureIndex);
    if (!color)
        return;
    for (int x = 0; x < cellsMode_.SizeX(); ++x)
        for (int y = 0; y < cellsMode_.SizeY(); ++y)
            if (cellsMode_(x, y) == ConstructorMode::active &&
                figureIndexes_(x, y) == figureIndex && HasCellSprite({x, y}))
                FillCell({x, y}, *color);
}

std::optional<Engine::Color> GameBoardConstructor::ColorOfFigure(int figureIndex) const {
    // Keeps figure 0 and an empty list away from FigureColor, which can handle neither.
    if (figureIndex < 1 || FigureColors.empty())
        return std::nullopt;
    return FigureColor(FigureColors, figureIndex);
}

void GameBoardConstructor::FillCell(Position p, Engine::Color color) {
    view_->FillCellColor(p, color);
    // Remembered so that ShowCellAs can lay the fill over the next view; a fill sent to the view
    // alone would vanish there.
    painted_(p.X, p.Y) = color;
}

bool GameBoardConstructor::HasCellSprite(Position p) const {
    const CellPtr cell = gameBoard_ ? gameBoard_->Item(p.X, p.Y) : nullptr;
    return cell && cell->IsActive();
}

void GameBoardConstructor::ShowCellAs(Position p, bool wall) {
    // Only pointers are copied, so the new board shares every cell except the one at p.
    Grid<CellPtr> cells(gameBoard_->SizeX(), gameBoard_->SizeY());
    for (int x = 0; x < cells.SizeX(); ++x)
        for (int y = 0; y < cells.SizeY(); ++y)
            cells(x, y) = gameBoard_->Item(x, y);
    const bool inverse = cells(p.X, p.Y) && cells(p.X, p.Y)->IsInverse();
    // Like a cell of a blank board, or a wall of a loaded one.
    cells(p.X, p.Y) = std::make_shared<const Cell>(true, wall, inverse);
    // The old fill must not return over a new wall; for an active cell Paint fills it again
    // afterwards.
    painted_(p.X, p.Y).reset();
    // The old view draws the old board; a new board needs a new view. A new
    // view shows its level's background, but this is the same board redrawn:
    // the background the author sees stays.
    gameBoard_ = std::make_shared<Vantor::Quiltor::GameBoard>(std::move(cells));
    const Engine::Scene* scene = GetNode().GetScene();
    Engine::Camera* camera = scene ? Engine::Camera::MainOf(*scene) : nullptr;
    const std::optional<Engine::Color> background =
        camera ? std::optional(camera->BackgroundColor()) : std::nullopt;
    BuildViewAndDraw();
    if (background)
        camera->SetBackgroundColor(*background);
    // The new view knows nothing of earlier fills, so they are laid on again from the records,
    // which is why FreshRecords must not run here.
    for (int x = 0; x < painted_.SizeX(); ++x)
        for (int y = 0; y < painted_.SizeY(); ++y)
            if (painted_(x, y))
                view_->FillCellColor({x, y}, *painted_(x, y));
}

void GameBoardConstructor::Log(const std::string& line) const {
    // An empty function turns logging off.
    if (debugLog_)
        debugLog_(line);
}

} // namespace Vantor::Quiltor
