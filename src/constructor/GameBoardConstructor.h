#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "levels/GameMode.h"
#include "levels/Level.h"
#include "levels/LevelCell.h"
#include "model/Grid.h"
#include "model/Position.h"
#include "view/IGame.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Node;
class RectTransform;
} // namespace Engine

namespace Vantor::Quiltor {

class FigurePool;
class IAbstractGameFabric;
class IGameBoardBuilder;
class IView;

// The controller of the authoring scene: shows a board of the chosen grid kind
// through the play scene's builders and views, and records, cell by cell, the
// mode and figure number the author paints with a press or a stroke.
class GameBoardConstructor : public Engine::Component, public IGame {
public:
    using DebugLog = std::function<void(const std::string& line)>;

    GameBoardConstructor();
    ~GameBoardConstructor() override;

    // --- set on the component in the scene
    int SizeX = 5;
    int SizeY = 5;
    std::string Name;
    std::string Folder;
    Vantor::Quiltor::Level LevelForLoad;
    std::vector<Engine::Color> FigureColors;
    Engine::Color BackgroundColor = Vantor::Quiltor::Level::DefaultBackgroundColor;
    Engine::Color WinFillColor = Engine::Color::White();

    // Scene objects the component is handed but does not read itself: the
    // view takes its containers from the configuration.
    void SetSceneObjects(Engine::Node* backgroundContainer,
                         Engine::RectTransform* gameboardViewRect);
    // Where the "Start" line and the configuration go; stderr by default.
    void SetDebugLog(DebugLog log) { debugLog_ = std::move(log); }

    // Grid kind of the next Rebuild().
    GameMode Mode() const { return mode_; }
    void SetMode(GameMode mode) { mode_ = mode; }
    // Grid kind of the board shown, that of the last rebuild; Mode() may
    // already name another for the next one.
    GameMode BoardMode() const { return boardMode_; }
    // Painting mode of the next presses.
    void SetMode(ConstructorMode constructorMode) { constructorMode_ = constructorMode; }
    ConstructorMode PaintMode() const { return constructorMode_; }
    // Figure number of the next presses; 0 paints no figure.
    int FigureIndex() const { return figureIndex_; }
    void SetFigureIndex(int figureIndex) { figureIndex_ = figureIndex; }

    // A blank board of Mode(), SizeX and SizeY.
    void Rebuild();
    // The board of a level description, with its cells and settings loaded.
    void Rebuild(const Vantor::Quiltor::Level& level);

    // What a press on core position p does; outside the board nothing changes.
    void Paint(Position p);
    // Pointer travel, in pixels, between the points a stroke samples.
    static constexpr float StrokeStep = 3.0f;
    // Gives the cells recorded for one figure its current colour again, after
    // the author picked another one for it.
    void RecolorFigure(int figureIndex);

    // The colour figure k is painted in: FigureColors entry (k - 1) mod count;
    // nothing for k < 1 or without colours.
    std::optional<Engine::Color> ColorOfFigure(int figureIndex) const;

    const Grid<ConstructorMode>& CellsMode() const { return cellsMode_; }
    const Grid<std::int32_t>& FigureIndexes() const { return figureIndexes_; }
    IView* View() const { return view_.get(); }

    // --- IGame
    IGameBoard* GameBoard() const override;
    // A new pool without figures on every read.
    IFigurePool* FigurePool() const override;
    IConfig* Config() const override { return config_.get(); }
    // The component's own description (that of the last blank rebuild).
    const Vantor::Quiltor::Level* Level() const override { return level_.get(); }

    void Inject(Engine::Container& container) override;

protected:
    void Start() override;
    void Update() override;

private:
    void BuildViewAndDraw();
    void FreshRecords();
    // Colours one cell and remembers it, so that a redraw can restore it.
    void FillCell(Position p, Engine::Color color);
    bool HasCellSprite(Position p) const;
    // Gives position p a plain cell or a wall, as its painting now asks, so
    // the view draws it the way a loaded board's cell of that kind is drawn.
    void ShowCellAs(Position p, bool wall);
    // Paints each cell under the pointer's way from `from` to `to` that this
    // stroke has not painted yet.
    void PaintStroke(Engine::Vector2 from, Engine::Vector2 to);
    void Log(const std::string& line) const;

    Engine::Node* backgroundContainer_ = nullptr;
    Engine::RectTransform* gameboardViewRect_ = nullptr;
    std::unique_ptr<IGameBoardBuilder> gameBoardBuilder_;
    std::shared_ptr<IGameBoard> gameBoard_;
    std::shared_ptr<IView> view_;
    std::unique_ptr<IAbstractGameFabric> gameFabric_;
    std::shared_ptr<IConfig> config_;
    std::shared_ptr<Vantor::Quiltor::Level> level_;
    GameMode mode_ = GameMode::Square;
    GameMode boardMode_ = GameMode::Square;
    ConstructorMode constructorMode_ = ConstructorMode::normal;
    int figureIndex_ = 0;
    Grid<ConstructorMode> cellsMode_;
    Grid<std::int32_t> figureIndexes_;

    // Colours given to cells since the last rebuild; empty where the view's
    // own colour shows.
    Grid<std::optional<Engine::Color>> painted_;
    // The stroke under way: it began on the board, and the cells it painted.
    bool stroke_ = false;
    Engine::Vector2 strokeLast_;
    Grid<bool> stroked_;
    // Pools handed out; the view of the moment holds the last one it read.
    mutable std::vector<std::unique_ptr<Vantor::Quiltor::FigurePool>> pools_;
    DebugLog debugLog_;
};

// The configuration as one line for the debug log: each scene object by name.
std::string DescribeConfig(const IConfig* config);

} // namespace Vantor::Quiltor
