#pragma once

#include "engine/math/Color.h"
#include "levels/IGameBoardBuilder.h"
#include "levels/PositionWithFigureIndex.h"

#include <functional>
#include <utility>
#include <vector>

namespace Vantor::Quiltor {

// The steps of one random board, for tools and tests.
struct RandomBoardTrace {
    // Figure k's seed cell at index k - 1.
    std::vector<Position> Seeds;
    int GrowthPasses = 0;
    // The cells turned into walls, in order.
    std::vector<Position> Walls;
};

// What all grid kinds share at build time. The grid kinds supply their figure
// class and neighbour rule, and triangles their own orientation, growth and
// figure making. The virtual operations are declared in their slot order.
class AbstractGameBoardBuilder : public IGameBoardBuilder {
public:
    AbstractGameBoardBuilder(int sizeX, int sizeY) : sizeX(sizeX), sizeY(sizeY) {}

    BoardBuild BuildByLevel(const Level& level) const override;
    CellGrid BuildBlank(int sizeX, int sizeY) const override;
    BoardBuild BuildRandom(const Level& level) const override;
    // BuildRandom, recording its steps in `trace`.
    BoardBuild BuildRandomTraced(const Level& level, RandomBoardTrace& trace) const;

    // The board generator makes its cells through this, so that triangles get
    // their orientation.
    virtual CellPtr BuildCell(Position position, bool isActive, bool isWall) const;
    // `arraySize` empty slots for the kind's figures; a negative size throws
    // std::invalid_argument.
    virtual FigureArray BuildFigureArray(int arraySize) const = 0;
    // Adjacent positions in a fixed order, off-grid ones included.
    virtual std::vector<Position> GetPotentialNeighbours(Position position,
                                                         const CellGrid& cells) const = 0;
    // Seeds the engine's global generator with level.Seed, completes the
    // figure numbers and makes the figures. The grown numbers are left in
    // `figureNumbers`.
    virtual FigureArray MakeFigures(const CellGrid& cells, int count, const Level& level,
                                    Grid<std::int32_t>& figureNumbers) const;
    virtual std::pair<std::vector<PositionWithFigureIndex>, Grid<std::int32_t>>
    GetPositionAndFilledIndexes(const CellGrid& cells, const Level& level) const;
    // One seed cell per figure number, drawn from the engine's global generator
    // among the cells nobody assigned.
    virtual void SetupRandomPoints(std::vector<PositionWithFigureIndex>& positionIndexes,
                                   int countOfFigures, Grid<std::int32_t>& filledIndexes) const;
    // Four-neighbour growth, pass after pass, until nothing changes.
    virtual void FillFigures(const CellGrid& cells, Grid<std::int32_t>& filledIndexes) const;
    // Throws std::runtime_error "FigureColors is empty" when `colors` is empty
    // and there is a figure to make.
    virtual FigureArray MakeFiguresByFilledIndexes(const CellGrid& cells,
                                                   const Grid<std::int32_t>& filledIndexes,
                                                   int countOfFigures,
                                                   const std::vector<Engine::Color>& colors) const;
    virtual FigureArray GetFiguresArray(int count) const = 0;
    virtual FigurePtr GetFigure(std::vector<FigureElementPtr> elements) const = 0;

protected:
    BoardBuild GrowRandomBoard(const Level& level, RandomBoardTrace* trace) const;

    using NeighbourRule =
        std::function<void(Position source, const ICell& cell, std::vector<Position>& out)>;
    using ElementMaker = std::function<FigureElementPtr(Position local, FigureSpritePtr sprite)>;

    // The growth of FillFigures with the grid's own growth neighbours.
    static void Grow(const CellGrid& cells, Grid<std::int32_t>& filledIndexes,
                     const NeighbourRule& neighbours);
    // Figure making of MakeFiguresByFilledIndexes; with `keepParity` the X
    // offset stays even so that triangle elements keep their orientation.
    FigureArray MakeFiguresWith(const Grid<std::int32_t>& filledIndexes, int countOfFigures,
                                const std::vector<Engine::Color>& colors, bool keepParity,
                                const ElementMaker& makeElement) const;
    static FigureArray EmptyFigureArray(int size);

    int sizeX;
    int sizeY;
};

} // namespace Vantor::Quiltor
